#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QStringView>

#include <optional>
#include <vector>

#include "platform/LargeBuffers.h"

// The text of a coordinate file, read whole: Windows-1251, or UTF-8 when it carries its
// byte-order mark or decodes cleanly as UTF-8, or UTF-16 when it starts with its byte-order
// mark (a spreadsheet's "Unicode text") or without it when its zero bytes all stand at odd
// places or all at even ones (the high bytes of its digits); a UTF-16 file cut inside a character
// ends in U+FFFD. Split into lines at CR LF, at a lone CR and at a lone LF alike. Files over
// 1 GiB and other files holding NUL bytes (no text) are refused.
class ТекстФайлаКоординат {
public:
    static constexpr qint64 НаибольшийРазмер = qint64(1) << 30;
    static inline const QString СлишкомВелик = QStringLiteral("Файл слишком велик для импорта.");
    static inline const QString НеТекст = QStringLiteral("Файл не является текстовым.");

    // The bytes of the file (NUL bytes too); nothing when it cannot be read or is too large,
    // `error` then saying why.
    static std::optional<QByteArray> Байты(const QString& path, QString* error = nullptr);
    // The text of a file's bytes: UTF-16 by its byte-order mark or its zero bytes, else as
    // CodePage::decodeDetectingUtf8 reads it.
    static QString Декодировать(QByteArrayView bytes);
    // The same; nothing when they hold NUL bytes outside UTF-16 text
    // (no text).
    static std::optional<QString> ТекстБайтов(const QByteArray& bytes);
    // The text of the file, decoded; nothing when it cannot be read, `error` then saying why.
    static std::optional<QString> Текст(const QString& path, QString* error = nullptr);
    // The lines of the file; nothing when it cannot be read, `error` then saying why.
    static std::optional<QStringList> Строки(const QString& path, QString* error = nullptr);
    // The lines of a text.
    static QStringList РазбитьНаСтроки(const QString& text);
    // The same as views into the text, which must outlive them (a million lines' views on huge
    // pages where there are).
    using Виды = std::vector<QStringView, РазмещениеНаБольшихСтраницах<QStringView>>;
    static Виды ВидыСтрок(QStringView text);
    // The fields of a line split at the delimiter outside double quotes; the quotes stay.
    static QStringList Поля(const QString& line, const QString& delimiter);
    // The same as views into the line, into `fields` (cleared first, its room kept).
    static void Поля(QStringView line, QStringView delimiter, std::vector<QStringView>& fields);
    // The warning for a file that could not be read: its name and the reason.
    static QString ТекстОшибки(const QString& path, const QString& reason);
};
