/*
 * Classifies a pugixml tree by walking it iteratively in document order and comparing element
 * names with their prefixes cut off, so deep nesting uses no call stack.
 */
#include <cstring>

#include "model/XmlDocumentKind.h"

namespace {

const char* localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

}  // namespace

QString ЛокальноеИмя(const pugi::xml_node& узел) { return QString::fromUtf8(localName(узел.name())); }

ВидДокументаXML ПроверитьВидXML(const pugi::xml_node& документ) {
    bool plan = false;
    // Every element in document order, the start node included when it is one.
    pugi::xml_node node = документ.type() == pugi::node_element ? документ : документ.first_child();
    const pugi::xml_node stop = документ;
    while (node) {
        if (node.type() == pugi::node_element) {
            const char* name = localName(node.name());
            if (std::strcmp(name, "Requests_GZK_Realty") == 0)
                return ВидXMLЗапрос;
            // A plan is only noted here, since a request element may still follow and would decide
            // the kind.
            if (std::strcmp(name, "STD_MP") == 0 || std::strcmp(name, "MP") == 0)
                plan = true;
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climb to the nearest ancestor with a next sibling. Stopping at the start node keeps the
        // walk inside the subtree that was passed in.
        while (node && node != stop && !node.next_sibling())
            node = node.parent();
        if (!node || node == stop)
            break;
        node = node.next_sibling();
    }
    return plan ? ВидXMLМежевойПлан : ВидXMLПрочий;
}
