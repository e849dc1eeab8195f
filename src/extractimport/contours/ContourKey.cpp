/*
 * Builds a contour's key from the parcel's number and the contour's own number in parentheses:
 * "77:1" with Number_PP "2" gives "77:1(2)".
 */
#include "extractimport/contours/ContourKey.h"

#include "xml/XmlNodes.h"

QString КлючКонтураУчастка(const QString& номер, const pugi::xml_node& контур, bool строчная) {
    if (строчная) {
        const pugi::xml_node n = firstElementByLocalName(контур, QStringLiteral("number_pp"));
        return n ? номер + u'(' + nodeText(n) + u')' : номер;
    }
    // The order sets precedence: the first attribute found returns at once, and later ones go
    // unread.
    for (const char* атрибут : {"Number_PP", "NumberRecord", "Number_Record"})
        if (hasAttribute(контур, атрибут))
            return номер + u'(' + attributeText(контур, атрибут) + u')';
    return номер;
}
