#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>

// Checks a document the exports wrote against a schema set with libxml2 while reading it,
// without building libxml2's tree of it (a plan of 100,000 points is validated in a
// fraction of the time). The schema's includes are read from disk only; the document is the
// program's own text, written through the DOM, so it carries no DTD and no entity.
class StreamValidator {
public:
    StreamValidator();
    ~StreamValidator();
    StreamValidator(const StreamValidator&) = delete;
    StreamValidator& operator=(const StreamValidator&) = delete;

    bool loadSchema(const QString& xsdPath);
    bool isLoaded() const;
    // True when valid; otherwise errors() lists the findings as "Строка N: message".
    bool validateBytes(QByteArrayView xml);
    const QStringList& errors() const { return m_errors; }

private:
    struct Schema;
    std::unique_ptr<Schema> m_schema;
    QStringList m_errors;
};
