#pragma once

#include <QHash>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "tools/SchemaPage.h"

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
// are added and, beside it, the page that mirrors it. Built at once (top to bottom with every
// branch open), or lazily (установитьЛениво): an element's own nodes (its type description,
// content, attributes and values) are built when its node is first opened, so that a schema
// whose types hold one another many times over costs what the user opens, never the whole
// tree at once; the search walks the branches not yet built without keeping their nodes.
// The walk follows the schema's content model: element and attribute captions carry their
// marks (O, M, A in Latin letters; У, О, М, Н in Cyrillic for choices, groups and sequences),
// each element is followed by its type description, its content, its attributes and its
// dictionary values.
class ДеревоСхемы {
public:
    explicit ДеревоСхемы(СправочникиСхемы& словари) : m_dict(словари) {}

    // The root node (key and caption КореньСхемы), its content and its attributes.
    void ПостроитьОтКорня(const XsdElement& root, const QString& КореньСхемы);

    // Lazy building: set before ПостроитьОтКорня.
    void установитьЛениво(bool лениво) { m_лениво = лениво; }
    // The node's own nodes wait until it is opened.
    bool отложен(int node) const { return m_отложенные.contains(node); }
    // Builds the waiting nodes of the node; the indexes of the nodes added, [first, end) (an
    // empty range when nothing waited).
    std::pair<int, int> раскрыть(int node);
    // The children of a node, in order.
    const std::vector<int>& дети(int node) const;

    // A node found by the search: a node built, and from it the way down the branches not yet
    // built (at each step the place of the node in the nodes its parent's opening adds).
    struct Находка {
        int узел = -1;
        std::vector<int> шаги;
        bool остановлена = false;  // the walk was stopped: neither found nor missed
        bool найдена() const { return узел >= 0; }
    };
    // The first node after `after` (-1: from the start), in the order of the tree with every
    // branch open, whose caption upper-cased holds `sought` (upper-cased). The branches not yet
    // built are walked without keeping their nodes; `cancel`, set from another thread, stops
    // the walk: it is read at every node, and the walk unwinds at once (`остановлена`, nothing
    // found). Only reads the tree, so it may run on a thread of its own while the tree is left
    // alone.
    Находка найти(const QString& sought, int after, const std::atomic<bool>* cancel = nullptr) const;
    // Builds the branches down to a find; the index of its node.
    int открытьНаходку(const Находка& находка);

    // Whether the node or a node built below it still waits to be built.
    bool естьОтложенныеВВетви(int node) const;
    // The nodes that the node's branches hold opened whole, level by level below it (the
    // node's children first), counted without building them, until their sum passes `limit`:
    // the levels counted whole (`всё` when that is every level). Only reads the tree, as the
    // search does; `cancel` stops the count (`остановлен`).
    struct Уровни {
        std::vector<qint64> узлов;  // the nodes of each level counted whole
        bool всё = false;           // no level below the last one counted
        bool остановлен = false;
        qint64 всего() const;
    };
    Уровни посчитатьУровни(int node, qint64 limit, const std::atomic<bool>* cancel = nullptr) const;
    // Builds the waiting branches of the node and of the nodes below it down to `levels` - 1
    // levels below (so that `levels` levels show once they are open); the nodes added,
    // [first, end). `cancel` stops it between branches (what was built stays).
    std::pair<int, int> раскрытьУровни(int node, int levels, const std::atomic<bool>* cancel = nullptr);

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
    // An element whose own nodes wait: its particle, node key, walk level, page container and
    // the complex types whose content is being walked above it.
    struct Отложенное {
        const XsdParticle* p = nullptr;
        QString k;
        int Level = 0;
        pugi::xml_node e;
        std::vector<const XsdType*> path;
    };
    int добавить(const QString& parentKey, const QString& key, const QString& caption);
    pugi::xml_node узелСтраницы(const QString& Name, pugi::xml_node docParent, int Level, int Tip);
    // An element's own nodes under its node k: type description, content, attributes, values.
    void телоЭлемента(const XsdParticle& p, const QString& k, int node, int Level, pugi::xml_node e);
    enum class Итог { Найдено, НеНайдено, Остановлено };
    Итог обойти(const Отложенное& d, const QString& sought, std::vector<int>& steps,
                const std::atomic<bool>* cancel) const;
    // The element's own nodes built apart, without a page (the walks of the search and the count).
    std::unique_ptr<ДеревоСхемы> ветвьОтдельно(const Отложенное& d) const;
    void ОписаниеБазовогоТипа(const XsdType* type, const QString& key, int depth, pugi::xml_node docParent, int Level);
    QString префиксТипа(const XsdType& type) const;
    void атрибуты(const XsdType* type, const QString& k, pugi::xml_node e, int Level, bool root);

    СправочникиСхемы& m_dict;
    std::vector<УзелСхемы> m_nodes;
    std::vector<std::vector<int>> m_children;
    std::vector<int> m_top;  // the nodes without a parent
    QHash<int, Отложенное> m_отложенные;
    bool m_лениво = false;
    bool m_безСтраницы = false;  // a walk of the search: no page
    QHash<QString, int> m_index;
    СтраницаСхемы m_page;
    std::vector<const XsdType*> m_path;  // complex types whose content is being walked
    int m_counter = 0;       // СчетчикУзлов
    int m_typeCounter = 0;   // lines of a declaration's own type
    int m_baseCounter = 0;   // lines of its base types
    int m_valueCounter = 0;  // enumeration values
};
