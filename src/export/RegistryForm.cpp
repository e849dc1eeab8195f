#include <QList>
#include <QPair>

#include <vector>

#include "export/RegistryForm.h"

#include "export/SchemaModel.h"
#include "xml/XmlNodes.h"

namespace {

// The program's own elements, which the registry does not know: a box the editor shows
// (XMLTextNode) and the print text kept beside the values (XMLText).
const QStringList kProgramElements{QStringLiteral("XMLTextNode"), QStringLiteral("XMLText")};

enum class Step {
    Group,     // the group is replaced by the parts its box chooses
    Unticked,  // the element is left out when its box is not ticked
    ByCode,    // the element takes the name its code child chooses
    Wrap,      // each child of the root is wrapped in the element named
};

struct Rule {
    Step step;
    QString element;  // steps below the root ("Person/GroupSnils"); "" for the root itself
    QString box;      // the child holding the box or the code
    QStringList ticked;
    QStringList unticked;
    QList<QPair<QString, QString>> names;  // ByCode: code or text, element name; Wrap: the wrapper
};

struct KindRules {
    QString root;
    QList<Rule> rules;
};

const QList<KindRules>& rulesTable() {
    static const QList<KindRules> table{
        // The customers: persons and organisations of every kind, each a Client.
        {QStringLiteral("Clients"),
         {{Step::Group, QStringLiteral("Person/GroupSnils"), QStringLiteral("XMLTextNode"),
           {QStringLiteral("SNILS")}, {QStringLiteral("Address"), QStringLiteral("Document")}, {}},
          {Step::ByCode, QStringLiteral("Organization"), QStringLiteral("XMLText"), {}, {},
           {{QStringLiteral("2"), QStringLiteral("Organization")},
            {QStringLiteral("Российское юридическое лицо"), QStringLiteral("Organization")},
            {QStringLiteral("3"), QStringLiteral("Governance")},
            {QStringLiteral("Орган государственной власти, орган местного самоуправления"),
             QStringLiteral("Governance")},
            {QStringLiteral("4"), QStringLiteral("ForeignOrganization")},
            {QStringLiteral("Иностранное юридическое лицо"), QStringLiteral("ForeignOrganization")}}},
          {Step::Wrap, QString(), {}, {}, {}, {{QString(), QStringLiteral("Client")}}}}},
        // A source document: the map's details only when their box is ticked.
        {QStringLiteral("Document"),
         {{Step::Unticked, QStringLiteral("AdditionalMap"), QStringLiteral("XMLTextNode"), {}, {}, {}},
          {Step::Group, QStringLiteral("GroupSnils"), QStringLiteral("XMLTextNode"), {QStringLiteral("SNILS")},
           {QStringLiteral("Address"), QStringLiteral("Document")}, {}}}},
        // A group of its own (a declarant's identification).
        {QStringLiteral("GroupSnils"),
         {{Step::Group, QString(), QStringLiteral("XMLTextNode"), {QStringLiteral("SNILS")},
           {QStringLiteral("Address"), QStringLiteral("Document")}, {}}}},
    };
    return table;
}

pugi::xml_node firstChildNamed(const pugi::xml_node& owner, const QString& name) {
    for (pugi::xml_node child = owner.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && localName(child) == name)
            return child;
    return {};
}

// The box's value: ticked unless it says no; a missing box counts as `missing`.
bool isTicked(const pugi::xml_node& owner, const QString& box, bool missing) {
    const pugi::xml_node node = firstChildNamed(owner, box);
    if (!node)
        return missing;
    const QString value = nodeText(node).trimmed().toLower();
    return !(value.isEmpty() || value == u"нет" || value == u"0" || value == u"false");
}

// The elements `steps` below `root` ("Person/GroupSnils"), by local name; the root itself
// for no steps.
std::vector<pugi::xml_node> elementsAt(const pugi::xml_node& root, const QString& steps) {
    std::vector<pugi::xml_node> found{root};
    for (const QString& step : steps.split(u'/', Qt::SkipEmptyParts)) {
        std::vector<pugi::xml_node> next;
        for (const pugi::xml_node& node : found)
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
                if (child.type() == pugi::node_element && localName(child) == step)
                    next.push_back(child);
        found = std::move(next);
    }
    return found;
}

void applyGroup(pugi::xml_node group, const Rule& rule) {
    pugi::xml_node owner = group.parent();
    const QStringList& kept = isTicked(group, rule.box, true) ? rule.ticked : rule.unticked;
    if (!owner || owner.type() != pugi::node_element) {
        // A group at the root keeps only its chosen parts.
        for (pugi::xml_node child = group.first_child(); child;) {
            pugi::xml_node next = child.next_sibling();
            if (child.type() == pugi::node_element && !kept.contains(localName(child)))
                group.remove_child(child);
            child = next;
        }
        return;
    }
    for (const QString& part : kept)
        if (pugi::xml_node node = firstChildNamed(group, part))
            owner.insert_move_before(node, group);
    owner.remove_child(group);
}

void applyRule(pugi::xml_node root, const Rule& rule, const QString& targetPath, const SchemaModel& schema) {
    switch (rule.step) {
    case Step::Group:
        for (pugi::xml_node group : elementsAt(root, rule.element))
            applyGroup(group, rule);
        return;
    case Step::Unticked:
        for (pugi::xml_node element : elementsAt(root, rule.element))
            if (!isTicked(element, rule.box, true) && element.parent())
                element.parent().remove_child(element);
        return;
    case Step::ByCode:
        for (pugi::xml_node element : elementsAt(root, rule.element)) {
            const QString code = nodeText(firstChildNamed(element, rule.box)).trimmed();
            for (const auto& [value, name] : rule.names)
                if (code.compare(value, Qt::CaseInsensitive) == 0) {
                    const QString prefix = QString::fromUtf8(element.name()).section(u':', 0, -2);
                    element.set_name(toXml(prefix.isEmpty() ? name : prefix + u':' + name).c_str());
                    break;
                }
        }
        return;
    case Step::Wrap: {
        const QString wrapper = rule.names.value(0).second;
        // Only where the target's schema repeats the wrapper (the older layout lists the
        // customers otherwise).
        if (wrapper.isEmpty() || !schema.node(targetPath).child(wrapper))
            return;
        for (pugi::xml_node child = root.first_child(); child;) {
            pugi::xml_node next = child.next_sibling();
            if (child.type() == pugi::node_element && localName(child) != wrapper &&
                !kProgramElements.contains(localName(child))) {
                pugi::xml_node holder = root.insert_child_before(toXml(wrapper).c_str(), child);
                holder.append_move(child);
            }
            child = next;
        }
        return;
    }
    }
}

void dropProgramElements(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element) {
            if (kProgramElements.contains(localName(child)))
                node.remove_child(child);
            else
                dropProgramElements(child);
        }
        child = next;
    }
}

// An attached file the editor names without its kind: an image of the document.
void giveFilesTheirKind(pugi::xml_node node) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString name = localName(child);
        if ((name == u"AppliedFile" || name == u"AppliedFilePDF") && child.attribute("Name") && !child.attribute("Kind"))
            child.prepend_attribute("Kind").set_value("01");
        giveFilesTheirKind(child);
    }
}

}  // namespace

void toRegistryForm(pugi::xml_node root, const QString& targetPath, const SchemaModel& schema) {
    if (!root)
        return;
    // The target the root fills: its own path when it bears the target's name, else the
    // child of that name.
    const QString rootName = localName(root);
    const QString target = targetPath.mid(targetPath.lastIndexOf(u'/') + 1);
    const QString rootPath = rootName == target ? targetPath : targetPath + u'/' + rootName;
    for (const KindRules& kind : rulesTable())
        if (kind.root == rootName)
            for (const Rule& rule : kind.rules)
                applyRule(root, rule, rootPath, schema);
    dropProgramElements(root);
    giveFilesTheirKind(root);
}

QStringList registryFormKinds() {
    QStringList kinds;
    for (const KindRules& kind : rulesTable())
        kinds << kind.root;
    return kinds;
}
