#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <pugixml.hpp>

#include <memory>

// Where and why an XML text could not be read. Line and column count from 1; the column
// counts characters, not bytes. Both are 0 when the failure has no place in the text (a
// file that cannot be opened, an unknown encoding).
struct XmlError {
    int line = 0;
    int column = 0;
    QString reason;

    bool isNull() const { return reason.isEmpty(); }
    // "Строка 3, позиция 14: <reason>", or the reason alone when it has no place.
    QString message() const;
};

// An XML document read from a text, bytes or a file. The reader never loads a DTD or an
// external entity: a DOCTYPE is skipped, and an entity reference other than the five
// predefined ones and character references stays in the text as written. Text nodes that
// hold nothing but white space are dropped; comments and processing instructions are kept,
// the XML declaration is not. A document that fails to load is left empty and reports
// why, so that an unreadable text is never taken for an empty document.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // A text held in memory; an encoding named in its declaration is ignored.
    bool loadText(const QString& text);
    // Bytes as read from a file or the network: the encoding comes from a byte-order mark,
    // else from the declaration ("windows-1251", "KOI8-R", ...), else UTF-8.
    bool loadBytes(QByteArrayView bytes);
    // A file, read as bytes (above).
    bool loadFile(const QString& path);

    bool isLoaded() const { return m_loaded; }
    const XmlError& error() const { return m_error; }

    pugi::xml_document& dom() { return *m_document; }
    const pugi::xml_document& dom() const { return *m_document; }
    // The top element; null when nothing is loaded.
    pugi::xml_node documentElement() const;

private:
    bool finish(const pugi::xml_parse_result& result, QByteArrayView utf8Text);
    void fail(const QString& reason);

    std::unique_ptr<pugi::xml_document> m_document;
    XmlError m_error;
    bool m_loaded = false;
};

// The encoding of raw XML bytes: from a byte-order mark, else from the declaration; ""
// stands for UTF-8.
QByteArray xmlBytesEncoding(QByteArrayView bytes);

// The parse options every document of the program is read with.
unsigned int xmlParseOptions();

// How deep the elements of a document from outside may nest. The registry's schemas and
// extracts nest about twenty levels; a document nested deeper is refused when it is read,
// before any recursive walk (the program's own, Xerces', a widget's) goes down it, so that a
// hostile file cannot exhaust the stack. XmlDocument refuses such a document by itself.
constexpr int МаксВложенностьXml = 256;
// Whether no element stands more than МаксВложенностьXml levels below `node` (the document
// element is one level below its document); judged without recursion.
bool ВложенностьДопустима(const pugi::xml_node& node);
// The reason given for a document nested deeper.
QString ПричинаГлубокойВложенности();
