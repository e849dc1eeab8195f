#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "tools/SchemaTree.h"
#include "xml/NodeHelpers.h"

// How the schema analyser links a node with the plan: the node's path (its name steps from
// the root down) is compared with the XML paths that the description tables of the current
// generation record for every field and column.

// The name steps (ЭлементПути, xml/NodeHelpers.h) of the node and its ancestors from the root
// down, joined by "/".
QString ПутьУзлаДерева(const std::vector<УзелСхемы>& nodes, int index);

// The field or column record whose XML path (any of its blank-separated alternatives)
// equals the node's path after the root's name; fields first, the lowest index wins.
struct ЗаписьУзла {
    int запись = -1;
    bool графа = false;
    bool найдена() const { return запись >= 0; }
};
ЗаписьУзла НайтиЗаписьУзла(const QString& путь, const QString& КореньСхемы);

// The main window as the analyser sees it: its section tabs, the instances of its sections,
// the captions of its fields and the way to a field.
class ПланДляСхемы {
public:
    struct Вкладка {
        QString tag;      // the section key
        QString caption;  // the short name, with the instance number from the second on
    };
    virtual ~ПланДляСхемы() = default;
    virtual QList<Вкладка> вкладки() const = 0;
    virtual bool экземплярЕсть(int раздел, int экземпляр) const = 0;
    // The caption of the field's label as the editor shows it (its first instance).
    virtual QString надписьПоля(int запись) const = 0;
    // Selects the section instance's tab, scrolls the field into view and focuses it.
    virtual void показатьПоле(int раздел, int экземпляр, int запись) = 0;
    // The same for a table, then the whole column whose header reads `надписьГрафы`
    // selected (the last of several) and the main window focused.
    virtual void выделитьГрафу(int раздел, int экземпляр, int таблица, const QString& надписьГрафы) = 0;
};

// The hint of a node: the help text of its field or table, after the field's caption (or
// "Таблица: " with the table's and the column's captions), each line after the first
// indented by four blanks, tabs dropped; the legend when there is no match or no help.
QString ПодсказкаУзла(const QString& путь, const QString& КореньСхемы, const ПланДляСхемы* план);
// Moves the main window to the node's field or column; a section without an instance is
// named in a message. Nothing happens for a node without a match.
void ПерейтиКПолюУзла(const QString& путь, const QString& КореньСхемы, ПланДляСхемы& план);

// Search of the tree by a piece of a caption, letter case ignored. Indexes run from 1 over
// the nodes; 0 means "not found, select nothing".
class ПоискВДереве {
public:
    // The walk of the tree: the first node after the one of index `after` (0: from the start),
    // in the order of the tree with every branch open, whose caption holds `sought`
    // (upper-cased); its index, 0 when there is none, -1 when the user stopped the walk.
    using Найти = std::function<int(const QString& sought, int after)>;
    // The walk of a node list in its order.
    static Найти поСписку(const std::vector<УзелСхемы>& nodes);

    // Asks for the text ("Искать текст:") and finds the first node that holds it.
    int ИскатьВДереве(const Найти& найти);
    int ИскатьВДереве(const std::vector<УзелСхемы>& nodes) { return ИскатьВДереве(поСписку(nodes)); }
    // The next node after the last one found; asks "Начать поиск с начала?" once the last
    // search came to the end.
    int ИскатьДалее(const Найти& найти);
    int ИскатьДалее(const std::vector<УзелСхемы>& nodes) { return ИскатьДалее(поСписку(nodes)); }

    const QString& ТекстПоиска() const { return m_text; }

private:
    int искать(const Найти& найти, int after);

    QString m_text;
    int m_position = 0;    // the node found last, 0 none
    bool m_atEnd = false;  // the last search came to the end of the tree
};
