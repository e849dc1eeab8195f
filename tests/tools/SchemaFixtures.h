#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "tools/SchemaDictionaries.h"
#include "tools/SchemaTree.h"
#include "tools/XsdModel.h"

// Small schema sets written into a temporary folder, compiled and walked as the analyser does.
namespace schema_fixtures {

inline QByteArray schemaText(const QByteArray& body, const QByteArray& extra = {}) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" " + extra + ">\n" + body + "\n</xs:schema>\n";
}

// `chains` chains of named types, each of `length` types extending the one before and adding
// `elements` elements of its own; the root MP is of the last type of the first chain.
inline QByteArray extendingTypes(int chains, int length, int elements) {
    QByteArray text = "<xs:element name=\"MP\" type=\"C0T" + QByteArray::number(length - 1) + "\"/>";
    for (int c = 0; c < chains; ++c)
        for (int t = 0; t < length; ++t) {
            const QByteArray name = "C" + QByteArray::number(c) + "T" + QByteArray::number(t);
            QByteArray own = "<xs:sequence>";
            for (int e = 0; e < elements; ++e)
                own += "<xs:element name=\"" + name + "E" + QByteArray::number(e) + "\" type=\"xs:string\" minOccurs=\"0\"/>";
            own += "</xs:sequence>";
            text += "<xs:complexType name=\"" + name + "\">" +
                    (t == 0 ? own
                            : "<xs:complexContent><xs:extension base=\"C" + QByteArray::number(c) + "T" +
                                  QByteArray::number(t - 1) + "\">" + own + "</xs:extension></xs:complexContent>") +
                    "</xs:complexType>";
        }
    return text;
}

// A schema importing a namespace that declares types with the schema's own local names: the
// imported types "C0T0".."C0T<length-1>" extend one another, `elements` elements each, and the
// root MP is of the last of them; the schema's namesakes are empty. Its files, by name.
inline std::map<QString, QByteArray> importedNamesakeChain(int length, int elements) {
    QByteArray own = "<xs:import namespace=\"urn:b\" schemaLocation=\"b.xsd\"/>"
                     "<xs:element name=\"MP\" type=\"b:C0T" + QByteArray::number(length - 1) + "\"/>";
    for (int t = 0; t < length; ++t)
        own += "<xs:complexType name=\"C0T" + QByteArray::number(t) + "\"/>";
    QByteArray imported = extendingTypes(1, length, elements);
    imported.remove(0, imported.indexOf("/>") + 2);  // its root
    return {{"MP_v06.xsd", schemaText(own, "targetNamespace=\"urn:a\" xmlns=\"urn:a\" xmlns:b=\"urn:b\"")},
            {"b.xsd", schemaText(imported, "targetNamespace=\"urn:b\" xmlns=\"urn:b\"")}};
}

// Attribute groups "G0".."G<length-1>", each taking the one before and adding `attributes`
// attributes of its own, then the root MP taking the last.
inline QByteArray attributeGroupChain(int length, int attributes) {
    QByteArray text;
    for (int g = 0; g < length; ++g) {
        const QByteArray name = "G" + QByteArray::number(g);
        text += "<xs:attributeGroup name=\"" + name + "\">";
        for (int a = 0; a < attributes; ++a)
            text += "<xs:attribute name=\"" + name + "A" + QByteArray::number(a) + "\" type=\"xs:string\"/>";
        if (g > 0)
            text += "<xs:attributeGroup ref=\"G" + QByteArray::number(g - 1) + "\"/>";
        text += "</xs:attributeGroup>";
    }
    return text + "<xs:element name=\"MP\"><xs:complexType><xs:attributeGroup ref=\"G" + QByteArray::number(length - 1) +
           "\"/></xs:complexType></xs:element>";
}

// Model groups "G0".."G<length-1>", each holding the one before and `elements` elements of its
// own, then the root MP holding the last.
inline QByteArray modelGroupChain(int length, int elements) {
    QByteArray text;
    for (int g = 0; g < length; ++g) {
        const QByteArray name = "G" + QByteArray::number(g);
        text += "<xs:group name=\"" + name + "\"><xs:sequence>";
        if (g > 0)
            text += "<xs:group ref=\"G" + QByteArray::number(g - 1) + "\"/>";
        for (int e = 0; e < elements; ++e)
            text += "<xs:element name=\"" + name + "E" + QByteArray::number(e) + "\" type=\"xs:string\" minOccurs=\"0\"/>";
        text += "</xs:sequence></xs:group>";
    }
    return text + "<xs:element name=\"MP\"><xs:complexType><xs:group ref=\"G" + QByteArray::number(length - 1) +
           "\"/></xs:complexType></xs:element>";
}

// Elements "E0".."E<length-1>", each in the substitution group of the one before, and the root
// MP holding the first.
inline QByteArray substitutionChain(int length) {
    QByteArray text = "<xs:element name=\"MP\"><xs:complexType><xs:sequence><xs:element ref=\"E0\"/></xs:sequence>"
                      "</xs:complexType></xs:element><xs:element name=\"E0\" type=\"xs:string\"/>";
    for (int e = 1; e < length; ++e)
        text += "<xs:element name=\"E" + QByteArray::number(e) + "\" type=\"xs:string\" substitutionGroup=\"E" +
                QByteArray::number(e - 1) + "\"/>";
    return text;
}

// Elements "E0".."E<length-1>" whose substitution groups close a cycle (E0 in the group of the
// last, each other in the group of the one before), and the root MP holding the first.
inline QByteArray substitutionCycle(int length) {
    QByteArray text = "<xs:element name=\"MP\"><xs:complexType><xs:sequence><xs:element ref=\"E0\"/></xs:sequence>"
                      "</xs:complexType></xs:element>";
    for (int e = 0; e < length; ++e)
        text += "<xs:element name=\"E" + QByteArray::number(e) + "\" type=\"xs:string\" substitutionGroup=\"E" +
                QByteArray::number((e + length - 1) % length) + "\"/>";
    return text;
}

// Groups "G0".."G<length-1>" of `kind` ("group" or "attributeGroup"), each referring to the next
// and the last to the first, and the root MP referring to the first.
inline QByteArray groupCycle(const QByteArray& kind, int length) {
    const bool model = kind == "group";
    QByteArray text;
    for (int g = 0; g < length; ++g)
        text += "<xs:" + kind + " name=\"G" + QByteArray::number(g) + "\">" + (model ? "<xs:sequence>" : "") +
                "<xs:" + kind + " ref=\"G" + QByteArray::number((g + 1) % length) + "\"/>" +
                (model ? "<xs:element name=\"E\" type=\"xs:string\"/></xs:sequence>" : "") + "</xs:" + kind + ">";
    return text + "<xs:element name=\"MP\"><xs:complexType><xs:" + kind + " ref=\"G0\"/></xs:complexType></xs:element>";
}

// Named types "T0".."T<types-1>", each holding `elements` elements of the next (the last,
// strings), and the root MP of the first: a tree of elements^types nodes, every type small.
inline QByteArray typesHoldingTypes(int types, int elements) {
    QByteArray text = "<xs:element name=\"MP\" type=\"T0\"/>";
    for (int t = 0; t < types; ++t) {
        const QByteArray inner = t + 1 < types ? "T" + QByteArray::number(t + 1) : QByteArray("xs:string");
        text += "<xs:complexType name=\"T" + QByteArray::number(t) + "\"><xs:sequence>";
        for (int e = 0; e < elements; ++e)
            text += "<xs:element name=\"L" + QByteArray::number(t) + "E" + QByteArray::number(e) + "\" type=\"" + inner +
                    "\" minOccurs=\"0\"/>";
        text += "</xs:sequence></xs:complexType>";
    }
    return text;
}

// A schema within every bound whose compile still takes Xerces seconds (about four on an idle
// machine, so that «Отмена» always comes before its end): a thousand simple
// types, each restricted by a pattern of counted repetitions, whose automata Xerces builds.
inline QByteArray slowWithinTheBounds() {
    QByteArray text = "<xs:element name=\"MP\" type=\"S0\"/>";
    for (int i = 0; i < 1000; ++i)
        text += "<xs:simpleType name=\"S" + QByteArray::number(i) +
                "\"><xs:restriction base=\"xs:string\"><xs:pattern value=\"([a-z]{1,50}[0-9]{1,50}){1,250}\"/>"
                "</xs:restriction></xs:simpleType>";
    return text;
}

// Opens every branch of a tree built lazily, as a user opening each node in turn would: the
// whole tree, built at once before (nodes are added at the end, so one pass reaches them all).
inline void openAll(ДеревоСхемы& tree) {
    for (int node = 0; node < int(tree.узлы().size()); ++node)
        tree.раскрыть(node);
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

struct BuiltSchema {
    QTemporaryDir dir;
    СправочникиСхемы dictionaries;
    XsdModel model;
    std::unique_ptr<ДеревоСхемы> tree;
    bool loaded = false;

    const std::vector<УзелСхемы>& nodes() const { return tree->узлы(); }
    // The captions of a node's children, in order.
    QStringList children(int parent) const {
        QStringList out;
        for (const УзелСхемы& n : nodes())
            if (n.parent == parent)
                out << n.caption;
        return out;
    }
    // The first node with that caption; -1 when none.
    int find(const QString& caption) const {
        for (size_t i = 0; i < nodes().size(); ++i)
            if (nodes()[i].caption == caption)
                return int(i);
        return -1;
    }
    QStringList childrenOf(const QString& caption) const { return children(find(caption)); }
};

// Writes the files (name → text), reads the dictionaries of the folder, compiles "main.xsd"
// and walks its root element `root`.
inline std::unique_ptr<BuiltSchema> build(const std::map<QString, QByteArray>& files, const QString& root = "R",
                                          const QString& ns = {}) {
    auto built = std::make_unique<BuiltSchema>();
    for (const auto& [name, text] : files)
        writeFile(built->dir.filePath(name), text);
    built->dictionaries.ЗагрузитьПапку(built->dir.path());
    built->tree = std::make_unique<ДеревоСхемы>(built->dictionaries);
    built->loaded = built->model.load(built->dir.filePath("main.xsd"));
    if (const XsdElement* e = built->model.globalElement(root, ns))
        built->tree->ПостроитьОтКорня(*e, root);
    return built;
}

inline std::unique_ptr<BuiltSchema> buildBody(const QByteArray& body, const QString& root = "R") {
    return build({{"main.xsd", schemaText(body)}}, root);
}

}  // namespace schema_fixtures
