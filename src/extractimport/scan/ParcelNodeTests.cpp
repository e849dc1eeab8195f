/*
 * Answers yes or no questions about a parcel node by walking its direct children, and for contours
 * a few fixed levels below. The geometry tests differ in the spellings and places they accept, so
 * they are not interchangeable. They share one exact comparison of local names.
 */
#include <initializer_list>

#include "extractimport/scan/ParcelNodeTests.h"

#include "xml/XmlNodes.h"

namespace {

// Text, comments and null nodes fail the type test, so callers may pass siblings unfiltered.
bool имяИз(const pugi::xml_node& узел, std::initializer_list<const char16_t*> имена) {
    if (узел.type() != pugi::node_element)
        return false;
    const QString имя = localName(узел);
    for (const char16_t* n : имена)
        if (имя == QStringView(n))
            return true;
    return false;
}

// A contour list: some contour has a geometry child of one of the three spellings.
bool естьКонтурСГеометрией(const pugi::xml_node& контуры) {
    // The contour's own name is not checked; only its children are.
    for (pugi::xml_node контур = контуры.first_child(); контур; контур = контур.next_sibling())
        for (pugi::xml_node c = контур.first_child(); c; c = c.next_sibling())
            if (имяИз(c, {u"Entity_Spatial", u"EntitySpatial", u"entity_spatial"}))
                return true;
    return false;
}

}  // namespace

bool ЕстьКоординаты(const pugi::xml_node& узел) {
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling())
        if (имяИз(c, {u"Entity_Spatial", u"EntitySpatial"}))
            return true;
    return false;
}

bool ЕстьГеометрия(const pugi::xml_node& узел) {
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling()) {
        if (имяИз(c, {u"Entity_Spatial", u"EntitySpatial"}))
            return true;
        if (имяИз(c, {u"Contours"}) && естьКонтурСГеометрией(c))
            return true;
        if (имяИз(c, {u"contours_location"})) {
            pugi::xml_node первый = c.first_child();
            // Skips text and comments, so that formatted and compact XML pick the same first
            // element.
            while (первый && первый.type() != pugi::node_element)
                первый = первый.next_sibling();
            if (первый && естьКонтурСГеометрией(первый))
                return true;
        }
    }
    return false;
}

bool ЕстьEntitySpatial(const pugi::xml_node& узел) {
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling())
        if (имяИз(c, {u"EntitySpatial"}))
            return true;
    return false;
}

bool ЭтоДочерний(const pugi::xml_node& родитель, const pugi::xml_node& узел) {
    // Two null nodes compare equal in pugixml, so without the null tests a pair of them would
    // count as parent and child.
    return родитель && узел && узел.parent() == родитель;
}

bool ЭтоЕЗП(const pugi::xml_node& участок) {
    if (!участок)
        return false;
    // The full attribute name is compared here, prefix included. The first "Name" attribute
    // decides alone: with the value "01" the answer is false even if a child "Name" holds "02".
    for (pugi::xml_attribute a = участок.first_attribute(); a; a = a.next_attribute())
        if (QStringView(fromXml(a.name())) == u"Name")
            return fromXml(a.value()) == u"02";
    for (pugi::xml_node c = участок.first_child(); c; c = c.next_sibling())
        if (имяИз(c, {u"Name"}))
            return nodeText(c) == u"02";
    return false;
}
