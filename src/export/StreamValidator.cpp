/*
 * Reads a schema set from disk once and then checks XML texts held in memory against it with
 * libxml2's streaming validation. loadSchema has to succeed before validateBytes can give a
 * verdict. Both start by emptying m_errors, which the collect callback then fills while libxml2
 * works, so errors() describes the latest of these calls.
 */
#include "export/StreamValidator.h"

#include "xml/SchemaValidator.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstring>

namespace {

// The list pointer is the validator's own m_errors. libxml2's message is trimmed of its line end,
// and a known line goes in front of it, as in "Строка 12: ...".
void collect(void* list, xmlErrorPtr error) {
    if (!error || !list)
        return;
    QString text = QString::fromUtf8(error->message ? error->message : "").trimmed();
    if (error->line > 0)
        text = QStringLiteral("Строка %1: %2").arg(error->line).arg(text);
    static_cast<QStringList*>(list)->append(text);
}

// The document handed to the parser in pieces, so that its input buffer stays small (a
// buffer of the whole text would be moved up after every piece read).
struct Reader {
    const char* data = nullptr;
    qsizetype size = 0;
    qsizetype position = 0;
};

// Copies at most what is left and moves on. With 10 bytes and a length of 4 the calls return 4, 4,
// 2 and then 0, which libxml2 takes as the end of the input.
int readPiece(void* context, char* buffer, int length) {
    auto* reader = static_cast<Reader*>(context);
    const qsizetype n = std::min<qsizetype>(length, reader->size - reader->position);
    std::memcpy(buffer, reader->data + reader->position, size_t(n));
    reader->position += n;
    return int(n);
}

// Nothing to release: the Reader is a local of validateBytes and the bytes belong to its caller.
int closeReader(void*) { return 0; }

}  // namespace

struct StreamValidator::Schema {
    xmlSchemaPtr schema = nullptr;
    ~Schema() {
        if (schema)
            xmlSchemaFree(schema);
    }
};

StreamValidator::StreamValidator() {
    // The program's validator sets libxml2 up once: no network, no external loads for documents.
    SchemaValidator setUp;
}

// Defined here because unique_ptr can delete Schema only where the type is complete.
StreamValidator::~StreamValidator() = default;

bool StreamValidator::isLoaded() const { return m_schema && m_schema->schema; }

bool StreamValidator::loadSchema(const QString& xsdPath) {
    // The old schema goes first, so a failed load leaves isLoaded() false.
    m_schema.reset();
    m_errors.clear();
    if (!QFile::exists(xsdPath)) {
        m_errors << QStringLiteral("Файл схемы не найден: %1").arg(xsdPath);
        return false;
    }
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(QFile::encodeName(xsdPath).constData());
    if (!parser) {
        m_errors << QStringLiteral("Не удалось прочитать схему %1").arg(xsdPath);
        return false;
    }
    xmlSchemaSetParserStructuredErrors(parser, collect, &m_errors);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema) {
        // The general message is added only when the parser reported nothing itself.
        if (m_errors.isEmpty())
            m_errors << QStringLiteral("Не удалось прочитать схему %1").arg(xsdPath);
        return false;
    }
    m_schema = std::make_unique<Schema>();
    m_schema->schema = schema;
    return true;
}

bool StreamValidator::validateBytes(QByteArrayView xml) {
    m_errors.clear();
    if (!isLoaded()) {
        m_errors << QStringLiteral("Схема не загружена");
        return false;
    }
    Reader reader{xml.data(), xml.size(), 0};
    xmlParserInputBufferPtr input = xmlParserInputBufferCreateIO(readPiece, closeReader, &reader, XML_CHAR_ENCODING_UTF8);
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(m_schema->schema);
    // Either creation can fail alone, so whichever object exists is freed here.
    if (!input || !validator) {
        if (input)
            xmlFreeParserInputBuffer(input);
        if (validator)
            xmlSchemaFreeValidCtxt(validator);
        m_errors << QStringLiteral("Недостаточно памяти");
        return false;
    }
    xmlSchemaSetValidStructuredErrors(validator, collect, &m_errors);
    // The input buffer belongs to the validation from here on.
    const int result = xmlSchemaValidateStream(validator, input, XML_CHAR_ENCODING_UTF8, nullptr, nullptr);
    xmlSchemaFreeValidCtxt(validator);
    if (result != 0 && m_errors.isEmpty())
        m_errors << QStringLiteral("Документ не соответствует схеме");
    // The return code alone decides, not whether the list is empty.
    return result == 0;
}
