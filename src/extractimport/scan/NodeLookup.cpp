/*
 * Finds an element, or an element carrying a given attribute, by the last two steps of a path. The
 * start node is tested first, then an explicit stack drives a depth-first walk below it. Both
 * kinds of match pass through one counter, which stops the search at the requested number.
 */
#include "extractimport/scan/NodeLookup.h"

#include "xml/XmlNodes.h"

#include <QStringList>

#include <vector>

namespace {

// A node that is not an element gets an empty name, which equals the empty parent step of a
// one-step path. So "Region" matches only where the parent is no element, such as the document
// root.
QString местноеИмя(const pugi::xml_node& узел) {
    return узел.type() == pugi::node_element ? localName(узел) : QString();
}

}  // namespace

pugi::xml_node НайтиУзелПоИмени(const pugi::xml_node& начало, const QString& путь, int индекс) {
    if (путь.isEmpty() || !начало)
        return {};
    const QStringList шаги = путь.split(u'/');
    QString имя = шаги.last();
    const QString родитель = шаги.size() > 1 ? шаги.at(шаги.size() - 2) : QString();
    const bool атрибут = имя.startsWith(u'@');
    if (атрибут)
        имя.remove(u'@');

    int счетчик = 0;
    pugi::xml_node найден;
    // Counts a match; true when it is the one asked for.
    auto совпадение = [&](const pugi::xml_node& узел) {
        if (счетчик == индекс) {
            найден = узел;
            return true;
        }
        ++счетчик;
        return false;
    };
    auto атрибуты = [&](const pugi::xml_node& узел) {
        if (!атрибут || местноеИмя(узел) != родитель)
            return false;
        for (pugi::xml_attribute a = узел.first_attribute(); a; a = a.next_attribute())
            if (localName(QStringView(fromXml(a.name()))) == имя && совпадение(узел))
                return true;
        return false;
    };

    if (атрибуты(начало))
        return найден;
    if (!атрибут && начало.type() == pugi::node_element && местноеИмя(начало) == имя &&
        местноеИмя(начало.parent()) == родитель && совпадение(начало))
        return найден;

    // Each stack entry is the next sibling still to visit at its depth; a null entry means that
    // level is finished.
    std::vector<pugi::xml_node> стек{начало.first_child()};
    while (!стек.empty()) {
        const pugi::xml_node c = стек.back();
        if (!c) {
            стек.pop_back();
            continue;
        }
        стек.back() = c.next_sibling();
        if (c.type() != pugi::node_element)
            continue;
        if (!атрибут && местноеИмя(c) == имя && местноеИмя(c.parent()) == родитель) {
            if (совпадение(c))
                return найден;
            // Skips the subtree of a counted element.
            continue;
        }
        if (c.first_child() || c.first_attribute()) {
            if (атрибуты(c))
                return найден;
            стек.push_back(c.first_child());
        }
    }
    return {};
}
