/*
 * Reads the children of an address element once into name and value pairs, then builds two results
 * from those pairs: a line for display and a record with fixed places. ЧастиАдресаВыписки has to
 * run first, and its vector is passed to the other two functions, which only read it. They share
 * no other state, so either result can be built without the other.
 */
#include <QStringList>

#include "extractimport/generations/ExtractAddress.h"

#include "app/AddressRecord.h"
#include "extractimport/generations/AreaTexts.h"
#include "xml/XmlNodes.h"

namespace {

bool однаИз(const QString& имя, std::initializer_list<const char16_t*> имена) {
    for (const char16_t* и : имена)
        if (имя == QStringView(и))
            return true;
    return false;
}

}  // namespace

ЧастиАдреса ЧастиАдресаВыписки(const pugi::xml_node& адрес, std::initializer_list<const char16_t*> текстовые) {
    ЧастиАдреса части;
    for (pugi::xml_node c = адрес.first_child(); c; c = c.next_sibling()) {
        std::pair<QString, QString> пара;
        const QString имя = c.type() == pugi::node_element ? localName(c) : QString();
        auto сТипом = [&](const char* атрибут) {
            // The name is stored before the attributes are checked, so a street without a Type
            // stays in the list with an empty value. Name "Ленина" with Type "ул" gives "Ленина
            // ул".
            пара.first = имя;
            if (hasAttribute(c, атрибут) && hasAttribute(c, "Type"))
                пара.second = attributeText(c, атрибут) + u' ' + attributeText(c, "Type");
        };
        // The caller's text names are tested first, so a name listed there gives its plain text
        // even if a rule below also covers it.
        if (!имя.isEmpty() && однаИз(имя, текстовые))
            пара = {имя, nodeText(c)};
        else if (имя == u"Region")
            пара = {имя, ТекстКлассификатора(nodeText(c), QStringLiteral("dRegionsRF"))};
        else if (однаИз(имя, {u"District", u"City", u"Urban_District", u"UrbanDistrict", u"Soviet_Village",
                              u"SovietVillage", u"Locality", u"Street"}))
            сТипом("Name");
        else if (однаИз(имя, {u"Level1", u"Level2", u"Level3", u"Apartment"}))
            сТипом("Value");
        части.push_back(пара);
    }
    return части;
}

QString ТекстАдресаВыписки(const ЧастиАдреса& части, std::initializer_list<const char16_t*> скрытые) {
    QStringList видимые;
    for (const auto& [имя, значение] : части)
        if (!значение.isEmpty() && !однаИз(имя, скрытые))
            видимые << значение;
    return видимые.join(u',');
}

QString ЗаписьАдресаВыписки(const ЧастиАдреса& части, const std::array<const char16_t*, 16>& порядок, int версия) {
    QStringList запись;
    for (const char16_t* имя : порядок) {
        QString значение;
        for (const auto& пара : части)
            if (пара.first == QStringView(имя)) {
                значение = пара.second;
                // The first pair of a name decides, even if its value is empty; a later one with
                // the same name is not consulted.
                break;
            }
        // A name that was not found still adds an empty item, which keeps the later items in their
        // places.
        запись << значение;
    }
    QString текст = запись.join(u'\'');
    if (версия >= 5)
        РазобратьАдресXML(текст, true);
    return текст;
}
