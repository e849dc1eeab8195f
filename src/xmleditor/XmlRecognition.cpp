/*
 * Decides what kind of registry document an XML file holds and which version number it carries,
 * going by element names with any namespace prefix dropped. The functions taking a path read the
 * whole file into a pugixml document that lives only for the call, then hand it to the counterpart
 * that works on a parsed node. Failure to open or parse isn't reported separately: the kind falls
 * back to Прочий and the version to the caller's `версияВСиле`. No state is kept between calls.
 */
#include <QFile>

#include <cstring>

#include "xmleditor/XmlRecognition.h"

namespace РаспознаваниеXML {

namespace {

// The result points into `name` itself, so it lives only as long as that string: "ns:MP" gives
// "MP".
const char* localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool named(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(localName(node.name()), name) == 0;
}

// The first element of the document (in document order) with the local name; null when none.
pugi::xml_node firstNamed(const pugi::xml_node& документ, const char* name) {
    return документ.find_node([name](const pugi::xml_node& node) { return named(node, name); });
}

bool load(pugi::xml_document& document, const QString& path) {
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return Разобрать(document, file.readAll());
}

}  // namespace

bool Разобрать(pugi::xml_document& документ, const QByteArray& байты) {
    // The default parse neither reads a DTD nor expands an entity it does not know.
    return документ.load_buffer(байты.constData(), size_t(байты.size())).status == pugi::status_ok &&
           документ.document_element();
}

qint16 ВидДокумента(const pugi::xml_node& документ) {
    // One walk over the elements (an extract of megabytes has hundreds of thousands), noting the
    // names that decide the kind; the first kind in this order wins.
    enum : unsigned { Statement = 1, Schema = 2, Forming = 4, Request = 8, Plan = 16 };
    struct Walker final : pugi::xml_tree_walker {
        unsigned seen = 0;
        // Returning false ends the whole traversal, so nodes that aren't elements must return true
        // to let the walk go on.
        bool for_each(pugi::xml_node& node) override {
            if (node.type() != pugi::node_element)
                return true;
            const char* name = localName(node.name());
            if (std::strcmp(name, "StatementGKN") == 0)
                seen |= Statement;
            else if (std::strcmp(name, "SchemaParcels") == 0)
                seen |= Schema;
            else if (std::strcmp(name, "FormingMethod") == 0)
                seen |= Forming;
            else if (std::strcmp(name, "Requests_GZK_Realty") == 0)
                seen |= Request;
            else if (std::strcmp(name, "STD_MP") == 0 || std::strcmp(name, "MP") == 0)
                seen |= Plan;
            return !(seen & Statement);  // nothing outranks it
        }
    } walker;
    // Below the node given, as the kind was always sought.
    pugi::xml_node(документ).traverse(walker);
    if (walker.seen & Statement)
        return Заявление;
    // FormingMethod counts only beside SchemaParcels; alone it leaves the kind at Прочий. With
    // both, `seen` is 2 | 4 = 6.
    if (walker.seen & Schema)
        return walker.seen & Forming ? СхемаКПТСОбразованием : СхемаКПТ;
    if (walker.seen & Request)
        return ЗапросСтарый;
    if (walker.seen & Plan)
        return МежевойПлан;
    return Прочий;
}

qint16 ПроверитьВидXML(const QString& spathF) {
    pugi::xml_document document;
    if (!load(document, spathF))
        return Прочий;
    return ВидДокумента(document);
}

bool РазбираетсяКакXML(const QString& путь) {
    pugi::xml_document document;
    return load(document, путь);
}

// For a schema the result is a kind constant, not a number read from the file.
int ВерсияДокумента(const pugi::xml_node& документ, int версияВСиле) {
    pugi::xml_node root = документ;
    if (документ.type() == pugi::node_document)
        root = документ.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    // Only the root is tested here, whereas ВидДокумента accepts SchemaParcels at any depth below
    // its node.
    if (named(root, "SchemaParcels"))
        return firstNamed(документ, "FormingMethod") ? СхемаКПТСОбразованием : СхемаКПТ;
    // An eDocument anywhere below wins over an MP that stands earlier; if it has no Version, MP
    // isn't tried.
    pugi::xml_node element = firstNamed(документ, "eDocument");
    if (!element)
        element = firstNamed(документ, "MP");
    if (!element)
        return версияВСиле;
    pugi::xml_attribute version;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        if (std::strcmp(a.name(), "Version") == 0) {
            version = a;
            break;
        }
    if (!version)
        return версияВСиле;
    bool ok = false;
    // " 5 " gives 5 and "03" gives 3, while "1.0" or an empty value fails to convert and yields
    // `версияВСиле`.
    const int number = QString::fromUtf8(version.value()).trimmed().toInt(&ok);
    return ok ? number : версияВСиле;
}

int ПроверитьВерсиюXML(const QString& spathF, int версияВСиле) {
    pugi::xml_document document;
    if (!load(document, spathF))
        return версияВСиле;
    return ВерсияДокумента(document, версияВСиле);
}

}  // namespace РаспознаваниеXML
