#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "coordimport/CoordinateTextFile.h"

#include "platform/CodePage.h"
#include "platform/LargeBuffers.h"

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
    // Read into a buffer of the file's size made at once (on huge pages where there are: a
    // file of a million points is tens of megabytes), then whatever the file grew by meanwhile.
    const qint64 size = file.size();
    QByteArray bytes(size, Qt::Uninitialized);
    ПредпочестьБольшиеСтраницы(bytes.data(), static_cast<std::size_t>(size));
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    if (got == size && file.error() == QFileDevice::NoError)
        bytes += file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    if (bytes.size() > НаибольшийРазмер) {
        if (error)
            *error = СлишкомВелик;
        return std::nullopt;
    }
    return bytes;
}

namespace {
bool МаркаUtf16(QByteArrayView bytes) { return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"); }

// The byte order of UTF-16 text without its mark, told by its zero bytes.
std::optional<QStringConverter::Encoding> Utf16БезМарки(QByteArrayView bytes) {
    return МаркаUtf16(bytes) ? std::nullopt : CodePage::utf16ByteOrder(bytes);
}

// UTF-16 text; a file cut inside a character ends in U+FFFD in place of the lone byte, so that
// its last line reads as no number and is named, not shortened by a digit.
QString Utf16(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    // Stateless: a high surrogate at the very end, its pair cut off, is replaced too.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes.first(bytes.size() - bytes.size() % 2));
    if (bytes.size() % 2)
        text += QChar::ReplacementCharacter;
    return text;
}
}  // namespace

QString ТекстФайлаКоординат::Декодировать(QByteArrayView bytes) {
    // UTF-16 by its byte-order mark, in either byte order; the mark is dropped.
    if (МаркаUtf16(bytes))
        return Utf16(bytes.sliced(2), bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    if (bytes.contains('\0')) {
        if (const auto encoding = Utf16БезМарки(bytes))
            return Utf16(bytes, *encoding);
    }
    return CodePage::decodeDetectingUtf8(bytes);
}

std::optional<QString> ТекстФайлаКоординат::ТекстБайтов(const QByteArray& bytes) {
    if (МаркаUtf16(bytes) || !bytes.contains('\0'))
        return Декодировать(bytes);
    if (const auto encoding = Utf16БезМарки(bytes))
        return Utf16(bytes, *encoding);
    return std::nullopt;
}

std::optional<QString> ТекстФайлаКоординат::Текст(const QString& path, QString* error) {
    const auto bytes = Байты(path, error);
    if (!bytes)
        return std::nullopt;
    auto text = ТекстБайтов(*bytes);
    if (!text && error)
        *error = НеТекст;
    return text;
}

std::optional<QStringList> ТекстФайлаКоординат::Строки(const QString& path, QString* error) {
    const auto text = Текст(path, error);
    if (!text)
        return std::nullopt;
    return РазбитьНаСтроки(*text);
}

ТекстФайлаКоординат::Виды ТекстФайлаКоординат::ВидыСтрок(QStringView text) {
    // Room made once for as many lines as there can be (a CR LF counted twice: the room past
    // the lines is never written, so it costs no memory), the line ends counted by a loop the
    // compiler runs over many characters at a time.
    const char16_t* const data = text.utf16();
    const qsizetype size = text.size();
    qsizetype ends = 0;
    for (qsizetype i = 0; i < size; ++i)
        ends += (data[i] == u'\r') + (data[i] == u'\n');
    Виды lines;
    lines.reserve(static_cast<size_t>(ends) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // Most characters are past both line ends.
        const char16_t c = data[i];
        if (c > u'\r' || (c != u'\r' && c != u'\n'))
            continue;
        lines.push_back(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.sliced(start));
    return lines;
}

QStringList ТекстФайлаКоординат::РазбитьНаСтроки(const QString& text) {
    QStringList lines;
    for (QStringView line : ВидыСтрок(text))
        lines.append(line.toString());
    return lines;
}

void ТекстФайлаКоординат::Поля(QStringView line, QStringView delimiter, std::vector<QStringView>& fields) {
    fields.clear();
    if (delimiter.isEmpty()) {
        fields.push_back(line);
        return;
    }
    bool quoted = false;
    qsizetype start = 0;
    // The delimiter's first character looked at before the rest of it (a million-line file).
    const QChar first = delimiter.front();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == first && line.sliced(i).startsWith(delimiter)) {
            fields.push_back(line.sliced(start, i - start));
            i += delimiter.size() - 1;
            start = i + 1;
        }
    }
    fields.push_back(line.sliced(start));
}

QStringList ТекстФайлаКоординат::Поля(const QString& line, const QString& delimiter) {
    std::vector<QStringView> views;
    Поля(QStringView(line), QStringView(delimiter), views);
    QStringList fields;
    fields.reserve(static_cast<qsizetype>(views.size()));
    for (QStringView field : views)
        fields.append(field.toString());
    return fields;
}

QString ТекстФайлаКоординат::ТекстОшибки(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось прочитать файл \"%1\": %2").arg(QFileInfo(path).fileName(), reason);
}
