#pragma once

#include <QString>

#include <pugixml.hpp>

class SchemaModel;

// Builds elements of a document in the order its schema wants them: a new child goes before
// the first sibling the schema places after it. Paths are local names from the document
// element ("/MP/Package/FormParcels"); values go in through the DOM, never as XML text.
class SchemaTree {
public:
    explicit SchemaTree(const SchemaModel& schema) : m_schema(schema) {}

    const SchemaModel& schema() const { return m_schema; }

    // A new child element `name` of `parent`, whose path is `parentPath`.
    pugi::xml_node addChild(pugi::xml_node parent, const QString& parentPath, const QString& name) const;
    // The first child element of that name, or a new one.
    pugi::xml_node child(pugi::xml_node parent, const QString& parentPath, const QString& name) const;
    // Walks `steps` ("A/B/C", elements only) below `from`, taking existing elements and
    // adding missing ones; with `freshLast` the last step is always a new element.
    pugi::xml_node ensure(pugi::xml_node from, const QString& fromPath, const QString& steps, bool freshLast) const;
    // A copy of `source` (an element of another document) grafted below `target`: when it
    // bears the target's own name its attributes and children are merged into the target,
    // otherwise it becomes a child in schema order. Returns the element that holds the copy.
    pugi::xml_node graft(pugi::xml_node target, const QString& targetPath, const pugi::xml_node& source) const;

private:
    const SchemaModel& m_schema;
};

// The path of an element of a document: its local names from the document element, with a
// leading "/".
QString elementPath(pugi::xml_node node);
