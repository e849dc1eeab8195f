#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include "coordimport/CoordinateImportRun.h"
#include "coordimport/MifColumnsForm.h"

// A MapInfo interchange file pair: the graphics (.mif) and its attribute rows (.mid), read
// whole from their bytes (Windows-1251, or UTF-8 when the bytes are clean UTF-8).
class ФайлMIF {
public:
    // `mid`: nothing when there is no .mid file.
    ФайлMIF(const QByteArray& mif, const std::optional<QByteArray>& mid);

    // The .mid delimiter: the text quoted after "DELIMITER" in the header, else a Tab.
    const QString& Разделитель() const { return m_delimiter; }
    // A .mid file with some text was read.
    bool ЕстьMID() const { return m_midRead; }
    // The names of the .mid fields for the column lists: from the "COLUMNS" block as far as it
    // goes, the field's number for the others; as many as the first .mid row has fields.
    QStringList Столбцы() const;

    // The two passes over the objects: the contours of regions, polylines, lines, rectangles
    // and ellipses, then the point objects, each .mid value from the column the answers name
    // (list positions). Points go through ДобавитьТочкуИмпорта into the run.
    void Прочитать(const ОтветыMIF& answers, ПрогонИмпортаТочек& run) const;

    // The lines of a text: split at CR LF when it has one, else at LF, else at CR.
    static QStringList Строки(const QString& text);
    // The fields of a .mid row: split at the delimiter outside double quotes; the quotes stay.
    static QStringList Поля(const QString& row, const QString& delimiter);

private:
    QStringList m_lines;
    QStringList m_mid;
    QString m_delimiter;
    bool m_midRead = false;
};

// ПрочитатьФайлMIF: the reader of ".mif" files. Without a .mid file (or with an empty one) it
// asks whether contours are numbered automatically; otherwise it shows "Параметры импорта из
// MapInfo" with the .mid columns, and a cancel ends the import with "Импорт не выполнен.".
class ЧтениеMIF final : public ЧтениеФайлаКоординат {
public:
    static inline const QString ВопросНумерации = QStringLiteral("Нумеровать контуры при импорте автоматически?");
    ИтогЧтения Прочитать(const QString& path, ПрогонИмпортаТочек& run) override;
};
