/*
 * Parses an XSD into a libxml2 schema and checks XML against it, either through a whole tree in
 * memory or as a stream handed over in pieces. A check needs a successful loadSchema() first, and
 * each one replaces the findings of the one before. libxml2 reports through C callbacks, whose
 * context pointer leads to the list they append to. A per-thread flag, raised by a scope guard
 * while a document is read, makes the process-wide entity loader refuse everything; it stays down
 * while a schema is parsed, so that its includes can be read from disk.
 */
#include <QFile>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

#include "xml/SchemaValidator.h"

#include "platform/FailureText.h"
#include "xml/XmlNodes.h"

namespace {

// While a document (not a schema) is being read, every external load is refused.
thread_local bool запретитьВнешниеЗагрузки = false;

xmlParserInputPtr загрузчик(const char* url, const char* id, xmlParserCtxtPtr context) {
    if (запретитьВнешниеЗагрузки) return nullptr;
    // Schema files come from disk; xmlNoNetExternalEntityLoader refuses http and ftp.
    if (url && std::strstr(url, "://") && std::strncmp(url, "file://", 7) != 0) return nullptr;
    return xmlNoNetExternalEntityLoader(url, id, context);
}

// Runs once per process however many validators are made; a second thread arriving meanwhile waits
// until the loader is in place.
void подготовитьLibxml() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(загрузчик);
    });
}

void собратьОшибку(void* список, xmlErrorPtr error) {
    if (!error || !список) return;
    QString text = QString::fromUtf8(error->message ? error->message : "").trimmed();
    // The number goes in first and the message last, so a "%1" inside the message is not taken for
    // a placeholder.
    if (error->line > 0) text = QStringLiteral("Строка %1: %2").arg(error->line).arg(text);
    static_cast<QStringList*>(список)->append(text);
}

// The reading's own complaints while a stream is validated (the validator reports its own
// through its context): the text is not well-formed.
struct ОшибкиЧтения {
    QStringList* список = nullptr;
    // Stays true once an error has been seen; a warning is listed but does not set it.
    bool были = false;
};

// Schema findings are skipped by their domain: counted here, a merely invalid document would pass
// for a malformed one.
void собратьОшибкуЧтения(void* context, xmlErrorPtr error) {
    if (!error || !context || error->domain == XML_FROM_SCHEMASV) return;
    auto* ошибки = static_cast<ОшибкиЧтения*>(context);
    ошибки->были = ошибки->были || error->level >= XML_ERR_ERROR;
    собратьОшибку(ошибки->список, error);
}

// Lowers the flag on every way out of the scope, early returns included. The destructor sets false
// rather than the former value, so two guards must not be nested on one thread.
struct ЗапретВнешнихЗагрузок {
    ЗапретВнешнихЗагрузок() { запретитьВнешниеЗагрузки = true; }
    ~ЗапретВнешнихЗагрузок() { запретитьВнешниеЗагрузки = false; }
};

}  // namespace

// Owns the libxml2 schema. Defined here, it keeps libxml2 out of the header, which is also why the
// destructor of SchemaValidator has to stand below it.
struct SchemaValidator::Schema {
    xmlSchemaPtr schema = nullptr;
    ~Schema() {
        if (schema) xmlSchemaFree(schema);
    }
};

SchemaValidator::SchemaValidator() { подготовитьLibxml(); }

SchemaValidator::~SchemaValidator() = default;

bool SchemaValidator::isLoaded() const { return m_schema != nullptr; }

bool SchemaValidator::loadSchema(const QString& xsdPath) {
    m_errors.clear();
    // The old schema goes before the new one is tried, so after a failed load nothing is loaded.
    m_schema.reset();
    if (!QFile::exists(xsdPath)) {
        m_errors << QStringLiteral("Файл схемы не найден: %1").arg(xsdPath);
        return false;
    }
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(QFile::encodeName(xsdPath).constData());
    if (!parser) {
        m_errors << QStringLiteral("Не удалось прочитать схему %1").arg(xsdPath);
        return false;
    }
    // Warnings are collected too, so errors() may hold entries even after a successful load.
    xmlSchemaSetParserStructuredErrors(parser, собратьОшибку, &m_errors);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema) {
        if (m_errors.isEmpty()) m_errors << QStringLiteral("Не удалось прочитать схему %1").arg(xsdPath);
        return false;
    }
    m_schema = std::make_unique<Schema>();
    m_schema->schema = schema;
    return true;
}

// Works in two stages: a failure to parse clears m_wellFormed, a failure against the schema leaves
// it true. It also stays true when there is no schema or the text is too large, since nothing was
// parsed then.
bool SchemaValidator::validateBytes(QByteArrayView xml) {
    m_errors.clear();
    m_wellFormed = true;
    if (!m_schema) {
        m_errors << QStringLiteral("Схема не загружена");
        return false;
    }
    // libxml2 takes the length as an int; a text over 2147483647 bytes would be cut short by the
    // cast below.
    if (xml.size() > std::numeric_limits<int>::max()) {
        m_errors << QStringLiteral("Документ слишком велик для проверки");
        return false;
    }
    xmlDocPtr document = nullptr;
    {
        const ЗапретВнешнихЗагрузок запрет;
        xmlParserCtxtPtr parser = xmlNewParserCtxt();
        if (!parser) {
            m_errors << QStringLiteral("Недостаточно памяти");
            return false;
        }
        xmlSetStructuredErrorFunc(&m_errors, собратьОшибку);
        // No XML_PARSE_NOENT (entities stay references), no XML_PARSE_DTDLOAD or DTDVALID
        // (no external DTD), no network.
        document = xmlCtxtReadMemory(parser, xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_HUGE);
        // The handler is a libxml2 global, not a property of this parser. Left in place, it would
        // go on adding unrelated errors to this object's list, even after the object is gone.
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlFreeParserCtxt(parser);
    }
    // Without XML_PARSE_RECOVER a malformed text yields no document, so null serves as the test.
    if (!document) {
        m_wellFormed = false;
        if (m_errors.isEmpty()) m_errors << QStringLiteral("Документ не является правильным XML");
        return false;
    }
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(m_schema->schema);
    // 0 means valid, a positive number invalid, -1 an internal failure; starting at -1 makes a
    // validator that could not be created count as a failure.
    int result = -1;
    if (validator) {
        const ЗапретВнешнихЗагрузок запрет;
        xmlSchemaSetValidStructuredErrors(validator, собратьОшибку, &m_errors);
        result = xmlSchemaValidateDoc(validator, document);
        xmlSchemaFreeValidCtxt(validator);
    }
    xmlFreeDoc(document);
    if (result != 0 && m_errors.isEmpty()) m_errors << QStringLiteral("Документ не соответствует схеме");
    return result == 0;
}

namespace {

// A document handed to libxml2 in pieces, so that its input buffer stays small (a buffer of
// the whole text would be moved up after every piece read).
struct ЧтениеКусками {
    const char* data = nullptr;
    qsizetype size = 0;
    qsizetype position = 0;
    const SchemaValidator::Progress* progress = nullptr;
    // Tells a stop asked for by the caller from a read error, as libxml2 gets -1 for both.
    bool stopped = false;
};

// Progress is asked before the copy, so the first call reports 0 bytes. Asked for 4000 bytes at a
// time, a text of 10000 goes out as 4000, 4000, 2000 and then 0, which libxml2 takes as the end.
int прочитатьКусок(void* context, char* buffer, int length) {
    auto* reader = static_cast<ЧтениеКусками*>(context);
    if (reader->progress && *reader->progress && !(*reader->progress)(reader->position, reader->size)) {
        reader->stopped = true;
        return -1;
    }
    const qsizetype n = std::min<qsizetype>(length, reader->size - reader->position);
    std::memcpy(buffer, reader->data + reader->position, static_cast<size_t>(n));
    reader->position += n;
    return static_cast<int>(n);
}

int закрытьЧтение(void*) { return 0; }

}  // namespace

// The size is never passed to libxml2 as a whole, so the int limit of validateBytes() does not
// apply. The bytes have to be UTF-8 and must stay alive until the call returns.
bool SchemaValidator::validateStream(QByteArrayView xml, const Progress& progress) {
    m_errors.clear();
    m_wellFormed = true;
    if (!m_schema) {
        m_errors << QStringLiteral("Схема не загружена");
        return false;
    }
    ЧтениеКусками reader{xml.data(), xml.size(), 0, &progress};
    xmlParserInputBufferPtr input =
        xmlParserInputBufferCreateIO(прочитатьКусок, закрытьЧтение, &reader, XML_CHAR_ENCODING_UTF8);
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(m_schema->schema);
    // Nothing has taken over the input yet, so whichever of the two was created is freed here.
    if (!input || !validator) {
        if (input) xmlFreeParserInputBuffer(input);
        if (validator) xmlSchemaFreeValidCtxt(validator);
        m_errors << QStringLiteral("Недостаточно памяти");
        return false;
    }
    int result = -1;
    ОшибкиЧтения чтение{&m_errors};
    {
        const ЗапретВнешнихЗагрузок запрет;
        xmlSchemaSetValidStructuredErrors(validator, собратьОшибку, &m_errors);
        xmlSetStructuredErrorFunc(&чтение, собратьОшибкуЧтения);
        // The input buffer belongs to the validation from here on.
        result = xmlSchemaValidateStream(validator, input, XML_CHAR_ENCODING_UTF8, nullptr, nullptr);
        // The context is a local variable, so the global handler must be gone before this function
        // returns.
        xmlSetStructuredErrorFunc(nullptr, nullptr);
    }
    xmlSchemaFreeValidCtxt(validator);
    // A stop looks like a read failure to libxml2, so its complaints are dropped: false with an
    // empty errors() is how the caller recognises a stop.
    if (reader.stopped) {
        m_errors.clear();
        return false;
    }
    m_wellFormed = !чтение.были;
    if (!m_wellFormed && m_errors.isEmpty()) m_errors << QStringLiteral("Документ не является правильным XML");
    if (result != 0 && m_errors.isEmpty()) m_errors << QStringLiteral("Документ не соответствует схеме");
    return result == 0;
}

bool SchemaValidator::validateFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errors = {СПодробностями(QStringLiteral("Не удалось открыть файл \"%1\"").arg(path), file.errorString())};
        return false;
    }
    return validateBytes(file.readAll());
}

bool SchemaValidator::validateNode(const pugi::xml_node& node) {
    // Line numbers in the findings refer to this serialized text, not to the file the node came
    // from.
    return validateBytes(serializeXml(node).toUtf8());
}
