#include "print/DocumentJoin.h"

#include "platform/OdfPackage.h"
#include "print/OdfXml.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using odf_xml::isName;
using odf_xml::load;
using odf_xml::save;

QString attr(const pugi::xml_node& n, const char* name) { return QString::fromUtf8(n.attribute(name).value()); }

void setAttr(pugi::xml_node n, const char* name, const QString& value) {
    if (!n.attribute(name))
        n.append_attribute(name);
    n.attribute(name).set_value(value.toUtf8().constData());
}

// Every element under a node, itself included.
void walk(pugi::xml_node node, const std::function<void(pugi::xml_node)>& visit) {
    if (node.type() == pugi::node_element)
        visit(node);
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        walk(c, visit);
}

// Renames the references to the styles of `names` under the node, and its page-style references.
void renameReferences(pugi::xml_node node, const QSet<QString>& names, const QSet<QString>& masters,
                      const QString& prefix) {
    walk(node, [&](pugi::xml_node e) {
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const char* n = a.name();
            const size_t len = std::strlen(n);
            const QString value = QString::fromUtf8(a.value());
            const bool styleRef = len >= 10 && std::strcmp(n + len - 10, "style-name") == 0;
            const bool masterRef = std::strcmp(n, "style:master-page-name") == 0 || std::strcmp(n, "draw:master-page-name") == 0;
            const bool layoutRef = std::strcmp(n, "style:page-layout-name") == 0;
            if ((styleRef && names.contains(value)) || (layoutRef && names.contains(value)))
                a.set_value((prefix + value).toUtf8().constData());
            else if ((masterRef || std::strcmp(n, "style:next-style-name") == 0) && masters.contains(value))
                a.set_value((prefix + value).toUtf8().constData());
        }
    });
}

// The names of the styles a node holds as children (automatic styles, page layouts).
QSet<QString> childNames(const pugi::xml_node& node) {
    QSet<QString> names;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.attribute("style:name"))
            names.insert(attr(c, "style:name"));
    return names;
}

void mergeFonts(pugi::xml_node into, const pugi::xml_node& from) {
    if (!from)
        return;
    const QSet<QString> have = childNames(into);
    for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling())
        if (!have.contains(attr(c, "style:name")))
            into.append_copy(c);
}

struct Source {
    std::unique_ptr<OdfPackage> package;
    pugi::xml_document content;
    pugi::xml_document styles;
};

}  // namespace

bool СоединитьДокументыODF(const QStringList& документы, const QString& путь, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (документы.isEmpty())
        return fail(QStringLiteral("Не выбрано ни одного документа для соединения."));
    std::vector<std::unique_ptr<Source>> sources;
    for (const QString& d : документы) {
        auto s = std::make_unique<Source>();
        QString why;
        s->package = OdfPackage::open(d, &why);
        const QString name = QFileInfo(d).fileName();
        if (!s->package)
            return fail(why);
        if (!s->package->mimeType().contains(QStringLiteral("opendocument.text")))
            return fail(QStringLiteral("Документ \"%1\" не является текстовым документом.").arg(name));
        const std::optional<QByteArray> content = s->package->part(QStringLiteral("content.xml"), &why);
        const std::optional<QByteArray> styles = s->package->part(QStringLiteral("styles.xml"), &why);
        if (!content || !styles || !load(s->content, *content) || !load(s->styles, *styles) ||
            !s->content.document_element().child("office:body").child("office:text"))
            return fail(QStringLiteral("Документ \"%1\" поврежден и не может быть соединен.").arg(name));
        sources.push_back(std::move(s));
    }

    // The result starts as the first document with its body and automatic styles emptied.
    pugi::xml_document content;
    content.append_copy(sources[0]->content.document_element());
    pugi::xml_document styles;
    styles.append_copy(sources[0]->styles.document_element());
    pugi::xml_node contentRoot = content.document_element();
    pugi::xml_node stylesRoot = styles.document_element();
    const auto child = [](pugi::xml_node parent, const char* name) {
        pugi::xml_node n = parent.child(name);
        return n ? n : parent.append_child(name);
    };
    pugi::xml_node body = contentRoot.child("office:body").child("office:text");
    while (body.first_child())
        body.remove_child(body.first_child());
    pugi::xml_node automatic = child(contentRoot, "office:automatic-styles");
    while (automatic.first_child())
        automatic.remove_child(automatic.first_child());
    pugi::xml_node contentFonts = child(contentRoot, "office:font-face-decls");
    pugi::xml_node common = child(stylesRoot, "office:styles");
    pugi::xml_node stylesAutomatic = child(stylesRoot, "office:automatic-styles");
    pugi::xml_node masterStyles = child(stylesRoot, "office:master-styles");
    pugi::xml_node stylesFonts = child(stylesRoot, "office:font-face-decls");
    // Page layouts and master pages come back renamed, one set per document.
    while (stylesAutomatic.first_child())
        stylesAutomatic.remove_child(stylesAutomatic.first_child());
    while (masterStyles.first_child())
        masterStyles.remove_child(masterStyles.first_child());
    // Body order: content automatic-styles must come before the body.
    contentRoot.remove_child(automatic);
    automatic = contentRoot.insert_child_before("office:automatic-styles", contentRoot.child("office:body"));
    QSet<QString> commonNames;
    for (pugi::xml_node c = common.first_child(); c; c = c.next_sibling())
        commonNames.insert(attr(c, "style:family") + u'/' + attr(c, "style:name"));

    struct Picture {
        QString part;
        QByteArray data;
        QString mediaType;
    };
    QList<Picture> pictures;
    for (size_t i = 0; i < sources.size(); ++i) {
        Source& s = *sources[i];
        const QString prefix = QStringLiteral("j%1_").arg(i + 1);
        pugi::xml_node sRoot = s.styles.document_element();
        pugi::xml_node cRoot = s.content.document_element();
        const QString name = QFileInfo(документы[static_cast<int>(i)]).fileName();

        // Named styles: the first document's win.
        for (pugi::xml_node c = sRoot.child("office:styles").first_child(); c; c = c.next_sibling()) {
            const QString key = attr(c, "style:family") + u'/' + attr(c, "style:name");
            if (c.type() != pugi::node_element || commonNames.contains(key))
                continue;
            common.append_copy(c);
            commonNames.insert(key);
        }
        mergeFonts(stylesFonts, sRoot.child("office:font-face-decls"));
        mergeFonts(contentFonts, cRoot.child("office:font-face-decls"));

        // Page layouts, their automatic styles and master pages of this document, renamed.
        const QSet<QString> stylesAutoNames = childNames(sRoot.child("office:automatic-styles"));
        const QSet<QString> masters = childNames(sRoot.child("office:master-styles"));
        for (pugi::xml_node c = sRoot.child("office:automatic-styles").first_child(); c; c = c.next_sibling()) {
            pugi::xml_node copy = stylesAutomatic.append_copy(c);
            if (copy.attribute("style:name"))
                setAttr(copy, "style:name", prefix + attr(c, "style:name"));
            renameReferences(copy, stylesAutoNames, masters, prefix);
        }
        for (pugi::xml_node c = sRoot.child("office:master-styles").first_child(); c; c = c.next_sibling()) {
            pugi::xml_node copy = masterStyles.append_copy(c);
            if (copy.attribute("style:name"))
                setAttr(copy, "style:name", prefix + attr(c, "style:name"));
            if (copy.attribute("style:display-name"))
                setAttr(copy, "style:display-name", prefix + attr(c, "style:display-name"));
            renameReferences(copy, stylesAutoNames, masters, prefix);
        }

        // Automatic styles of the content, renamed.
        const QSet<QString> autoNames = childNames(cRoot.child("office:automatic-styles"));
        QHash<QString, pugi::xml_node> renamed;
        for (pugi::xml_node c = cRoot.child("office:automatic-styles").first_child(); c; c = c.next_sibling()) {
            pugi::xml_node copy = automatic.append_copy(c);
            if (copy.attribute("style:name")) {
                setAttr(copy, "style:name", prefix + attr(c, "style:name"));
                renamed.insert(attr(c, "style:name"), copy);
            }
            renameReferences(copy, autoNames, masters, prefix);
        }

        // The body, with its names and pictures renamed.
        pugi::xml_node from = cRoot.child("office:body").child("office:text");
        pugi::xml_node first;
        for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
            const QString n = QString::fromUtf8(c.name());
            if (i > 0 && (n.endsWith(QStringLiteral("-decls")) || n == u"office:forms"))
                continue;
            pugi::xml_node copy = body.append_copy(c);
            renameReferences(copy, autoNames, masters, prefix);
            walk(copy, [&](pugi::xml_node e) {
                for (const char* a : {"draw:name", "table:name"})
                    if (e.attribute(a))
                        setAttr(e, a, prefix + attr(e, a));
                if (e.attribute("xlink:href")) {
                    const QString href = attr(e, "xlink:href");
                    const QString part = href.startsWith(QStringLiteral("./")) ? href.mid(2) : href;
                    if (part.startsWith(QStringLiteral("Pictures/")) && s.package->contains(part)) {
                        const QString to = QStringLiteral("Pictures/") + prefix + part.mid(9);
                        setAttr(e, "xlink:href", to);
                        if (std::none_of(pictures.begin(), pictures.end(), [&](const Picture& p) { return p.part == to; })) {
                            QString why;
                            const std::optional<QByteArray> data = s.package->part(part, &why);
                            if (data)
                                pictures.append({to, *data, QString()});
                        }
                    }
                }
            });
            if (!first && (isName(c, "text:p") || isName(c, "text:h") || isName(c, "table:table") ||
                           isName(c, "text:list") || isName(c, "text:section")))
                first = copy;
        }

        // Each body starts on a page of its own page style.
        QString master = masters.contains(QStringLiteral("Standard")) ? QStringLiteral("Standard")
                                                                       : (masters.isEmpty() ? QString() : *masters.begin());
        pugi::xml_node firstMaster = sRoot.child("office:master-styles").child("style:master-page");
        if (!masters.contains(QStringLiteral("Standard")) && firstMaster)
            master = attr(firstMaster, "style:name");
        if (!first || (!isName(first, "text:p") && !isName(first, "text:h") && !isName(first, "table:table"))) {
            pugi::xml_node p = first ? body.insert_child_before("text:p", first) : body.append_child("text:p");
            first = p;
        }
        const char* styleAttr = isName(first, "table:table") ? "table:style-name" : "text:style-name";
        const QString current = attr(first, styleAttr);
        const QString startName = QStringLiteral("JoinStart%1").arg(i + 1);
        pugi::xml_node start;
        const auto own = std::find_if(renamed.begin(), renamed.end(), [&](const pugi::xml_node& n) {
            return attr(n, "style:name") == current;
        });
        if (own != renamed.end()) {
            start = automatic.append_copy(*own);
            // The document's own choice of page style for its first page stays.
            if (start.attribute("style:master-page-name") && !attr(start, "style:master-page-name").isEmpty())
                master = attr(start, "style:master-page-name").mid(prefix.size());
        } else {
            start = automatic.append_child("style:style");
            start.append_attribute("style:family") = isName(first, "table:table") ? "table" : "paragraph";
            if (!current.isEmpty())
                start.append_attribute("style:parent-style-name") = current.toUtf8().constData();
        }
        setAttr(start, "style:name", startName);
        if (!master.isEmpty())
            setAttr(start, "style:master-page-name", prefix + master);
        setAttr(first, styleAttr, startName);
        (void)name;
    }

    OdfPackageWriter writer(OdfPackageWriter::mediaTypeFor(QStringLiteral("odt")));
    writer.addPart(QStringLiteral("content.xml"), save(content));
    writer.addPart(QStringLiteral("styles.xml"), save(styles));
    for (const QString& part : {QStringLiteral("meta.xml"), QStringLiteral("settings.xml")})
        if (sources[0]->package->contains(part))
            if (std::optional<QByteArray> data = sources[0]->package->part(part))
                writer.addPart(part, *data);
    for (const Picture& p : pictures) {
        const QString ext = QFileInfo(p.part).suffix().toLower();
        writer.addPart(p.part, p.data, ext == u"png" ? QStringLiteral("image/png")
                                                      : (ext == u"jpg" || ext == u"jpeg") ? QStringLiteral("image/jpeg")
                                                                                         : QString());
    }
    QString why;
    if (!writer.write(путь, &why))
        return fail(why);
    return true;
}
