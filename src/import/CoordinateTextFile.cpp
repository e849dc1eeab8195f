/*
 * Loads a coordinate file and cuts it into lines and fields. Строки builds on Байты: the bytes are
 * read, checked for zeros, decoded and split. A failure returns nothing and puts its reason into
 * the optional error string, which ТекстОшибки can then word for the user.
 */
#include "import/CoordinateTextFile.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>

std::optional<QByteArray> ТекстФайлаКоординат::Байты(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    if (file.size() > НаибольшийРазмер) {
        if (error)
            *error = СлишкомВелик;
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state tells a partial
    // read from a full one.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

std::optional<QStringList> ТекстФайлаКоординат::Строки(const QString& path, QString* error) {
    const auto bytes = Байты(path, error);
    if (!bytes)
        return std::nullopt;
    // A zero byte marks the file as no text; this also turns away UTF-16 files with Latin letters
    // or digits.
    if (bytes->contains('\0')) {
        if (error)
            *error = НеТекст;
        return std::nullopt;
    }
    return РазбитьНаСтроки(CodePage::decodeDetectingUtf8(*bytes));
}

QStringList ТекстФайлаКоординат::РазбитьНаСтроки(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one break, otherwise each such line would add an empty one and shift the
        // line numbers reported later.
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // The rest is appended even when empty, so "a\n" gives two lines and an empty text gives one.
    lines.append(text.mid(start));
    return lines;
}

QStringList ТекстФайлаКоординат::Поля(const QString& line, const QString& delimiter) {
    if (delimiter.isEmpty())
        return {line};
    QStringList fields;
    const QStringView view(line);
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        if (view[i] == u'"') {
            // A doubled quote flips the state twice and so leaves it unchanged. The quotes stay in
            // the field.
            quoted = !quoted;
        } else if (!quoted && view.mid(i).startsWith(delimiter)) {
            fields.append(line.mid(start, i - start));
            i += delimiter.size() - 1;
            start = i + 1;
        }
    }
    fields.append(line.mid(start));
    return fields;
}

QString ТекстФайлаКоординат::ТекстОшибки(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось прочитать файл \"%1\": %2").arg(QFileInfo(path).fileName(), reason);
}
