/*
 * Converts an address between the apostrophe-separated record and the address XML, in either
 * direction. Both directions walk one table of element names whose index is the item's position in
 * the record. Towards XML, a parsed template is filled in and pruned; towards the record, each
 * element is looked up by local name and reduced to one string. РазобратьАдресXML picks the
 * direction and replaces the caller's text.
 */
#include <QStringList>

#include <array>

#include "app/AddressRecord.h"

#include "app/TextHelpers.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

// The index is the item number in stored records, so reordering this table would misread them. The
// order of elements in the XML comes from the template instead and differs from this one.
constexpr std::array<const char*, ЧислоЭлементовЗаписиАдреса> элементы = {
    "KLADR", "OKATO", "PostalCode", "Region",    "District",      "City",          "Locality", "Street",
    "Level1", "Level2", "Apartment", "Level3", "UrbanDistrict", "SovietVillage", "Note",     "Other",
};

constexpr int позицияРегиона = 3;

// "98!Name" loses its first three characters and gives "Name". Other text goes to the callback as
// a code, and without a callback the region is empty.
QString регионИзXML(const QString& текст, const НазваниеРегиона& названиеРегиона) {
    if (текст == u"99") return {};
    if (текст.size() > 2 && текст[2] == u'!') return текст.mid(3);
    return названиеРегиона ? названиеРегиона(текст) : QString();
}

// Filling the template in place keeps its element order whatever the order of the items. OKTMO has
// no item in the record, so it stays as the empty element of the template.
QString вXML(const QString& запись) {
    pugi::xml_document документ;
    документ.load_string(ШаблонXMLАдреса, xmlParseOptions());
    pugi::xml_node адрес = документ.document_element();
    const QStringList пункты = запись.split(u'\'');
    for (int i = 0; i < ЧислоЭлементовЗаписиАдреса; ++i) {
        pugi::xml_node элемент = адрес.child(элементы[i]);
        // A record with fewer than 16 items is read as if the rest were empty.
        const QString пункт = i < пункты.size() ? пункты[i] : QString();
        // A blank item is no more an address part than an empty one.
        if (ОбрезатьПробелы(пункт).isEmpty()) {
            адрес.remove_child(элемент);
            continue;
        }
        // The template decides the form: an element without attributes takes plain text, the
        // others take a name or value and a type.
        if (!элемент.first_attribute()) {
            setNodeText(элемент, i == позицияРегиона ? QStringLiteral("98!") + пункт : пункт);
            continue;
        }
        // "Ленина ул" gives the value "Ленина" and the type "ул". An item without a blank, such as
        // "12", gets an empty type, which replaces the template's default such as "д".
        QString значение = пункт, тип;
        if (const qsizetype пробел = пункт.lastIndexOf(u' '); пробел >= 0) {
            тип = ОбрезатьПробелы(пункт.mid(пробел + 1));
            значение = ОбрезатьПробелы(пункт.left(пробел));
        }
        for (const char* имя : {"Value", "Name"})
            if (pugi::xml_attribute a = элемент.attribute(имя)) a.set_value(toXml(значение).c_str());
        if (pugi::xml_attribute a = элемент.attribute("Type")) a.set_value(toXml(тип).c_str());
    }
    return serializeXml(адрес);
}

QString вЗапись(const QString& xml, const НазваниеРегиона& названиеРегиона) {
    // The parser takes names as written, so a fragment that uses a prefix it does not
    // declare (such as "adrInp2") reads as it stands.
    XmlDocument документ;
    документ.loadText(xml);
    QStringList пункты;
    for (int i = 0; i < ЧислоЭлементовЗаписиАдреса; ++i) {
        const QString имя = QString::fromLatin1(элементы[i]);
        // Text that did not load gives a null node for each name, so the loop still produces 16
        // empty items.
        const pugi::xml_node элемент =
            документ.isLoaded() ? firstElementByLocalName(документ.dom(), имя) : pugi::xml_node();
        QString пункт;
        // A missing element still adds an empty item, because later items are recognised by
        // position alone.
        if (!элемент) {
        } else if (!hasOrdinaryAttributes(элемент)) {
            пункт = nodeText(элемент);
            if (i == позицияРегиона) пункт = регионИзXML(пункт, названиеРегиона);
        } else {
            // Name is read second and so wins over Value when an element has both.
            if (hasAttribute(элемент, "Value")) пункт = attributeText(элемент, "Value");
            if (hasAttribute(элемент, "Name")) пункт = attributeText(элемент, "Name");
            if (hasAttribute(элемент, "Type"))
                пункт = ОбрезатьПробелы(пункт + u' ' + attributeText(элемент, "Type"));
        }
        пункты << пункт;
    }
    return пункты.join(u'\'');
}

}  // namespace

const char* const ШаблонXMLАдреса =
    "<Address><OKATO/><KLADR/><OKTMO/><PostalCode/><Region/>"
    "<District Name=\"\" Type=\"\"/><City Name=\"\" Type=\"\"/><UrbanDistrict Name=\"\" Type=\"\"/>"
    "<SovietVillage Name=\"\" Type=\"\"/><Locality Name=\"\" Type=\"\"/><Street Name=\"\" Type=\"\"/>"
    "<Level1 Type=\"д\" Value=\"\"/><Level2 Type=\"корп\" Value=\"\"/><Level3 Type=\"строен\" Value=\"\"/>"
    "<Apartment Type=\"кв\" Value=\"\"/><Other/><Note/></Address>";

QString ЭлементЗаписиАдреса(int i) {
    return i >= 0 && i < ЧислоЭлементовЗаписиАдреса ? QString::fromLatin1(элементы[i]) : QString();
}

void РазобратьАдресXML(QString& текст, bool вXMLАдреса, const НазваниеРегиона& названиеРегиона) {
    if (ОбрезатьПробелы(текст).isEmpty() || ОбрезатьПробелы(QString(текст).remove(u'\'')).isEmpty()) return;
    текст = вXMLАдреса ? вXML(текст) : вЗапись(текст, названиеРегиона);
}
