#pragma once

#include "tools/SchemaPage.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class СправочникиСхемы;
struct XsdAttribute;
struct XsdElement;
struct XsdParticle;
struct XsdType;

// One node of the schema tree: its key, its parent (an index into the node list, -1 for the
// root), its caption, and a tooltip where the tree says more than the caption.
struct УзелСхемы {
    QString key;
    int parent = -1;
    QString caption;
    QString tooltip;
};

// Builds the schema analyser's tree without a window: the node list in the order the nodes
// are added (top to bottom with every branch open) and, beside it, the page that mirrors it.
// The walk follows the schema's content model: element and attribute captions carry their
// marks (O, M, A in Latin letters; У, О, М, Н in Cyrillic for choices, groups and sequences),
// each element is followed by its type description, its content, its attributes and its
// dictionary values.
class ДеревоСхемы {
public:
    explicit ДеревоСхемы(СправочникиСхемы& словари) : m_dict(словари) {}

    // The root node (key and caption КореньСхемы), its content and its attributes.
    void ПостроитьОтКорня(const XsdElement& root, const QString& КореньСхемы);

    const std::vector<УзелСхемы>& узлы() const { return m_nodes; }
    int индексУзла(const QString& key) const { return m_index.value(key, -1); }
    СтраницаСхемы& страница() { return m_page; }
    const СтраницаСхемы& страница() const { return m_page; }

    // The walk of a list of particles under the node `sTreeNode` (Узлы).
    void Узлы(const std::vector<XsdParticle>& ElCollec, QString sTreeNode, int Level, QString sAddText,
              pugi::xml_node docParent);
    // Captions.
    QString ПодписьЭлемента(const XsdParticle& p) const;
    QString ПодписьАтрибута(const XsdAttribute& a) const;
    QString ПодписьЗначения(const QString& value, const QString& typeName);
    // The type description lines of a declaration under its node.
    void ОписаниеТипа(const XsdType* type, const std::optional<QString>& fixedValue, const QString& key,
                      pugi::xml_node docParent, int Level);
    // The enumeration values of the type under the declaration's node.
    void ДобавитьПеречисления(const XsdType* type, const QString& sTreeNode, pugi::xml_node docChild, int Level);
    // The Russian wording of a built-in type's name; any other name unchanged.
    static QString ТипРусский(const QString& name);

    // The counter of the content-model node keys (СчетчикУзлов).
    int счетчикУзлов() const { return m_counter; }

private:
    int добавить(const QString& parentKey, const QString& key, const QString& caption);
    void ОписаниеБазовогоТипа(const XsdType* type, const QString& key, int depth, pugi::xml_node docParent, int Level);
    QString префиксТипа(const XsdType& type) const;
    void атрибуты(const XsdType* type, const QString& k, pugi::xml_node e, int Level, bool root);

    СправочникиСхемы& m_dict;
    std::vector<УзелСхемы> m_nodes;
    QHash<QString, int> m_index;
    СтраницаСхемы m_page;
    std::vector<const XsdType*> m_path;  // complex types whose content is being walked
    int m_counter = 0;       // СчетчикУзлов
    int m_typeCounter = 0;   // lines of a declaration's own type
    int m_baseCounter = 0;   // lines of its base types
    int m_valueCounter = 0;  // enumeration values
};
