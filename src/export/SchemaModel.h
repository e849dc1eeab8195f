#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

// What the writers of the electronic documents need to know of a registry schema: for an
// element path (local names from the document element, "/MP/Package/FormParcels"; an
// attribute as the last step "@Method"), the children an element may hold in the order the
// schema wants them, how often, its attributes, and the simple type of its value.
//
// The schema set is read with pugixml from the files of its folder (includes followed by
// their file names, nothing fetched). Named types, groups, attribute groups, extensions and
// references are resolved; the schema has no target namespace, so names carry no prefix.
struct SchemaChild {
    QString name;
    int minOccurs = 1;
    int maxOccurs = 1;  // -1: unbounded
    bool inChoice = false;
};

struct SchemaNode {
    bool found = false;
    bool attribute = false;
    bool complex = false;           // has child elements
    QList<SchemaChild> children;    // in schema order, each name once
    QStringList attributes;
    QStringList requiredAttributes;
    QString baseType;               // built-in base of the value ("date", "decimal", "string"...)
    QString documentation;          // the schema's own caption of the element
    int maxLength = -1;
    int fractionDigits = -1;
    QString fixedValue;             // the value the declaration fixes, or the only one its enumeration allows

    int indexOf(const QString& child) const;
    const SchemaChild* child(const QString& name) const;
};

class SchemaModel {
public:
    SchemaModel();
    ~SchemaModel();
    SchemaModel(const SchemaModel&) = delete;
    SchemaModel& operator=(const SchemaModel&) = delete;

    // Reads the main schema file and every file it includes; false with error() when a file
    // cannot be read.
    bool load(const QString& mainXsd);
    bool isLoaded() const { return !m_documents.empty(); }
    const QString& error() const { return m_error; }

    // The node of a path ("/MP/GeneralCadastralWorks/@DateCadastral"); a node with found
    // false when the schema has no such element or attribute.
    const SchemaNode& node(const QString& path) const;
    bool exists(const QString& path) const { return node(path).found; }

    // The repeated child of an element (the only child whose maxOccurs is above 1): the row
    // element of a table that maps onto the element; "" when there is none or several.
    QString rowElement(const QString& path) const;

private:
    bool readFile(const QString& path);
    pugi::xml_node declaration(const QString& path) const;
    pugi::xml_node typeOf(const pugi::xml_node& declaration) const;
    void collectContent(const pugi::xml_node& type, SchemaNode& node, int depth) const;
    void collectParticles(const pugi::xml_node& group, SchemaNode& node, bool inChoice, int depth) const;
    void collectAttributes(const pugi::xml_node& owner, SchemaNode& node, int depth) const;
    void collectSimple(const pugi::xml_node& type, SchemaNode& node, int depth) const;
    pugi::xml_node findChildDeclaration(const pugi::xml_node& type, const QString& name, int depth) const;
    pugi::xml_node findAttributeDeclaration(const pugi::xml_node& type, const QString& name, int depth) const;

    std::vector<std::unique_ptr<pugi::xml_document>> m_documents;
    QStringList m_files;
    QHash<QString, pugi::xml_node> m_complexTypes, m_simpleTypes, m_elements, m_groups, m_attributeGroups,
        m_attributes;
    // Node-based, so that a node handed out stays where it is while later ones are added.
    struct PathHash {
        size_t operator()(const QString& path) const { return qHash(path); }
    };
    mutable std::unordered_map<QString, SchemaNode, PathHash> m_nodes;
    QString m_error;
};
