/*
 * Turns a text, bytes or a file into a pugixml tree or, on failure, into a reason with its place
 * where there is one. UTF-8 bytes go straight to pugixml; other encodings are decoded to a QString
 * first and come back through loadText(). Each parse ends in finish(), which refuses a tree nested
 * too deep and works out line and column from pugixml's byte offset, while fail() serves the
 * failures that have no place. Both set the tree, m_loaded and m_error together, so a failed load
 * leaves nothing of an earlier document.
 */
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cstring>

#include "xml/XmlDocument.h"

#include "platform/FailureText.h"
#include "xml/XmlNodes.h"

namespace {

// There is no default case, so a compiler that warns about unhandled enumerators will point out a
// status added to pugixml; until then it gets the general text at the end.
QString причина(pugi::xml_parse_status status) {
    switch (status) {
    case pugi::status_file_not_found: return QStringLiteral("Файл не найден");
    case pugi::status_io_error: return QStringLiteral("Ошибка чтения файла");
    case pugi::status_out_of_memory: return QStringLiteral("Недостаточно памяти");
    case pugi::status_internal_error: return QStringLiteral("Внутренняя ошибка разбора");
    case pugi::status_unrecognized_tag: return QStringLiteral("Нераспознанный тег");
    case pugi::status_bad_pi: return QStringLiteral("Ошибка в инструкции обработки");
    case pugi::status_bad_comment: return QStringLiteral("Ошибка в комментарии");
    case pugi::status_bad_cdata: return QStringLiteral("Ошибка в разделе CDATA");
    case pugi::status_bad_doctype: return QStringLiteral("Ошибка в объявлении типа документа");
    case pugi::status_bad_pcdata: return QStringLiteral("Ошибка в тексте элемента");
    case pugi::status_bad_start_element: return QStringLiteral("Ошибка в открывающем теге элемента");
    case pugi::status_bad_attribute: return QStringLiteral("Ошибка в атрибуте");
    case pugi::status_bad_end_element: return QStringLiteral("Ошибка в закрывающем теге элемента");
    case pugi::status_end_element_mismatch:
        return QStringLiteral("Закрывающий тег не соответствует открывающему");
    case pugi::status_append_invalid_root: return QStringLiteral("Недопустимый корневой узел");
    case pugi::status_no_document_element: return QStringLiteral("В документе нет ни одного элемента");
    case pugi::status_ok: break;
    }
    return QStringLiteral("Ошибка разбора XML");
}

// The encoding named in the XML declaration at the start of 8-bit bytes, or "".
QByteArray кодировкаОбъявления(QByteArrayView bytes) {
    // Only the first 512 bytes are searched, and qMin keeps first() within a shorter input.
    const QByteArray начало = bytes.first(qMin<qsizetype>(512, bytes.size())).toByteArray();
    if (!начало.startsWith("<?xml")) return {};  // no declaration: UTF-8
    const qsizetype конец = начало.indexOf("?>");
    static const QRegularExpression атрибут(
        QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    // The search stops at "?>", so in <?xml version="1.0"?><a encoding="x"/> the attribute of the
    // element is not taken for the declaration's. Latin-1 maps each byte to one character, so this
    // conversion cannot fail on bytes of an unknown encoding.
    const auto m = атрибут.match(QString::fromLatin1(конец > 0 ? начало.left(конец) : начало));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// ASCII is a subset of UTF-8 and needs no decoding; an empty name means that no encoding was
// declared.
bool этоUtf8(const QByteArray& имя) {
    const QByteArray n = имя.toLower();
    return n.isEmpty() || n == "utf-8" || n == "utf8" || n == "us-ascii" || n == "ascii";
}

}  // namespace

QString XmlError::message() const {
    if (line <= 0) return reason;
    return QStringLiteral("Строка %1, позиция %2: %3").arg(line).arg(column).arg(reason);
}

unsigned int xmlParseOptions() {
    // No parse_ws_pcdata: white-space-only text is dropped. No parse_doctype: a DOCTYPE is
    // checked for form and skipped; pugixml never reads what it refers to.
    return pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
}

bool ВложенностьДопустима(const pugi::xml_node& node) { return !nestedDeeperThan(node, МаксВложенностьXml); }

QString ПричинаГлубокойВложенности() {
    return QStringLiteral("Элементы XML вложены друг в друга глубже %1 уровней: такой документ не читается")
        .arg(МаксВложенностьXml);
}

XmlDocument::XmlDocument() : m_document(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
// The tree lives on the heap, so node handles stay valid when the object is moved. The source is
// left without a document and may only be destroyed or assigned to.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

pugi::xml_node XmlDocument::documentElement() const {
    return m_loaded ? m_document->document_element() : pugi::xml_node();
}

void XmlDocument::fail(const QString& reason) {
    m_document->reset();
    m_loaded = false;
    m_error = XmlError{0, 0, reason};
}

// `utf8Text` must be the very bytes pugixml parsed, as its offset is counted in them. It is read
// only after a failure, so a caller with a good result may pass nothing.
bool XmlDocument::finish(const pugi::xml_parse_result& result, QByteArrayView utf8Text) {
    if (result && !ВложенностьДопустима(*m_document)) {
        fail(ПричинаГлубокойВложенности());
        return false;
    }
    if (result) {
        m_loaded = true;
        m_error = {};
        return true;
    }
    m_document->reset();
    m_loaded = false;
    m_error = XmlError{};
    m_error.reason = причина(result.status);
    // These failures have no place in the text, so line and column stay 0.
    if (result.status == pugi::status_io_error || result.status == pugi::status_out_of_memory ||
        result.status == pugi::status_file_not_found)
        return false;
    // Count lines and characters up to the place where reading stopped (the offset counts
    // from the start of the buffer, a byte-order mark included).
    qsizetype offset = result.offset;
    // The mark is taken off both the text and the offset; otherwise it would add one to a column
    // on the first line.
    if (utf8Text.startsWith("\xEF\xBB\xBF")) {
        utf8Text = utf8Text.sliced(3);
        offset -= 3;
    }
    offset = qBound<qsizetype>(0, offset, utf8Text.size());
    m_error.line = 1;
    qsizetype началоСтроки = 0;
    for (qsizetype i = 0; i < offset; ++i)
        if (utf8Text[i] == '\n') {
            ++m_error.line;
            началоСтроки = i + 1;
        }
    m_error.column = static_cast<int>(
        QString::fromUtf8(utf8Text.sliced(началоСтроки, offset - началоСтроки)).size()) + 1;
    return false;
}

// load_buffer() parses a copy of its own, so the local bytes may go once this returns, and they
// are still unchanged when finish() counts lines in them.
bool XmlDocument::loadText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return finish(m_document->load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                                          xmlParseOptions(), pugi::encoding_utf8),
                  utf8);
}

QByteArray xmlBytesEncoding(QByteArrayView bytes) {
    // Past the end this gives 0x100, which no byte equals, so short or empty input matches none of
    // the marks.
    const auto b = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100u; };
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return {};
    // The second pair is "<" in UTF-16 without a mark. It has to be caught here, because the
    // declaration is searched as 8-bit text and would not be found.
    if ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0x3C && b(1) == 0x00)) return "UTF-16LE";
    if ((b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0x00 && b(1) == 0x3C)) return "UTF-16BE";
    const QByteArray имя = кодировкаОбъявления(bytes);
    return этоUtf8(имя) ? QByteArray() : имя;
}

bool XmlDocument::loadBytes(QByteArrayView bytes) {
    const QByteArray имя = xmlBytesEncoding(bytes);
    if (имя.isEmpty())
        return finish(m_document->load_buffer(bytes.data(), static_cast<size_t>(bytes.size()),
                                              xmlParseOptions(), pugi::encoding_utf8),
                      bytes);
    // UTF-16 and the single-byte code pages go through Qt's decoders.
    // Decoded whole and without state: a character cut at the end shows, not vanishes.
    QStringDecoder decoder(имя.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        fail(QStringLiteral("Неподдерживаемая кодировка \"%1\"").arg(QString::fromLatin1(имя)));
        return false;
    }
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // A later parse error is placed in the text encoded anew as UTF-8, so the offset and the text
    // agree whatever the encoding of the source.
    return loadText(text);
}

bool XmlDocument::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(СПодробностями(QStringLiteral("Не удалось открыть файл \"%1\"").arg(path), file.errorString()));
        return false;
    }
    // A UTF-8 file (the usual case, and the large extracts) is parsed in place: the buffer
    // is read once and handed over to the document, which keeps its texts in it.
    const qint64 size = file.size();
    // The buffer must come from pugixml's own allocator, because the document will release it with
    // the matching function. The extra byte keeps the request above zero for an empty file.
    char* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(static_cast<size_t>(size) + 1));
    if (!buffer) {
        fail(причина(pugi::status_out_of_memory));
        return false;
    }
    qint64 read = 0;
    // A read may return less than was asked for; 0 or a negative number ends the loop and leaves
    // `read` short of `size`.
    while (read < size) {
        const qint64 n = file.read(buffer + read, size - read);
        if (n <= 0) break;
        read += n;
    }
    // A file that ends early is refused rather than parsed as far as it went. The buffer still
    // belongs to this function, so it is freed by hand.
    if (read != size || file.error() != QFileDevice::NoError) {
        pugi::get_memory_deallocation_function()(buffer);
        fail(СПодробностями(QStringLiteral("Не удалось прочитать файл \"%1\"").arg(path), file.errorString()));
        return false;
    }
    if (!xmlBytesEncoding(QByteArrayView(buffer, size)).isEmpty()) {
        // A deep copy, so the buffer can be freed before loadBytes() decodes the text.
        const QByteArray bytes(buffer, size);
        pugi::get_memory_deallocation_function()(buffer);
        return loadBytes(bytes);
    }
    // The document owns the buffer from here on, whether the text parses or not.
    const pugi::xml_parse_result result = m_document->load_buffer_inplace_own(
        buffer, static_cast<size_t>(size), xmlParseOptions(), pugi::encoding_utf8);
    if (result) return finish(result, {});
    // Parsing in place changed the buffer: read the text again to find the place.
    file.seek(0);
    // The offset in `result` comes from the first reading, so the place is right as long as the
    // file has not changed since.
    return finish(result, file.readAll());
}
