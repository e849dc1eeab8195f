/*
 * Turns address XML into one text of sixteen items that are told apart by position alone. The text
 * is cleaned, parsed and checked for its root, and each step can end the work with an empty
 * result. Then a fixed table of names drives one search of the tree per item.
 */
#include <QStringList>

#include <pugixml.hpp>

#include "app/LocationRecord.h"

#include "app/TextHelpers.h"
#include "xml/XmlDocument.h"

namespace {

QString текстУзла(const pugi::xml_node& node) { return QString::fromUtf8(node.text().get()); }

pugi::xml_node первый(const pugi::xml_node& root, const char* name) {
    if (std::strcmp(root.name(), name) == 0)
        return root;
    // find_node visits descendants only, so the root had to be tested above.
    return root.find_node([name](const pugi::xml_node& node) { return std::strcmp(node.name(), name) == 0; });
}

}  // namespace

QString ЗаписьАдресаИзXML(const QString& текст, const НазваниеРегиона& названиеРегиона) {
    const QString чистый = ОчиститьТекстЯчейки(QString(текст), true);
    if (чистый.isEmpty())
        return {};
    XmlDocument документ;
    if (!документ.loadText(чистый))
        return {};
    const pugi::xml_node root = документ.documentElement();
    if (!root || std::strcmp(root.name(), "Location") != 0)
        return {};
    static const char* const имена[16] = {"Code_KLADR", "Code_OKATO", "Postal_Code", "Region",
                                          "District",   "City",       "Locality",    "Street",
                                          "Level1",     "Level2",     "Apartment",   "Level3",
                                          "Urban_District", "Soviet_Village", "Note", "Other"};
    QStringList items;
    for (const char* имя : имена) {
        const pugi::xml_node node = первый(root, имя);
        QString item;
        if (!node) {
        } else if (std::strcmp(имя, "Region") == 0) {
            item = названиеРегиона ? названиеРегиона(текстУзла(node).trimmed()) : QString();
        } else if (node.first_attribute()) {
            // Any attribute selects this branch: the element's own text is then ignored, even if
            // none of these three is present.
            QStringList parts;
            for (const char* attribute : {"Name", "Value", "Type"})
                if (const pugi::xml_attribute a = node.attribute(attribute))
                    parts << QString::fromUtf8(a.value());
            item = parts.join(u' ');
        } else {
            item = текстУзла(node);
        }
        // Added even when the element is absent, so later items keep their places: without
        // District, City is still sixth.
        items << item.trimmed();
    }
    return items.join(u'\'');
}
