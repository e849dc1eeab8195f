#pragma once

#include <QString>

#include <pugixml.hpp>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A schema file and the local files it includes and imports as pugixml reads them, before Xerces
// compiles them: what the checks before the compile (XsdModel.cpp, XsdCycles.cpp) walk.
namespace xsd_check {

// The local part of a qualified name ("tns:tType" → "tType").
inline std::string localName(const char* qualified) {
    const char* colon = std::strrchr(qualified, ':');
    return colon ? colon + 1 : qualified;
}

// The node after `n` in document order within `top`'s subtree, its children first unless
// `descend` is false; null after the last.
inline pugi::xml_node nextWithin(const pugi::xml_node& n, const pugi::xml_node& top, bool descend = true) {
    if (descend && n.first_child())
        return n.first_child();
    pugi::xml_node at = n;
    while (at != top && !at.next_sibling())
        at = at.parent();
    return at == top ? pugi::xml_node() : at.next_sibling();
}

// The namespace a prefix stands for where `at` stands ("" the default namespace); "" when no
// declaration in scope names one.
inline std::string namespaceInScope(pugi::xml_node at, const std::string& prefix) {
    const std::string attribute = prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix;
    for (; at; at = at.parent())
        if (const pugi::xml_attribute a = at.attribute(attribute.c_str()))
            return a.value();
    return {};
}

// The schema file and the local files it includes and imports, read by pugixml before Xerces
// reads them, with their global declarations by kind, namespace and local name (a later one of
// the same name joins the first). Two namespaces may declare the same local name: a reference
// is resolved through its prefix, as Xerces resolves it.
struct SchemaSources {
    // A document's target namespace; an included document without one takes the including
    // one's (and so do its references without a prefix).
    struct Document {
        std::string targetNamespace;
        bool chameleon = false;
    };
    std::vector<std::unique_ptr<pugi::xml_document>> documents;
    std::vector<size_t> documentPlaces;        // each document's place in `paths`
    std::vector<Document> documentNamespaces;  // by the documents' place in `paths`
    std::vector<QString> paths;
    std::unordered_map<std::string, size_t> index;
    std::vector<std::pair<pugi::xml_node, QString>> declarations;
    std::vector<size_t> declarationDocument;  // the place in `paths` of each declaration's document
    QString tooDeep;  // a document nested deeper than outside XML may; "" when none is

    static std::string key(const char* kind, const std::string& ns, const std::string& local) {
        return std::string(kind) + ' ' + ns + '\x01' + local;
    }
    // The declaration of that kind a qualified name refers to where `at` stands, in the
    // document at `document`; nothing when none of the sources declares it.
    std::optional<size_t> find(const char* kind, const pugi::xml_node& at, size_t document, const char* qualified) const {
        if (!*qualified)
            return std::nullopt;
        const char* colon = std::strrchr(qualified, ':');
        const std::string prefix = colon ? std::string(qualified, size_t(colon - qualified)) : std::string();
        std::string ns = namespaceInScope(at, prefix);
        if (ns.empty() && document < documentNamespaces.size() && documentNamespaces[document].chameleon)
            ns = documentNamespaces[document].targetNamespace;
        const auto it = index.find(key(kind, ns, colon ? colon + 1 : qualified));
        return it == index.end() ? std::nullopt : std::optional<size_t>(it->second);
    }
};

}  // namespace xsd_check
