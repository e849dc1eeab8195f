/*
 * Parses a set of XSD files and answers, for an element or attribute path, which children,
 * attributes and simple value the schema gives it. load() has to come first: it indexes the global
 * declarations by name, as handles into the parsed documents the model keeps. node() then finds
 * the declaration by walking the path one step at a time, and the collect methods flatten its
 * groups and base types into one SchemaNode. Results are cached by path, and rowElement() is
 * worked out from them.
 */
#include <QFile>
#include <QFileInfo>

#include "export/SchemaModel.h"

#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

// Nesting deeper than this is a loop in the schema (a type that extends itself).
constexpr int kMaxDepth = 64;

// A missing attribute reads as an empty string, which callers use as the test for "not given".
QString attr(const pugi::xml_node& node, const char* name) { return fromXml(node.attribute(name).value()); }

// "xs:string" -> "xs:string"; "tns:tName" -> "tName"
QString typeName(const QString& qualified) {
    // The xs: prefix stays on, so that later code can tell a built-in type from a named one that
    // has to be looked up.
    if (qualified.startsWith(QStringLiteral("xs:")))
        return qualified;
    const qsizetype colon = qualified.indexOf(u':');
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

// Gives the fallback for an absent attribute and -1 for "unbounded"; callers pass 1, the default
// XSD sets for both minOccurs and maxOccurs.
int occurs(const pugi::xml_node& node, const char* name, int fallback) {
    const QString v = attr(node, name);
    if (v.isEmpty())
        return fallback;
    if (v == u"unbounded")
        return -1;
    return v.toInt();
}

// Compares local names, so the prefix a schema file uses for the XSD elements does not matter
// here.
bool is(const pugi::xml_node& node, const char* local) { return localName(node) == QLatin1String(local); }

// Takes the first documentation element only, with line breaks and runs of spaces collapsed to
// single spaces.
QString documentationOf(const pugi::xml_node& declaration) {
    for (pugi::xml_node a : declaration.children())
        if (is(a, "annotation"))
            for (pugi::xml_node d : a.children())
                if (is(d, "documentation"))
                    return nodeText(d).simplified();
    return {};
}

}  // namespace

int SchemaNode::indexOf(const QString& name) const {
    for (int i = 0; i < children.size(); ++i)
        if (children[i].name == name)
            return i;
    return -1;
}

// The pointer leads into the children list, so it holds only while that list is neither changed
// nor destroyed.
const SchemaChild* SchemaNode::child(const QString& name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &children[i];
}

SchemaModel::SchemaModel() = default;
SchemaModel::~SchemaModel() = default;

bool SchemaModel::load(const QString& mainXsd) {
    m_documents.clear();
    m_files.clear();
    // Dropping the cache ends the life of every SchemaNode reference handed out by node() before
    // this call.
    m_nodes.clear();
    m_error.clear();
    // The path is made absolute because readFile() recognises a file it has already read by
    // comparing path strings.
    if (!readFile(QFileInfo(mainXsd).absoluteFilePath())) {
        m_documents.clear();
        return false;
    }
    return true;
}

// Reads one file and, through recursion, the files it includes or imports. The first failure stops
// the whole reading and leaves its message in m_error.
bool SchemaModel::readFile(const QString& path) {
    if (m_files.contains(path))
        return true;
    // Noted before parsing, so that files including each other end the recursion: when A includes
    // B and B includes A, the second request for A returns at once.
    m_files << path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Файл схемы не найден: %1").arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    auto document = std::make_unique<pugi::xml_document>();
    if (!document->load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default)) {
        m_error = QStringLiteral("Не удалось прочитать схему %1").arg(path);
        return false;
    }
    if (!ВложенностьДопустима(*document)) {
        m_error = QStringLiteral("Не удалось прочитать схему %1: %2").arg(path, ПричинаГлубокойВложенности());
        return false;
    }
    const pugi::xml_node schema = document->document_element();
    // The document is stored before its declarations are indexed, since the handles in the hashes
    // point into it. Moving the unique_ptr does not move the document, so `schema` stays valid,
    // and so do the handles when the vector grows.
    m_documents.push_back(std::move(document));
    const QString folder = QFileInfo(path).absolutePath();
    for (pugi::xml_node child : schema.children()) {
        const QString name = attr(child, "name");
        if (is(child, "include") || is(child, "import")) {
            // Any folder part of the location is dropped: "../common/types.xsd" is looked for as
            // "types.xsd" beside the current file. A location with "://" or an empty one is passed
            // over without an error.
            const QString location = attr(child, "schemaLocation");
            // Only files of the set's own folder are read.
            if (!location.isEmpty() && !location.contains(u"://") && !readFile(folder + u'/' + QFileInfo(location).fileName()))
                return false;
        } else if (is(child, "complexType")) {
            // Inserting replaces an earlier entry, so of two declarations of one kind with the
            // same name the one met last counts. Included files are read at the place of their
            // include element, before the declarations that follow it.
            m_complexTypes.insert(name, child);
        } else if (is(child, "simpleType")) {
            m_simpleTypes.insert(name, child);
        } else if (is(child, "element")) {
            m_elements.insert(name, child);
        } else if (is(child, "group")) {
            m_groups.insert(name, child);
        } else if (is(child, "attributeGroup")) {
            m_attributeGroups.insert(name, child);
        } else if (is(child, "attribute")) {
            m_attributes.insert(name, child);
        }
    }
    return true;
}

// An inline type is preferred to the type attribute. The result is an empty node for a built-in
// type, which has no declaration to walk, and for a name that is not indexed.
pugi::xml_node SchemaModel::typeOf(const pugi::xml_node& declaration) const {
    for (pugi::xml_node child : declaration.children())
        if (is(child, "complexType") || is(child, "simpleType"))
            return child;
    const QString type = typeName(attr(declaration, "type"));
    if (type.isEmpty() || type.startsWith(QStringLiteral("xs:")))
        return {};
    const auto c = m_complexTypes.constFind(type);
    if (c != m_complexTypes.cend())
        return *c;
    return m_simpleTypes.value(type);
}

// Searches depth first through nested particles, groups and base types, and returns the first
// declaration of that name. Elements inside a found element are not entered; declaration() does
// that with the next step of the path.
pugi::xml_node SchemaModel::findChildDeclaration(const pugi::xml_node& owner, const QString& name, int depth) const {
    if (!owner || depth > kMaxDepth)
        return {};
    for (pugi::xml_node child : owner.children()) {
        if (is(child, "element")) {
            const QString ref = typeName(attr(child, "ref"));
            if (attr(child, "name") == name)
                return child;
            // A reference carries no type of its own, so the global declaration is returned, from
            // which typeOf() can go on.
            if (!ref.isEmpty() && ref == name)
                return m_elements.value(ref);
        } else if (is(child, "sequence") || is(child, "choice") || is(child, "all") || is(child, "complexContent")) {
            if (pugi::xml_node found = findChildDeclaration(child, name, depth + 1))
                return found;
        } else if (is(child, "group")) {
            const QString ref = typeName(attr(child, "ref"));
            if (pugi::xml_node found = findChildDeclaration(ref.isEmpty() ? child : m_groups.value(ref), name, depth + 1))
                return found;
        } else if (is(child, "extension") || is(child, "restriction")) {
            // An extension adds to its base, so the base is searched too. A restriction restates
            // the particles it keeps, so only its own are looked at.
            if (is(child, "extension"))
                if (pugi::xml_node found =
                        findChildDeclaration(m_complexTypes.value(typeName(attr(child, "base"))), name, depth + 1))
                    return found;
            if (pugi::xml_node found = findChildDeclaration(child, name, depth + 1))
                return found;
        }
    }
    return {};
}

pugi::xml_node SchemaModel::findAttributeDeclaration(const pugi::xml_node& owner, const QString& name, int depth) const {
    if (!owner || depth > kMaxDepth)
        return {};
    for (pugi::xml_node child : owner.children()) {
        if (is(child, "attribute")) {
            const QString ref = typeName(attr(child, "ref"));
            if (attr(child, "name") == name)
                return child;
            if (!ref.isEmpty() && ref == name)
                return m_attributes.value(ref);
        } else if (is(child, "attributeGroup")) {
            const QString ref = typeName(attr(child, "ref"));
            if (pugi::xml_node found = findAttributeDeclaration(m_attributeGroups.value(ref), name, depth + 1))
                return found;
        } else if (is(child, "complexContent") || is(child, "simpleContent")) {
            if (pugi::xml_node found = findAttributeDeclaration(child, name, depth + 1))
                return found;
        } else if (is(child, "extension") || is(child, "restriction")) {
            // The type's own attributes are tried before those of its base, so a redeclared
            // attribute hides the inherited one. The base is searched for a restriction as well,
            // because attributes it does not mention are still inherited.
            if (pugi::xml_node found = findAttributeDeclaration(child, name, depth + 1))
                return found;
            if (pugi::xml_node found =
                    findAttributeDeclaration(m_complexTypes.value(typeName(attr(child, "base"))), name, depth + 1))
                return found;
        }
    }
    return {};
}

pugi::xml_node SchemaModel::declaration(const QString& path) const {
    const QStringList steps = path.split(u'/', Qt::SkipEmptyParts);
    if (steps.isEmpty())
        return {};
    // The first step has to be a global element; each later step is looked up inside the type of
    // the one before. For "/MP/Package/@Method", MP comes from m_elements, Package from MP's type
    // and Method from Package's attributes.
    pugi::xml_node current = m_elements.value(steps.first());
    for (int i = 1; current && i < steps.size(); ++i) {
        const QString& step = steps[i];
        const pugi::xml_node type = typeOf(current);
        // An attribute has nothing below it, so an attribute step anywhere but at the end of the
        // path finds nothing.
        if (step.startsWith(u'@'))
            return i + 1 == steps.size() ? findAttributeDeclaration(type, step.mid(1), 0) : pugi::xml_node();
        current = findChildDeclaration(type, step, 0);
    }
    return current;
}

// Adds the elements of a sequence, choice or all to the node as one flat list in document order.
// `inChoice` is passed down, so everything below a choice counts as optional, however deeply it is
// nested.
void SchemaModel::collectParticles(const pugi::xml_node& group, SchemaNode& node, bool inChoice, int depth) const {
    if (!group || depth > kMaxDepth)
        return;
    const bool choice = inChoice || is(group, "choice");
    for (pugi::xml_node child : group.children()) {
        if (is(child, "element")) {
            SchemaChild c;
            c.name = attr(child, "name");
            if (c.name.isEmpty())
                c.name = typeName(attr(child, "ref"));
            // Inside a choice another branch may be taken, so even an element declared with
            // minOccurs 1 is recorded with 0.
            c.minOccurs = choice ? 0 : occurs(child, "minOccurs", 1);
            c.maxOccurs = occurs(child, "maxOccurs", 1);
            c.inChoice = choice;
            // A name that occurs in several branches keeps its first position and the limits found
            // there.
            if (node.indexOf(c.name) < 0)
                node.children << c;
        } else if (is(child, "sequence") || is(child, "choice") || is(child, "all")) {
            // An optional group is treated like a choice: with minOccurs="0" on a sequence, a
            // child A that is required within it is recorded with minOccurs 0 and inChoice true.
            collectParticles(child, node, choice || occurs(child, "minOccurs", 1) == 0, depth + 1);
        } else if (is(child, "group")) {
            const pugi::xml_node definition = m_groups.value(typeName(attr(child, "ref")));
            for (pugi::xml_node inner : definition.children())
                if (is(inner, "sequence") || is(inner, "choice") || is(inner, "all"))
                    collectParticles(inner, node, choice || occurs(child, "minOccurs", 1) == 0, depth + 1);
        }
    }
}

// Takes the attributes declared directly on this node and those of its attribute groups, which may
// nest. Base types are left to collectContent().
void SchemaModel::collectAttributes(const pugi::xml_node& owner, SchemaNode& node, int depth) const {
    if (!owner || depth > kMaxDepth)
        return;
    for (pugi::xml_node child : owner.children()) {
        if (is(child, "attribute")) {
            QString name = attr(child, "name");
            if (name.isEmpty())
                name = typeName(attr(child, "ref"));
            if (!node.attributes.contains(name)) {
                node.attributes << name;
                if (attr(child, "use") == u"required")
                    node.requiredAttributes << name;
            }
        } else if (is(child, "attributeGroup")) {
            collectAttributes(m_attributeGroups.value(typeName(attr(child, "ref"))), node, depth + 1);
        }
    }
}

// Follows the chain of base types from the derived type down to the built-in one. Facets are
// filled only while still unset, so the value nearest the element wins: maxLength 50 on a type
// whose base says 100 gives 50.
void SchemaModel::collectSimple(const pugi::xml_node& type, SchemaNode& node, int depth) const {
    if (!type || depth > kMaxDepth)
        return;
    for (pugi::xml_node child : type.children()) {
        if (!is(child, "restriction") && !is(child, "extension") && !is(child, "simpleContent"))
            continue;
        if (is(child, "simpleContent")) {
            collectSimple(child, node, depth + 1);
            continue;
        }
        int enumerations = 0;
        QString onlyValue;
        for (pugi::xml_node facet : child.children()) {
            if (is(facet, "enumeration")) {
                ++enumerations;
                onlyValue = attr(facet, "value");
            }
            if (is(facet, "maxLength") && node.maxLength < 0)
                node.maxLength = attr(facet, "value").toInt();
            // An exact length also serves as the upper limit, so it shares the field with
            // maxLength.
            if (is(facet, "length") && node.maxLength < 0)
                node.maxLength = attr(facet, "value").toInt();
            if (is(facet, "fractionDigits") && node.fractionDigits < 0)
                node.fractionDigits = attr(facet, "value").toInt();
        }
        // An enumeration of one value leaves no choice and so acts as a fixed value; with two or
        // more the field stays as it was. A value already set, such as the declaration's own fixed
        // attribute, is kept.
        if (enumerations == 1 && node.fixedValue.isEmpty())
            node.fixedValue = onlyValue;
        const QString base = typeName(attr(child, "base"));
        if (base.startsWith(QStringLiteral("xs:"))) {
            if (node.baseType.isEmpty())
                node.baseType = base.mid(3);
        } else if (!base.isEmpty()) {
            // A simple type is the usual base, but inside simpleContent the base may be a complex
            // type that itself has simple content.
            collectSimple(m_simpleTypes.contains(base) ? m_simpleTypes.value(base) : m_complexTypes.value(base), node,
                          depth + 1);
        } else {
            // Without a base attribute, a restriction carries its base as a nested simpleType.
            for (pugi::xml_node inner : child.children())
                if (is(inner, "simpleType"))
                    collectSimple(inner, node, depth + 1);
        }
    }
}

void SchemaModel::collectContent(const pugi::xml_node& type, SchemaNode& node, int depth) const {
    if (!type || depth > kMaxDepth)
        return;
    for (pugi::xml_node child : type.children()) {
        if (is(child, "sequence") || is(child, "choice") || is(child, "all")) {
            collectParticles(child, node, occurs(child, "minOccurs", 1) == 0, depth + 1);
        } else if (is(child, "group")) {
            const pugi::xml_node definition = m_groups.value(typeName(attr(child, "ref")));
            for (pugi::xml_node inner : definition.children())
                if (is(inner, "sequence") || is(inner, "choice") || is(inner, "all"))
                    collectParticles(inner, node, occurs(child, "minOccurs", 1) == 0, depth + 1);
        } else if (is(child, "complexContent")) {
            for (pugi::xml_node derivation : child.children()) {
                // The base goes first because the content of an extension follows that of its
                // base: a base with A and B extended by C gives A, B, C. The derivation is then
                // read as if it were a type itself, which also picks up its attributes.
                if (is(derivation, "extension"))
                    collectContent(m_complexTypes.value(typeName(attr(derivation, "base"))), node, depth + 1);
                collectContent(derivation, node, depth + 1);
            }
        } else if (is(child, "simpleContent")) {
            collectSimple(child, node, depth + 1);
            for (pugi::xml_node derivation : child.children()) {
                collectAttributes(derivation, node, depth + 1);
                const QString base = typeName(attr(derivation, "base"));
                // A complex base may bring attributes of its own. Its facets are visited a second
                // time here, which changes nothing, since fields already set are kept.
                if (m_complexTypes.contains(base))
                    collectContent(m_complexTypes.value(base), node, depth + 1);
            }
        }
    }
    collectAttributes(type, node, depth);
}

// The reference stays valid while other paths are added, until the next load(). Though const, the
// call writes to the cache, so calls from several threads need a common lock.
const SchemaNode& SchemaModel::node(const QString& path) const {
    const auto cached = m_nodes.find(path);
    if (cached != m_nodes.end())
        return cached->second;
    SchemaNode result;
    const pugi::xml_node decl = declaration(path);
    if (decl) {
        result.found = true;
        result.attribute = is(decl, "attribute");
        result.documentation = documentationOf(decl);
        // Set before the types are walked, so that the declaration's own fixed value takes
        // precedence over a single-value enumeration.
        result.fixedValue = attr(decl, "fixed");
        const QString builtIn = typeName(attr(decl, "type"));
        // typeOf() yields nothing for a built-in type, so it is recorded here: type="xs:date"
        // gives baseType "date".
        if (builtIn.startsWith(QStringLiteral("xs:")))
            result.baseType = builtIn.mid(3);
        const pugi::xml_node type = typeOf(decl);
        if (is(type, "simpleType"))
            collectSimple(type, result, 0);
        else if (type)
            collectContent(type, result, 0);
        result.complex = !result.children.isEmpty();
    }
    // A path that was not found is cached too, with found false, so asking for it again does not
    // repeat the search.
    return m_nodes.emplace(path, std::move(result)).first->second;
}

QString SchemaModel::rowElement(const QString& path) const {
    QString row;
    for (const SchemaChild& c : node(path).children) {
        // Unbounded is stored as -1, so the test is for anything other than 1. With Name at 1 and
        // Row at -1 the result is "Row"; a second such child makes the choice ambiguous and gives
        // "".
        if (c.maxOccurs == 1)
            continue;
        if (!row.isEmpty())
            return {};
        row = c.name;
    }
    return row;
}
