#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <unordered_map>
#include <vector>

// Where in the plan an element of the electronic document came from: the section and its
// instance, the field record, and for a table the grid row and the column record.
struct ExportOrigin {
    int section = -1;
    int instance = 0;
    int field = -1;   // field record (description index), -1 for none
    int column = -1;  // column record, -1 for the whole field
    int row = 0;      // grid row, 0 for none

    bool isNull() const { return section < 0; }
};

// One thing the user has to put right: where it is and what is wrong, in plain words.
struct ExportProblem {
    ExportOrigin where;
    QString text;
    bool нетФайла = false;  // a file the document names is not on disk (no fault of the schema)
    bool значение = false;  // a value of the plan the file cannot take (no fault of the schema either)
};

// The place as the user sees it: "Образуемые (2), «Площадь земельного участка (P), м2»,
// строка 3"; the section's tab name, the instance from the second one on, the caption without
// its marks, the column caption and row of a table.
QString describePlace(const ExportOrigin& where);
// "<place>: <text>", or the text alone without a place.
QString describeProblem(const ExportProblem& problem);

// An electronic document being written: the DOM, where each element came from, and the
// problems found while writing it.
class ExportDocument {
public:
    pugi::xml_document dom;
    std::vector<ExportProblem> problems;

    void setOrigin(const pugi::xml_node& node, const ExportOrigin& origin);
    // The origin of the node or of its nearest ancestor that has one; null when none.
    ExportOrigin originOf(pugi::xml_node node) const;
    // Whether the node has an origin of its own (a field wrote it), not one of an ancestor's.
    bool hasOwnOrigin(pugi::xml_node node) const { return m_origins.count(node.internal_object()) > 0; }
    void addProblem(const ExportOrigin& where, const QString& text);
    // A file the document names that is not on disk: listed apart from the schema's problems.
    void addMissingFile(const ExportOrigin& where, const QString& text);
    // A value of the plan the file cannot take (the folder of the attachments, a path two files
    // take, a text the encoding asked for lacks): the document is not written (notWritable).
    void addRefusedValue(const ExportOrigin& where, const QString& text);

    // Keeps the document to the characters XML 1.0 can hold: a vertical tab or a form feed
    // (pasted from a word processor) becomes a line break, any other control character the
    // standard forbids is dropped; each place that held one is named as a problem. In the same
    // pass every text and attribute gets the special symbols in place of their tags ("<sqrt>"
    // becomes the root sign, SymbolTables.h): the registry reads characters, not the program's tags.
    void keepToXml10();

    // The file is never offered for writing: the written text is not even well-formed XML, or
    // it cannot be put into the encoding asked for.
    bool notWritable = false;

    // The document as UTF-8 with its declaration, one element a line, indented by tabs; or
    // without any added white space.
    QByteArray bytes(bool indented = true) const;

private:
    std::unordered_map<const void*, ExportOrigin> m_origins;
    QSet<QString> m_problemKeys;
};

// The caption of a field record or column record without the marks "!" and "*" and the
// leading blanks.
QString plainCaption(const QString& caption);
