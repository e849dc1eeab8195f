/*
 * Walks an XML fragment and the schema in step and renames, moves or drops what differs.
 * renameFragmentForSchema settles the root's name and with it the schema path to start from;
 * rename then does the attributes and children of one element and calls itself for each child
 * kept. The path grows by the name chosen, not the one found, since the schema is looked up by it.
 */
#include <QStringList>

#include "export/FragmentNames.h"

#include "export/SchemaModel.h"
#include "xml/XmlNodes.h"

namespace {

// PostalCode and Postal_Code both become postalcode.
QString folded(QString name) { return name.remove(u'_').toLower(); }

// Names of the newer layout that the older one gives otherwise.
QString olderName(const QString& name) {
    if (name == u"OKATO")
        return QStringLiteral("Code_OKATO");
    if (name == u"KLADR")
        return QStringLiteral("Code_KLADR");
    return {};
}

// Asked only once known has found nothing, so FIAS stays wherever the schema has it.
bool leftOut(const QString& name) {
    static const QStringList names{QStringLiteral("FIAS"), QStringLiteral("OKTMO"),
                                   QStringLiteral("RussianFederation"), QStringLiteral("AddressOrLocation")};
    return names.contains(name);
}

// The schema's name among `names` for `name`, "" when none fits.
QString known(const QStringList& names, const QString& name) {
    // An exact match wins over an earlier name that differs only in case or underscores.
    if (names.contains(name))
        return name;
    for (const QString& n : names)
        if (folded(n) == folded(name))
            return n;
    // Folding cannot join OKATO to Code_OKATO, hence the table; its answer counts only when
    // `names` holds it.
    const QString older = olderName(name);
    return names.contains(older) ? older : QString();
}

void setName(pugi::xml_node node, const QString& name) { node.set_name(toXml(name).c_str()); }

void rename(pugi::xml_node element, const QString& path, const SchemaModel& schema) {
    const SchemaNode& node = schema.node(path);
    for (pugi::xml_attribute a = element.first_attribute(); a;) {
        // Taken first, because a removed attribute no longer leads to the next.
        pugi::xml_attribute next = a.next_attribute();
        const QString name = QString::fromUtf8(a.name());
        const QString mine = known(node.attributes, name);
        if (!mine.isEmpty())
            a.set_name(toXml(mine).c_str());
        else if (leftOut(name) || name.startsWith(QStringLiteral("xmlns")))
            element.remove_attribute(a);
        a = next;
    }
    QStringList children;
    for (const SchemaChild& c : node.children)
        children << c.name;
    for (pugi::xml_node child = element.first_child(); child;) {
        // Taken before the child is removed or moved: a moved child is the last in its list and
        // has no next sibling, which would end the loop early.
        pugi::xml_node next = child.next_sibling();
        if (child.type() != pugi::node_element) {
            child = next;
            continue;
        }
        const QString name = localName(child);
        QString mine = known(children, name);
        if (mine.isEmpty() && leftOut(name)) {
            element.remove_child(child);
            child = next;
            continue;
        }
        if (mine.isEmpty()) {
            // A row of a list the older layout wraps it in.
            for (const QString& list : children)
                if (schema.rowElement(path + u'/' + list) == name) {
                    // Later rows find the list the first one made, so two AppliedFile elements
                    // share one AppliedFiles. A new list goes in before the child, behind the
                    // loop, and is not visited itself.
                    pugi::xml_node holder = element.child(toXml(list).c_str());
                    if (!holder)
                        holder = element.insert_child_before(toXml(list).c_str(), child);
                    holder.append_move(child);
                    rename(child, path + u'/' + list + u'/' + name, schema);
                    mine = list;
                    break;
                }
            if (!mine.isEmpty()) {
                child = next;
                continue;
            }
            mine = name;
        }
        setName(child, mine);
        rename(child, path + u'/' + mine, schema);
        child = next;
    }
}

}  // namespace

void renameFragmentForSchema(pugi::xml_node root, const QString& targetPath, const SchemaModel& schema) {
    const QString target = targetPath.mid(targetPath.lastIndexOf(u'/') + 1);
    const QString name = localName(root);
    if (name == target) {
        setName(root, name);
        rename(root, targetPath, schema);
        return;
    }
    QStringList children;
    for (const SchemaChild& c : schema.node(targetPath).children)
        children << c.name;
    // A root the target can hold as a child stays a child: it is matched against the schema one
    // step below `targetPath`.
    const QString child = known(children, name);
    if (!child.isEmpty()) {
        setName(root, child);
        rename(root, targetPath + u'/' + child, schema);
        return;
    }
    setName(root, target);
    rename(root, targetPath, schema);
}
