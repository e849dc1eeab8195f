/*
 * Adds elements to a pugixml tree at the place the schema gives them among their siblings.
 * addChild does the placing, and child, ensure and graft create through it. Each call passes a
 * node together with its schema path, and the two must name the same element, or the order is
 * looked up under the wrong parent. The schema model is held by reference and must outlive the
 * tree.
 */
#include "export/SchemaTree.h"

#include "export/SchemaModel.h"
#include "xml/XmlNodes.h"

pugi::xml_node SchemaTree::addChild(pugi::xml_node parent, const QString& parentPath, const QString& name) const {
    const SchemaNode& node = m_schema.node(parentPath);
    const int index = node.indexOf(name);
    const std::string utf8 = toXml(name);
    if (index >= 0) {
        // From the last sibling back to the last one the schema places no later than the new
        // child: a list written in order (thousands of borders, points) is appended to at once.
        pugi::xml_node firstKnown;
        for (pugi::xml_node sibling = parent.last_child(); sibling; sibling = sibling.previous_sibling()) {
            if (sibling.type() != pugi::node_element)
                continue;
            const int at = node.indexOf(localName(sibling));
            if (at < 0)
                continue;
            // With the schema order A, B, C and the siblings A, C, a new B (index 1) passes C at 2
            // and goes in after A at 0. Equal indexes stop here too, so a repeated element lands
            // after its last twin.
            if (at <= index)
                return parent.insert_child_after(utf8.c_str(), sibling);
            firstKnown = sibling;
        }
        if (firstKnown)
            return parent.insert_child_before(utf8.c_str(), firstKnown);
    }
    // Reached when the schema does not list the name, or when it lists none of the siblings.
    return parent.append_child(utf8.c_str());
}

pugi::xml_node SchemaTree::child(pugi::xml_node parent, const QString& parentPath, const QString& name) const {
    const std::string utf8 = toXml(name);
    if (pugi::xml_node existing = parent.child(utf8.c_str()))
        return existing;
    return addChild(parent, parentPath, name);
}

pugi::xml_node SchemaTree::ensure(pugi::xml_node from, const QString& fromPath, const QString& steps,
                                  bool freshLast) const {
    const QStringList names = steps.split(u'/', Qt::SkipEmptyParts);
    pugi::xml_node node = from;
    QString path = fromPath;
    for (int i = 0; i < names.size(); ++i) {
        node = freshLast && i + 1 == names.size() ? addChild(node, path, names[i]) : child(node, path, names[i]);
        path += u'/' + names[i];
    }
    return node;
}

namespace {

// The attributes and everything below `source` copied into `holder`.
void copyInto(pugi::xml_node holder, const pugi::xml_node& source) {
    // addChild named the holder by the local name alone; this gives it the source's full name,
    // with any prefix.
    holder.set_name(source.name());
    for (pugi::xml_attribute a : source.attributes())
        holder.append_attribute(a.name()).set_value(a.value());
    for (pugi::xml_node inner : source.children())
        holder.append_copy(inner);
}

}  // namespace

pugi::xml_node SchemaTree::graft(pugi::xml_node target, const QString& targetPath,
                                 const pugi::xml_node& source) const {
    if (localName(source) == localName(target)) {
        for (pugi::xml_attribute a : source.attributes()) {
            pugi::xml_attribute mine = target.attribute(a.name());
            (mine ? mine : target.append_attribute(a.name())).set_value(a.value());
        }
        for (pugi::xml_node c : source.children()) {
            if (c.type() == pugi::node_element) {
                // Children are added and not merged by name, so repeated ones stay separate.
                // Comments and processing instructions are dropped on this branch.
                copyInto(addChild(target, targetPath, localName(c)), c);
            } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                target.append_copy(c);
            }
        }
        return target;
    }
    pugi::xml_node holder = addChild(target, targetPath, localName(source));
    copyInto(holder, source);
    return holder;
}

QString elementPath(pugi::xml_node node) {
    QString path;
    // The climb ends at the document node, which is not an element.
    for (; node && node.type() == pugi::node_element; node = node.parent())
        path.prepend(u'/' + localName(node));
    return path;
}
