#pragma once

#include "tools/SchemaDictionaries.h"
#include "tools/SchemaTree.h"
#include "tools/XsdModel.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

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
