#include <QFileInfo>
#include <QStringEncoder>
#include <QStringView>

#include <algorithm>
#include <memory>

#include "app/Protocols.h"

#include "app/Globals.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"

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

}  // namespace

// The bytes of a protocol in Windows-1251, made with one encoder for the whole protocol: each
// line is encoded in one pass, and only a line that holds a character the code page cannot
// hold is gone through again character by character, that character written as "<U+XXXX>".
// (Outside the unnamed namespace: the record of an operation, a class of the header, holds it.)
class БайтыПротокола {
public:
    void добавить(QStringView line) {
        // A lone line feed inside a line ends a line of the file as CR LF does.
        if (line.contains(u'\n')) {
            append(TextFile::withCrLf(line.toString()));
        } else {
            append(line);
        }
        m_bytes.append("\r\n", 2);
    }
    const QByteArray& байты() const { return m_bytes; }
    // Empties the bytes, keeping their buffer for the next lines.
    void отдать() { m_bytes.resize(0); }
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

    // ASCII and the letters А..я (most of a protocol) go by the code page's plain rule, without
    // the converter; false (nothing added) when the text holds any other character.
    bool encodedDirectly(QStringView text) {
        static const bool plainRule = [] {
            QString sample;
            for (char16_t c = 1; c < 0x80; ++c)
                sample += QChar(c);
            for (char16_t c = 0x410; c <= 0x44F; ++c)
                sample += QChar(c);
            QByteArray expected;
            for (char16_t c = 1; c < 0x80; ++c)
                expected += static_cast<char>(c);
            for (int b = 0xC0; b <= 0xFF; ++b)
                expected += static_cast<char>(b);
            return CodePage::encode(sample) == expected;
        }();
        if (!plainRule)
            return false;
        const qsizetype start = m_bytes.size();
        const qsizetype needed = start + text.size();
        if (needed > m_bytes.capacity())
            m_bytes.reserve(std::max(needed, 2 * m_bytes.capacity()));
        m_bytes.resize(needed);
        char* out = m_bytes.data() + start;
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            if (c < 0x80) {
                *out++ = static_cast<char>(c);
            } else if (c >= 0x410 && c <= 0x44F) {
                *out++ = static_cast<char>(c - 0x350);
            } else {
                m_bytes.resize(start);
                return false;
            }
        }
        return true;
    }

    void append(QStringView line) {
        if (encodedDirectly(line) || encoded(line))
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

namespace {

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

// The bytes go out to the file in pieces of about this size: the buffer is reused, so a long
// protocol takes no more memory than one piece.
constexpr qsizetype РазмерКускаПротокола = 256 * 1024;

class ПротоколОперации::Запись {
public:
    explicit Запись(const QString& path) : m_path(path), m_file(path) {}

    void добавить(QStringView line) {
        m_bytes.добавить(line);
        if (m_bytes.байты().size() >= РазмерКускаПротокола)
            вывести();
    }

    QString завершить(QString* error) {
        вывести();
        if (m_failed || !m_file.commit(&m_error)) {
            if (error)
                *error = m_error;
            return {};
        }
        return m_path;
    }

private:
    // Writes the bytes so far; the first piece makes the file. A failure is kept for the end,
    // and the later lines are only encoded.
    void вывести() {
        if (m_failed) {
            m_bytes.отдать();
            return;
        }
        if (!m_opened) {
            ФайловаяСистема.createFolder(ФайловаяСистема.parentFolderName(m_path));
            m_opened = m_file.open(&m_error);
        }
        m_failed = !m_opened || !m_file.write(m_bytes.байты(), &m_error);
        m_bytes.отдать();
    }

    QString m_path;
    AtomicFileWriter m_file;
    БайтыПротокола m_bytes;
    bool m_opened = false;
    bool m_failed = false;
    QString m_error;
};

ПротоколОперации::ПротоколОперации(const QString& имяФайла, const QString& заголовок)
    : m_запись(std::make_unique<Запись>(Paths::inDataRoot(имяФайла))) {
    QStringList top = heading(3, QString());
    top[0] = заголовок;
    for (const QString& line : top)
        m_запись->добавить(line);
}

ПротоколОперации::~ПротоколОперации() = default;

// Characters the code page cannot hold are written as "<U+XXXX>": the protocol is still whole.
void ПротоколОперации::Добавить(QStringView строка) { m_запись->добавить(строка); }

QString ПротоколОперации::Завершить(QString* error) { return m_запись->завершить(error); }

QString ЗаписатьПротоколОперации(const QString& имяФайла, const QString& заголовок, const QStringList& строки,
                                 QString* error) {
    ПротоколОперации protocol(имяФайла, заголовок);
    for (const QString& line : строки)
        protocol.Добавить(line);
    return protocol.Завершить(error);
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

bool ДописатьВПротокол(int mode, const QStringList& lines, QString* error) {
    const int fileMode = (mode >= 1 && mode <= 4) ? mode : 5;
    const QString path = ФайлПротокола(fileMode);
    QStringList written;
    if (!ФайловаяСистема.fileExists(path))
        written = heading(fileMode, QString());
    written << lines;
    return writeLines(path, written, true, error);
}

bool ДописатьСписокВПротокол(int mode, const QString& заголовок, const QStringList& пункты, QString* error) {
    QStringList lines{заголовок};
    for (qsizetype i = 0; i < пункты.size(); ++i)
        lines << QStringLiteral("%1. %2").arg(i + 1).arg(пункты[i]);
    return ДописатьВПротокол(mode, lines, error);
}
