#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <functional>
#include <memory>

// Checks XML documents against an XSD schema set (the registry's schemas) with libxml2.
// The schema's own includes and imports are read from disk; nothing is ever fetched over
// the network, and a document being checked never has a DTD or an external entity loaded
// (a DOCTYPE is not followed, entities are not substituted).
class SchemaValidator {
public:
    SchemaValidator();
    ~SchemaValidator();
    SchemaValidator(const SchemaValidator&) = delete;
    SchemaValidator& operator=(const SchemaValidator&) = delete;

    // Reads the schema set whose main file is given; false with errors() when it cannot.
    bool loadSchema(const QString& xsdPath);
    bool isLoaded() const;

    // True when the document is well-formed and valid; otherwise errors() lists the
    // findings as "Строка N: message".
    bool validateBytes(QByteArrayView xml);
    bool validateFile(const QString& path);
    bool validateNode(const pugi::xml_node& node);
    // The same while reading the text, without building a tree of it: for large documents
    // the program wrote itself (a plan of 100,000 points in a fraction of the time). The
    // reading loads nothing external.
    // `progress`, when given, is told the bytes read and the total after each piece; its
    // false stops the validation (false, with no findings).
    using Progress = std::function<bool(qint64 read, qint64 total)>;
    bool validateStream(QByteArrayView xml, const Progress& progress = {});

    const QStringList& errors() const { return m_errors; }
    // False when the last document checked was not even well-formed XML (a character XML
    // cannot hold, a broken tag): its errors() then name where the reading stopped.
    bool wellFormed() const { return m_wellFormed; }

private:
    struct Schema;
    std::unique_ptr<Schema> m_schema;
    QStringList m_errors;
    bool m_wellFormed = true;
};
