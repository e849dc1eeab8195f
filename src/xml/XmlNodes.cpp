/*
 * Wraps pugixml nodes for Qt callers: strings cross between UTF-8 and QString in fromXml and
 * toXml, and the rest reads, searches, changes or prints the tree through them. Three of the walks
 * go down with loops instead of recursion, so stack use does not grow with nesting. They share one
 * pattern: step to the first child, otherwise climb until a sibling turns up, and stop on
 * returning to the start node. No state is kept between calls.
 */
#include <cstring>
#include <sstream>

#include "xml/XmlNodes.h"

// A null pointer gives a null QString instead of reaching the decoder.
QString fromXml(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

std::string toXml(const QString& text) { return text.toStdString(); }

QString nodeName(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration: return fromXml(node.name());
    case pugi::node_document: return QStringLiteral("#document");
    case pugi::node_pcdata: return QStringLiteral("#text");
    case pugi::node_cdata: return QStringLiteral("#cdata-section");
    case pugi::node_comment: return QStringLiteral("#comment");
    case pugi::node_doctype: return QStringLiteral("#doctype");
    // A null node leaves the switch and gets a null string.
    case pugi::node_null: break;
    }
    return {};
}

// Cuts at the first colon, so "a:b:c" gives "b:c". The result is a view into the caller's
// characters and must not outlive them.
QStringView localName(QStringView qualifiedName) {
    const qsizetype colon = qualifiedName.indexOf(u':');
    return colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
}

QString localName(const pugi::xml_node& node) {
    const QString name = nodeName(node);
    // toString copies the characters before the local name string is destroyed.
    return localName(QStringView(name)).toString();
}

namespace {

// The text and CDATA below a node in document order, through elements only; walked without
// recursion.
void appendText(const pugi::xml_node& node, std::string& out) {
    // Ends when the climb below arrives back at the start node, or at once when there are no
    // children.
    for (pugi::xml_node n = node.first_child(); n && n != node;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += n.value();
        // Only elements are entered; a text node has a value but nothing below it.
        if (n.type() == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Climbs to the nearest ancestor that still has a next sibling. Without the test against
        // the start node the walk would run on into that node's own siblings.
        while (n != node && !n.next_sibling())
            n = n.parent();
        if (n != node) n = n.next_sibling();
    }
}

// Returns a pointer inside the given name, so comparing names during a walk allocates nothing.
const char* localPart(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

}  // namespace

QString nodeText(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi: return fromXml(node.value());
    case pugi::node_element:
    case pugi::node_document: {
        std::string out;
        appendText(node, out);
        return QString::fromStdString(out);
    }
    default: return {};
    }
}

void setNodeText(pugi::xml_node node, const QString& value) {
    // Child elements, comments and processing instructions go as well as text; attributes stay.
    while (node.first_child())
        node.remove_child(node.first_child());
    if (!value.isEmpty()) node.append_child(pugi::node_pcdata).set_value(toXml(value).c_str());
}

QString attributeText(const pugi::xml_node& element, const char* name) {
    return fromXml(element.attribute(name).value());
}

bool hasAttribute(const pugi::xml_node& element, const char* name) {
    // Tells a missing attribute from one whose value is empty, which attributeText cannot.
    return static_cast<bool>(element.attribute(name));
}

bool hasOrdinaryAttributes(const pugi::xml_node& element) {
    for (const pugi::xml_attribute& a : element.attributes()) {
        const char* n = a.name();
        // The six characters compared include the colon, so "xmlns:a" is a declaration while
        // "xmlnsa" counts as ordinary.
        if (std::strcmp(n, "xmlns") != 0 && std::strncmp(n, "xmlns:", 6) != 0) return true;
    }
    return false;
}

pugi::xpath_node_set selectNodes(const pugi::xml_node& context, const QString& xpath, QString* error) {
    // Cleared first, so an empty error beside an empty set means that nothing matched.
    if (error) error->clear();
    try {
        const pugi::xpath_query query(toXml(xpath).c_str());
        // An expression that yields no node set, such as a count, throws here and is reported like
        // a syntax error.
        return query.evaluate_node_set(context);
    } catch (const pugi::xpath_exception& e) {
        if (error) *error = QString::fromUtf8(e.what());
    } catch (const std::bad_alloc&) {
        if (error) *error = QStringLiteral("Недостаточно памяти");
    }
    return {};
}

pugi::xpath_node selectSingleNode(const pugi::xml_node& context, const QString& xpath, QString* error) {
    const pugi::xpath_node_set set = selectNodes(context, xpath, error);
    return set.empty() ? pugi::xpath_node() : set.first();
}

std::vector<pugi::xml_node> elementsByLocalName(const pugi::xml_node& node, const QString& name) {
    std::vector<pugi::xml_node> found;
    const std::string sought = toXml(name);
    for (pugi::xml_node n = node.first_child(); n && n != node;) {
        // The walk goes on below a match, so an element nested in another of the same name is
        // found too.
        if (n.type() == pugi::node_element && sought == localPart(n.name())) found.push_back(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != node && !n.next_sibling())
            n = n.parent();
        if (n != node) n = n.next_sibling();
    }
    return found;
}

pugi::xml_node firstElementByLocalName(const pugi::xml_node& node, const QString& name) {
    const std::string sought = toXml(name);
    // find_node goes depth first and stops at the first match, without building the whole list.
    return node.find_node([&](const pugi::xml_node& n) {
        return n.type() == pugi::node_element && sought == localPart(n.name());
    });
}

bool nestedDeeperThan(const pugi::xml_node& node, int levels) {
    int depth = 1;  // of n below the node
    for (pugi::xml_node n = node.first_child(); n && n != node;) {
        // With levels 1, a child has depth 1 and passes, while a grandchild element has depth 2
        // and ends the walk with true.
        if (n.type() == pugi::node_element && depth > levels) return true;
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // Each step up takes back one step down, which keeps depth true for the sibling visited
        // next.
        while (n != node && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n != node) n = n.next_sibling();
    }
    return false;
}

QString serializeXml(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromStdString(out.str());
}

QString escapeXml(QStringView value, bool attribute) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        // Works on UTF-16 units; both halves of a surrogate pair pass through the default branch
        // unchanged.
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"':
            if (attribute) out += QLatin1String("&quot;");
            else out += c;
            break;
        case u'\r': out += QLatin1String("&#13;"); break;  // a reader turns a bare CR into LF
        case u'\n':
            if (attribute) out += QLatin1String("&#10;");
            else out += c;
            break;
        case u'\t':
            if (attribute) out += QLatin1String("&#9;");
            else out += c;
            break;
        default: out += c;
        }
    }
    return out;
}
