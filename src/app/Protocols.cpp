#include "app/Protocols.h"

#include "app/Globals.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>
#include <memory>

namespace {

QString relativeFile(int mode) {
    switch (mode) {
    case 1:
        return QStringLiteral("Архив/Протокол электронной подписи.txt");
    case 2:
        return QStringLiteral("xml/Протокол ошибок.txt");
    case 3:
        return QStringLiteral("Протокол ошибок.txt");
    case 4:
        return QStringLiteral("Экспорт/Протокол PDF.txt");
    default:
        return QStringLiteral("Архив/Протокол формирования ZIP.txt");
    }
}

QStringList heading(int mode, const QString& title) {
    QString first;
    switch (mode) {
    case 1:
        first = QStringLiteral("Протокол электронной подписи ");
        break;
    case 2:
        first = QStringLiteral("Ошибки и предупреждения при XML-выгрузке:");
        break;
    case 3:
        first = QStringLiteral("Ошибки и предупреждения при сохранении сведений \"") + title + u'"';
        break;
    case 4:
        first = QStringLiteral("Протокол преобразования печатных документов в формат pdf");
        break;
    default:
        first = QStringLiteral("Протокол формирования ZIP-архива \"") + title + u'"';
        break;
    }
    const QString second = mode == 2 ? QStringLiteral("(сформировано программой Тессера: Межевой план, версия ") +
                                           ТекстВерсииПрограммы() + u')'
                                     : QStringLiteral("(сформировано программой \"") + НазваниеПрограммы +
                                           QStringLiteral("\", версия ") + ТекстВерсииПрограммы() + u')';
    return {first, second, QString()};
}

void chooseMode(int& mode, bool xmlExport, bool save, bool signature) {
    if (mode != 0)
        return;
    if (signature)
        mode = 1;
    else if (xmlExport)
        mode = 2;
    else if (save)
        mode = 3;
}

// The bytes of a protocol in Windows-1251, made with one encoder for the whole protocol: each
// line is encoded in one pass, and only a line that holds a character the code page cannot
// hold is gone through again character by character, that character written as "<U+XXXX>".
class БайтыПротокола {
public:
    void добавить(const QString& line) {
        // A lone line feed inside a line ends a line of the file as CR LF does.
        if (line.contains(u'\n')) {
            append(TextFile::withCrLf(line));
        } else {
            append(line);
        }
        m_bytes.append("\r\n", 2);
    }
    const QByteArray& байты() const { return m_bytes; }
    // The first line that held a character the code page cannot hold (null when none did).
    const QString& перваяЗамена() const { return m_replaced; }

private:
    // Encodes `text` after the bytes so far; false (and nothing added) when a character has no place.
    bool encoded(QStringView text) {
        const qsizetype start = m_bytes.size();
        const qsizetype needed = start + m_encoder->requiredSpace(text.size());
        // The buffer grows by doubling: a resize alone would copy the protocol at every line.
        if (needed > m_bytes.capacity())
            m_bytes.reserve(std::max(needed, 2 * m_bytes.capacity()));
        m_bytes.resize(needed);
        char* end = m_encoder->appendToBuffer(m_bytes.data() + start, text);
        if (m_encoder->hasError()) {
            // An encoder that met a character it cannot hold stays failed (resetting it drops
            // the converter itself): a new one goes on. It is made in place, never moved: the
            // converter counts its errors at the encoder's own address.
            m_encoder = newEncoder();
            m_bytes.resize(start);
            return false;
        }
        m_bytes.resize(end - m_bytes.constData());
        return true;
    }

    void append(QStringView line) {
        if (encoded(line))
            return;
        if (m_replaced.isNull())
            m_replaced = line.toString();
        for (qsizetype i = 0; i < line.size(); ++i) {
            const qsizetype n = (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) ? 2 : 1;
            const QStringView piece = line.mid(i, n);
            if (!encoded(piece)) {
                const char32_t code = n == 2 ? QChar::surrogateToUcs4(piece[0], piece[1]) : piece[0].unicode();
                m_bytes += "<U+" + QByteArray::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, '0') + '>';
            }
            i += n - 1;
        }
    }

    static std::unique_ptr<QStringEncoder> newEncoder() {
        return std::make_unique<QStringEncoder>("windows-1251", QStringConverter::Flag::Stateless);
    }

    std::unique_ptr<QStringEncoder> m_encoder = newEncoder();
    QByteArray m_bytes;
    QString m_replaced;
};

// Writes (or appends) the lines; a character the code page cannot hold is written as
// "<U+XXXX>", and the protocol is still written, but the call says which character it was.
bool writeLines(const QString& path, const QStringList& lines, bool append, QString* error) {
    БайтыПротокола bytes;
    for (const QString& line : lines)
        bytes.добавить(line);
    ФайловаяСистема.createFolder(ФайловаяСистема.parentFolderName(path));
    QByteArray whole;
    if (append && QFileInfo::exists(path)) {
        const std::optional<QByteArray> present = TextFile::readBytes(path, error);
        if (!present)
            return false;
        whole = *present;
    }
    whole += bytes.байты();
    if (!TextFile::writeBytes(path, whole, error))
        return false;
    if (!bytes.перваяЗамена().isNull()) {
        QString encodingError;
        CodePage::encode(bytes.перваяЗамена(), CodePageId::Windows1251, &encodingError);
        if (error)
            *error = encodingError;
        return false;
    }
    return true;
}

}  // namespace

QString ФайлПротокола(int mode) { return Paths::inDataRoot(relativeFile(mode)); }

QString ЗаписатьПротоколОперации(const QString& имяФайла, const QString& заголовок, const QStringList& строки,
                                 QString* error) {
    const QString path = Paths::inDataRoot(имяФайла);
    QStringList top = heading(3, QString());
    top[0] = заголовок;
    // Characters the code page cannot hold are written as "<U+XXXX>": the protocol is still whole.
    БайтыПротокола bytes;
    for (const QString& line : top)
        bytes.добавить(line);
    for (const QString& line : строки)
        bytes.добавить(line);
    ФайловаяСистема.createFolder(ФайловаяСистема.parentFolderName(path));
    if (!TextFile::writeBytes(path, bytes.байты(), error))
        return {};
    return path;
}

bool ЗаписатьПротокол(bool start, const QString& text, int form, int kind, bool reserved, bool xmlExport,
                      const QString& title, bool save, bool signature, int& mode, QString* error) {
    Q_UNUSED(reserved);
    chooseMode(mode, xmlExport, save, signature);
    const int fileMode = (mode >= 1 && mode <= 4) ? mode : 5;
    const QString path = ФайлПротокола(fileMode);

    if (start) {
        ЧислоОшибок = 0;
        ЧислоПредупреждений = 0;
        return writeLines(path, heading(fileMode, title), false, error);
    }

    QString label;
    if (kind == ПротоколОшибка) {
        ++ЧислоОшибок;
        label = QStringLiteral("Ошибка: %1").arg(ЧислоОшибок);
    } else {
        ++ЧислоПредупреждений;
        label = QStringLiteral("Предупреждение: %1").arg(ЧислоПредупреждений);
    }

    const QString message = TextFile::withCrLf(text);
    QString line;
    if (form == ПротоколНеЗаполненоПоле)
        line = label + QStringLiteral(". Не заполнено обязательное поле ") + message + u'.';
    else if (form == ПротоколГотовоеСообщение && (fileMode == 1 || fileMode == 4))
        line = QString::number(ЧислоОшибок + ЧислоПредупреждений) + QStringLiteral(". ") +
               QString(message).replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
    else if (form == ПротоколГотовоеСообщение)
        line = label + QStringLiteral(". ") + message + u'.';
    else
        line = label + QStringLiteral(". Некорректно заполнена таблица ") + message + u'.';

    QStringList lines;
    if (!ФайловаяСистема.fileExists(path))
        lines = heading(fileMode, title);
    lines.append(line);
    return writeLines(path, lines, true, error);
}
