/*
 * Gathers two lookups from schema files read as plain XML: the texts of enumeration values by type
 * and code, and the prefixes of namespaces. Loading a folder passes its files one by one to
 * ПрочитатьФайл, which appends to what earlier files left. So the loading has to come before the
 * lookups, and its order decides which prefix a namespace keeps. A lookup of a code also changes
 * state, since it moves m_lastHit.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include "tools/SchemaDictionaries.h"

#include "xml/XmlDocument.h"

namespace {

// Nested elements are read recursively and each level trims its own result, so blanks at the edges
// of a nested element are lost.
QString textOf(const pugi::xml_node& node) {
    QString out;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += QString::fromUtf8(child.value());
        else if (child.type() == pugi::node_element)
            out += textOf(child);
    }
    return out.trimmed();
}

QStringList schemaFiles(const QString& folder) {
    QStringList out;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        if (f.suffix().toUpper() == u"XSD")
            out << f.absoluteFilePath();
    return out;
}

}  // namespace

// The subfolders go first, one level deep, so a prefix they declare for a namespace wins over one
// from the folder's own files.
void СправочникиСхемы::ЗагрузитьПапку(const QString& folder) {
    const QFileInfoList subfolders = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& sub : subfolders)
        for (const QString& file : schemaFiles(sub.absoluteFilePath()))
            ПрочитатьФайл(file);
    for (const QString& file : schemaFiles(folder))
        ПрочитатьФайл(file);
}

bool СправочникиСхемы::ПрочитатьФайл(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    pugi::xml_document doc;
    // These tests come before the first append: a malformed or too deeply nested file leaves the
    // lists as they were.
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())) || !ВложенностьДопустима(doc))
        return false;
    // Only this file is passed over when it holds no schema element.
    const pugi::xpath_node schema = doc.select_node("//xs:schema");
    if (!schema)
        return true;
    for (const pugi::xml_attribute& a : schema.node().attributes()) {
        const QString name = QString::fromUtf8(a.name());
        if (name.left(5).toLower() != u"xmlns")
            continue;
        const QString uri = QString::fromUtf8(a.value());
        if (!ПространствоИзвестно(uri)) {
            // "xmlns:p5" gives "p5", as six characters are cut; a bare "xmlns" gives an empty
            // prefix but still makes the namespace known.
            m_prefixes << name.mid(6);
            m_uris << uri;
        }
    }
    for (const pugi::xml_node& type : schema.node().children("xs:simpleType")) {
        const QString typeName = QString::fromUtf8(type.attribute("name").value());
        for (const pugi::xml_node& restriction : type.children("xs:restriction"))
            for (const pugi::xml_node& e : restriction.children("xs:enumeration")) {
                const QString code = QString::fromUtf8(e.attribute("value").value());
                const pugi::xml_node doc = e.child("xs:annotation").child("xs:documentation");
                // The three lists grow together, so one index stands for one value in all of them.
                m_types << typeName;
                m_codes << code;
                m_texts << (doc ? textOf(doc) : code);
            }
    }
    return true;
}

QString СправочникиСхемы::ПолучитьКоммент(const QString& kod, const QString& Spr) {
    const int n = int(m_codes.size());
    if (n == 0)
        return {};
    // With five values and the last hit at 3 the order is 3, 4, 0, 1, 2. When Spr is empty and
    // several types share the code, the first match in that order wins.
    const int start = (m_lastHit >= 0 && m_lastHit < n) ? m_lastHit : 0;
    for (int step = 0; step < n; ++step) {
        const int i = (start + step) % n;
        if (m_codes[i] == kod && (Spr.isEmpty() || m_types[i] == Spr)) {
            m_lastHit = i;
            return m_texts[i];
        }
    }
    return {};
}

QString СправочникиСхемы::ПрефиксПространства(const QString& uri) const {
    const qsizetype i = m_uris.indexOf(uri);
    if (i < 0 || m_prefixes[i] == u"xs")
        return {};
    return m_prefixes[i];
}

bool СправочникиСхемы::ПространствоИзвестно(const QString& uri) const { return m_uris.contains(uri); }
