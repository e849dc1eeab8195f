/*
 * Builds one OpenDocument text package by copying XML subtrees of several documents into two
 * result trees, content and styles, and prefixing the names that could collide. The entry function
 * at the end drives it in a fixed order: every source is read and checked, the result is started
 * from the first source, each source (the first included) is added, and the package is written.
 * The steps share node handles into the result trees, which exist only once the result has been
 * started. The sources stay open to the end, because pictures and the metadata parts are read from
 * their packages along the way.
 */
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "print/DocumentJoin.h"

#include "platform/OdfPackage.h"
#include "print/OdfXml.h"

namespace {

using odf_xml::isName;
using odf_xml::load;
using odf_xml::save;

// A missing attribute and an empty one both give an empty string, so callers that must tell them
// apart test the attribute itself first.
QString attr(const pugi::xml_node& n, const char* name) { return QString::fromUtf8(n.attribute(name).value()); }

// The node is a handle, so passing it by value still changes the tree. The attribute is appended
// first because pugixml's set_value does nothing on an absent one.
void setAttr(pugi::xml_node n, const char* name, const QString& value) {
    if (!n.attribute(name))
        n.append_attribute(name);
    n.attribute(name).set_value(value.toUtf8().constData());
}

// Every element under a node, itself included.
void walk(pugi::xml_node node, const std::function<void(pugi::xml_node)>& visit) {
    // The visitor runs on an element before its children are walked, so it may change attributes
    // freely. The recursion is as deep as the XML is nested.
    if (node.type() == pugi::node_element)
        visit(node);
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        walk(c, visit);
}

// Renames the references to the styles of `names` under the node, and its page-style references.
void renameReferences(pugi::xml_node node, const QSet<QString>& names, const QSet<QString>& masters,
                      const QString& prefix) {
    // Only values found in the given sets get the prefix. A reference to a named style, such as a
    // parent style "Heading", therefore stays as it is and resolves to the named styles all the
    // documents share.
    walk(node, [&](pugi::xml_node e) {
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const char* n = a.name();
            const size_t len = std::strlen(n);
            const QString value = QString::fromUtf8(a.value());
            // The suffix catches text:style-name, style:parent-style-name and the like. An
            // element's own "style:name" is also ten characters long but has a colon where the
            // suffix has a hyphen, so it does not match, and callers rename it themselves. The
            // length test keeps the pointer from starting before the name.
            const bool styleRef = len >= 10 && std::strcmp(n + len - 10, "style-name") == 0;
            const bool masterRef = std::strcmp(n, "style:master-page-name") == 0 || std::strcmp(n, "draw:master-page-name") == 0;
            const bool layoutRef = std::strcmp(n, "style:page-layout-name") == 0;
            // "style:next-style-name" ends in the same suffix, so it is first looked up among the
            // styles and only then among the master pages. On a master page it names the page that
            // follows: "Right" becomes "j2_Right" when the second document has such a master page.
            if ((styleRef && names.contains(value)) || (layoutRef && names.contains(value)))
                a.set_value((prefix + value).toUtf8().constData());
            else if ((masterRef || std::strcmp(n, "style:next-style-name") == 0) && masters.contains(value))
                a.set_value((prefix + value).toUtf8().constData());
        }
    });
}

// The names of the styles a node holds as children (automatic styles, page layouts).
QSet<QString> childNames(const pugi::xml_node& node) {
    // Names are kept without their family, which is enough here: every name in the set gets the
    // same prefix.
    QSet<QString> names;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.attribute("style:name"))
            names.insert(attr(c, "style:name"));
    return names;
}

// A font already declared in the result keeps its declaration, and one of the same name in a later
// document is not copied. A null source node, for a document without font declarations, adds
// nothing.
void mergeFonts(pugi::xml_node into, const pugi::xml_node& from) {
    if (!from)
        return;
    const QSet<QString> have = childNames(into);
    for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling())
        if (!have.contains(attr(c, "style:name")))
            into.append_copy(c);
}

// The package is kept beside the parsed trees because addBody reads pictures from it on demand,
// and write() takes further parts from the first one.
struct Source {
    std::unique_ptr<OdfPackage> package;
    pugi::xml_document content;
    pugi::xml_document styles;
};

// A picture of a joined document, under its new name.
struct Picture {
    // The full path inside the result, for example "Pictures/j2_a.png". It is also the key by
    // which repeated uses of a picture are recognised.
    QString part;
    QByteArray data;
    QString mediaType;
};

// One join, step by step: the documents read, the result started from the first of them,
// every document added under its own prefix ("j1_", "j2_", ...), the package written.
class OdfJoin {
public:
    explicit OdfJoin(const QStringList& documents) : m_documents(documents) {}

    // Reads every document; false with the message naming the first that cannot be joined.
    bool readSources(QString* error);
    // The result as the first document with its body, automatic styles, page layouts and
    // master pages emptied; its named styles and fonts stay.
    void startResult();
    size_t documentCount() const { return m_sources.size(); }
    // Adds document i: its styles renamed apart, its body, its first page in its own page style.
    void addDocument(size_t i);
    // The result's package; false with the writer's message.
    bool write(const QString& path, QString* error) const;

private:
    struct Added {
        QSet<QString> masters;                   // the document's master pages, by old name
        // Handles to the copies inside the result, not to the source's nodes, so later changes to
        // a copy are visible through them.
        QHash<QString, pugi::xml_node> renamed;  // its content automatic styles, by old name
    };

    void addNamedStylesAndFonts(const pugi::xml_node& sRoot, const pugi::xml_node& cRoot);
    void addPageStyles(const pugi::xml_node& sRoot, const QString& prefix, Added& added);
    QSet<QString> addContentAutomaticStyles(const pugi::xml_node& cRoot, const QString& prefix, Added& added);
    pugi::xml_node addBody(const Source& s, size_t i, const QSet<QString>& autoNames, const QString& prefix,
                           const Added& added);
    void startOnItsOwnPage(pugi::xml_node first, const pugi::xml_node& sRoot, size_t i, const QString& prefix,
                           const Added& added);

    // A reference, not a copy: the caller's list must outlive this object.
    const QStringList& m_documents;
    std::vector<std::unique_ptr<Source>> m_sources;
    pugi::xml_document m_content;
    pugi::xml_document m_styles;
    // This handle and the six after it point into m_content or m_styles. They are null until
    // startResult sets them, and appending through a null pugixml handle does nothing.
    pugi::xml_node m_body;
    pugi::xml_node m_automatic;
    pugi::xml_node m_contentFonts;
    pugi::xml_node m_common;
    pugi::xml_node m_stylesAutomatic;
    pugi::xml_node m_masterStyles;
    pugi::xml_node m_stylesFonts;
    // Grows with each document added, so a style brought in by the second document also wins over
    // its namesake in the third.
    QSet<QString> m_commonNames;  // "family/name" of the named styles in the result
    QList<Picture> m_pictures;
};

bool OdfJoin::readSources(QString* error) {
    // The error pointer may be null, so every failure goes through this one check.
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    for (const QString& d : m_documents) {
        auto s = std::make_unique<Source>();
        QString why;
        s->package = OdfPackage::open(d, &why);
        const QString name = QFileInfo(d).fileName();
        if (!s->package)
            return fail(why);
        // A substring test, so that related types such as text templates pass as well as plain
        // text documents.
        if (!s->package->mimeType().contains(QStringLiteral("opendocument.text")))
            return fail(QStringLiteral("Документ \"%1\" не является текстовым документом.").arg(name));
        const std::optional<QByteArray> content = s->package->part(QStringLiteral("content.xml"), &why);
        const std::optional<QByteArray> styles = s->package->part(QStringLiteral("styles.xml"), &why);
        // The order of the tests matters: both parts are known to be present before either
        // optional is dereferenced. The office:text element is required here because startResult
        // and addBody use it without checking again.
        if (!content || !styles || !load(s->content, *content) || !load(s->styles, *styles) ||
            !s->content.document_element().child("office:body").child("office:text"))
            return fail(QStringLiteral("Документ \"%1\" поврежден и не может быть соединен.").arg(name));
        m_sources.push_back(std::move(s));
    }
    return true;
}

void OdfJoin::startResult() {
    // Needs at least one source, which the entry function ensures. The copies are deep, so
    // emptying them below leaves the first source whole for addDocument(0).
    m_content.append_copy(m_sources[0]->content.document_element());
    m_styles.append_copy(m_sources[0]->styles.document_element());
    pugi::xml_node contentRoot = m_content.document_element();
    pugi::xml_node stylesRoot = m_styles.document_element();
    // These sections may be absent from a document. Creating them gives the later steps a real
    // node to append to.
    const auto child = [](pugi::xml_node parent, const char* name) {
        pugi::xml_node n = parent.child(name);
        return n ? n : parent.append_child(name);
    };
    const auto empty = [](pugi::xml_node node) {
        while (node.first_child())
            node.remove_child(node.first_child());
    };
    // The first document's own body is cleared too. It comes back through addDocument(0) under
    // "j1_", so all the documents take the same path.
    m_body = contentRoot.child("office:body").child("office:text");
    empty(m_body);
    m_automatic = child(contentRoot, "office:automatic-styles");
    empty(m_automatic);
    m_contentFonts = child(contentRoot, "office:font-face-decls");
    m_common = child(stylesRoot, "office:styles");
    m_stylesAutomatic = child(stylesRoot, "office:automatic-styles");
    m_masterStyles = child(stylesRoot, "office:master-styles");
    m_stylesFonts = child(stylesRoot, "office:font-face-decls");
    // Page layouts and master pages come back renamed, one set per document.
    empty(m_stylesAutomatic);
    empty(m_masterStyles);
    // Body order: content automatic-styles must come before the body.
    contentRoot.remove_child(m_automatic);
    // Removing the element destroys the node behind m_automatic, so the handle must be taken anew.
    // It was emptied above, so no styles are lost with it.
    m_automatic = contentRoot.insert_child_before("office:automatic-styles", contentRoot.child("office:body"));
    // The family is part of the key because styles of different families may share a name:
    // "paragraph/Standard" and "graphic/Standard" are two entries. A default style has a family
    // but no name, giving "paragraph/", so the first document's defaults win as well.
    for (pugi::xml_node c = m_common.first_child(); c; c = c.next_sibling())
        m_commonNames.insert(attr(c, "style:family") + u'/' + attr(c, "style:name"));
}

void OdfJoin::addDocument(size_t i) {
    const Source& s = *m_sources[i];
    // Counted from one: index 0 gives "j1_".
    const QString prefix = QStringLiteral("j%1_").arg(i + 1);
    const pugi::xml_node sRoot = s.styles.document_element();
    const pugi::xml_node cRoot = s.content.document_element();
    Added added;
    addNamedStylesAndFonts(sRoot, cRoot);
    // Must come before the content's styles and the body, since it fills added.masters, by which
    // both recognise references to master pages. The start page comes last, as it needs the
    // renamed styles and the first copied block.
    addPageStyles(sRoot, prefix, added);
    const QSet<QString> autoNames = addContentAutomaticStyles(cRoot, prefix, added);
    const pugi::xml_node first = addBody(s, i, autoNames, prefix, added);
    startOnItsOwnPage(first, sRoot, i, prefix, added);
}

// Named styles: the first document's win.
void OdfJoin::addNamedStylesAndFonts(const pugi::xml_node& sRoot, const pugi::xml_node& cRoot) {
    for (pugi::xml_node c = sRoot.child("office:styles").first_child(); c; c = c.next_sibling()) {
        const QString key = attr(c, "style:family") + u'/' + attr(c, "style:name");
        // Whitespace and comments between the styles are passed over. For the first document
        // nothing is copied, since startResult has already registered its keys.
        if (c.type() != pugi::node_element || m_commonNames.contains(key))
            continue;
        m_common.append_copy(c);
        m_commonNames.insert(key);
    }
    mergeFonts(m_stylesFonts, sRoot.child("office:font-face-decls"));
    mergeFonts(m_contentFonts, cRoot.child("office:font-face-decls"));
}

// Page layouts, their automatic styles and master pages of the document, renamed.
void OdfJoin::addPageStyles(const pugi::xml_node& sRoot, const QString& prefix, Added& added) {
    // Collected before the copying, so a reference to a style that stands later in the list is
    // recognised too. The automatic styles of styles.xml and content.xml are separate sets: each
    // may have its own "P1", and the two must not be mixed.
    const QSet<QString> stylesAutoNames = childNames(sRoot.child("office:automatic-styles"));
    added.masters = childNames(sRoot.child("office:master-styles"));
    for (pugi::xml_node c = sRoot.child("office:automatic-styles").first_child(); c; c = c.next_sibling()) {
        pugi::xml_node copy = m_stylesAutomatic.append_copy(c);
        if (copy.attribute("style:name"))
            setAttr(copy, "style:name", prefix + attr(c, "style:name"));
        renameReferences(copy, stylesAutoNames, added.masters, prefix);
    }
    // Headers and footers sit inside the master pages and use the automatic styles of styles.xml,
    // hence the same set of names as above.
    for (pugi::xml_node c = sRoot.child("office:master-styles").first_child(); c; c = c.next_sibling()) {
        pugi::xml_node copy = m_masterStyles.append_copy(c);
        if (copy.attribute("style:name"))
            setAttr(copy, "style:name", prefix + attr(c, "style:name"));
        // The display name is what a user sees in a list of page styles, so it gets the prefix too
        // and stays distinct for each document.
        if (copy.attribute("style:display-name"))
            setAttr(copy, "style:display-name", prefix + attr(c, "style:display-name"));
        renameReferences(copy, stylesAutoNames, added.masters, prefix);
    }
}

// Automatic styles of the content, renamed; their old names.
QSet<QString> OdfJoin::addContentAutomaticStyles(const pugi::xml_node& cRoot, const QString& prefix, Added& added) {
    const QSet<QString> autoNames = childNames(cRoot.child("office:automatic-styles"));
    for (pugi::xml_node c = cRoot.child("office:automatic-styles").first_child(); c; c = c.next_sibling()) {
        pugi::xml_node copy = m_automatic.append_copy(c);
        if (copy.attribute("style:name")) {
            setAttr(copy, "style:name", prefix + attr(c, "style:name"));
            // Keyed by the old name, while the copy already carries the new one.
            added.renamed.insert(attr(c, "style:name"), copy);
        }
        // An automatic style may name a master page or another style, so its references are
        // renamed along with it.
        renameReferences(copy, autoNames, added.masters, prefix);
    }
    return autoNames;
}

// The body, with its names and pictures renamed; the first paragraph, heading, table, list or
// section copied (none when the body has none).
pugi::xml_node OdfJoin::addBody(const Source& s, size_t i, const QSet<QString>& autoNames, const QString& prefix,
                                const Added& added) {
    const pugi::xml_node from = s.content.document_element().child("office:body").child("office:text");
    pugi::xml_node first;
    for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
        const QString n = QString::fromUtf8(c.name());
        // Declaration blocks and forms are taken from the first document only, so the result holds
        // a single set of them.
        if (i > 0 && (n.endsWith(QStringLiteral("-decls")) || n == u"office:forms"))
            continue;
        pugi::xml_node copy = m_body.append_copy(c);
        renameReferences(copy, autoNames, added.masters, prefix);
        walk(copy, [&](pugi::xml_node e) {
            // Two documents may both have a "Table1"; they become "j1_Table1" and "j2_Table1".
            for (const char* a : {"draw:name", "table:name"})
                if (e.attribute(a))
                    setAttr(e, a, prefix + attr(e, a));
            if (e.attribute("xlink:href")) {
                const QString href = attr(e, "xlink:href");
                const QString part = href.startsWith(QStringLiteral("./")) ? href.mid(2) : href;
                // Links to web addresses or to parts the package does not hold keep their target.
                if (part.startsWith(QStringLiteral("Pictures/")) && s.package->contains(part)) {
                    // "Pictures/" is nine characters long, so in the second document
                    // "./Pictures/a.png" becomes "Pictures/j2_a.png".
                    const QString to = QStringLiteral("Pictures/") + prefix + part.mid(9);
                    setAttr(e, "xlink:href", to);
                    // A picture shown in several frames of a document is stored once, while each
                    // frame's link is renamed.
                    if (std::none_of(m_pictures.begin(), m_pictures.end(), [&](const Picture& p) { return p.part == to; })) {
                        QString why;
                        const std::optional<QByteArray> data = s.package->part(part, &why);
                        if (data)
                            m_pictures.append({to, *data, QString()});
                    }
                }
            }
        });
        // The source node is tested but the copy is kept, because the caller goes on to change it
        // in the result.
        if (!first && (isName(c, "text:p") || isName(c, "text:h") || isName(c, "table:table") ||
                       isName(c, "text:list") || isName(c, "text:section")))
            first = copy;
    }
    return first;
}

// Each body starts on a page of its own page style: its first paragraph or table (an empty
// paragraph put before it when it begins otherwise) takes a style "JoinStart<n>" that names
// the document's master page.
void OdfJoin::startOnItsOwnPage(pugi::xml_node first, const pugi::xml_node& sRoot, size_t i, const QString& prefix,
                                const Added& added) {
    const QSet<QString>& masters = added.masters;
    QString master = masters.contains(QStringLiteral("Standard")) ? QStringLiteral("Standard")
                                                                   : (masters.isEmpty() ? QString() : *masters.begin());
    const pugi::xml_node firstMaster = sRoot.child("office:master-styles").child("style:master-page");
    // A set has no order, so without "Standard" the master page is the one that stands first in
    // styles.xml rather than whichever the set yields.
    if (!masters.contains(QStringLiteral("Standard")) && firstMaster)
        master = attr(firstMaster, "style:name");
    // Only paragraph and table styles can carry a master page, so a list or section at the start
    // needs a paragraph before it. A body with no such block gets the paragraph at the end of what
    // has been joined so far.
    if (!first || (!isName(first, "text:p") && !isName(first, "text:h") && !isName(first, "table:table"))) {
        pugi::xml_node p = first ? m_body.insert_child_before("text:p", first) : m_body.append_child("text:p");
        first = p;
    }
    const char* styleAttr = isName(first, "table:table") ? "table:style-name" : "text:style-name";
    // Already renamed by addBody if it was an automatic style: "P1" of the second document reads
    // "j2_P1" here. That is why the search below compares the copies' current names and not the
    // hash keys.
    const QString current = attr(first, styleAttr);
    const QString startName = QStringLiteral("JoinStart%1").arg(i + 1);
    pugi::xml_node start;
    const auto own = std::find_if(added.renamed.begin(), added.renamed.end(), [&](const pugi::xml_node& n) {
        return attr(n, "style:name") == current;
    });
    if (own != added.renamed.end()) {
        // A copy is changed rather than the style itself: other paragraphs may share it, and each
        // of them would start a new page if it gained a master page.
        start = m_automatic.append_copy(*own);
        // The document's own choice of page style for its first page stays.
        if (start.attribute("style:master-page-name") && !attr(start, "style:master-page-name").isEmpty())
            master = attr(start, "style:master-page-name").mid(prefix.size());
    } else {
        // Without an automatic style of its own, the block gets a new one whose parent is the
        // named style it used, so its look is inherited.
        start = m_automatic.append_child("style:style");
        start.append_attribute("style:family") = isName(first, "table:table") ? "table" : "paragraph";
        if (!current.isEmpty())
            start.append_attribute("style:parent-style-name") = current.toUtf8().constData();
    }
    // Prefixed names begin with a small "j" and a number, so they cannot equal this one. A source
    // that is itself the result of a join brings its "JoinStart1" in as "j1_JoinStart1".
    setAttr(start, "style:name", startName);
    // The prefix was cut from a master page taken from the style above, so adding it here does not
    // double it: "j2_First" becomes "First" and then "j2_First" again.
    if (!master.isEmpty())
        setAttr(start, "style:master-page-name", prefix + master);
    setAttr(first, styleAttr, startName);
}

bool OdfJoin::write(const QString& path, QString* error) const {
    OdfPackageWriter writer(OdfPackageWriter::mediaTypeFor(QStringLiteral("odt")));
    writer.addPart(QStringLiteral("content.xml"), save(m_content));
    writer.addPart(QStringLiteral("styles.xml"), save(m_styles));
    // Metadata and settings come from the first document alone, and a part it lacks is left out.
    for (const QString& part : {QStringLiteral("meta.xml"), QStringLiteral("settings.xml")})
        if (m_sources[0]->package->contains(part))
            if (std::optional<QByteArray> data = m_sources[0]->package->part(part))
                writer.addPart(part, *data);
    for (const Picture& p : m_pictures) {
        // The suffix is lowercased so that "PNG" and "png" get the same type. Suffixes other than
        // these three are passed on without a type.
        const QString ext = QFileInfo(p.part).suffix().toLower();
        writer.addPart(p.part, p.data, ext == u"png" ? QStringLiteral("image/png")
                                                      : (ext == u"jpg" || ext == u"jpeg") ? QStringLiteral("image/jpeg")
                                                                                         : QString());
    }
    QString why;
    if (!writer.write(path, &why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

}  // namespace

bool СоединитьДокументыODF(const QStringList& документы, const QString& путь, QString* error) {
    // Checked here because startResult takes the first source without looking whether there is
    // one.
    if (документы.isEmpty()) {
        if (error)
            *error = QStringLiteral("Не выбрано ни одного документа для соединения.");
        return false;
    }
    OdfJoin join(документы);
    if (!join.readSources(error))
        return false;
    join.startResult();
    // Index order is the order of the bodies in the result. Nothing goes to the target path until
    // every document has been added.
    for (size_t i = 0; i < join.documentCount(); ++i)
        join.addDocument(i);
    return join.write(путь, error);
}
