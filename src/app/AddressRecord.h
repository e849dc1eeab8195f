#pragma once

#include <QString>

#include <functional>

// An address in its two stored forms: the record `ЗаписьАдреса` of the older schema
// generations (16 items separated by "'") and the address XML `XMLАдреса` of generation 5
// and later (an `Address` element).
//
// Items of the record and the elements they become:
//   0 KLADR, 1 OKATO, 2 PostalCode, 3 Region ("98!" and the region's name), 4 District,
//   5 City, 6 Locality, 7 Street, 8 Level1 (house), 9 Level2 (building), 10 Apartment,
//   11 Level3 (structure), 12 UrbanDistrict, 13 SovietVillage, 14 Note, 15 Other.
// A name-and-type item (4 to 7, 12, 13) or value-and-type item (8 to 11) is the name or
// value, a blank and the type word (its last blank-separated word).
inline constexpr int ЧислоЭлементовЗаписиАдреса = 16;

// The element of the address XML that holds item i of the record ("" outside 0 to 15).
QString ЭлементЗаписиАдреса(int i);

// The template every address XML is built from, its elements in this order.
extern const char* const ШаблонXMLАдреса;

// Gives the name of a region from its code by the classifier dRegionsRF ("" when the
// classifier has no such code).
using НазваниеРегиона = std::function<QString(const QString& код)>;

// Converts the text in place. With `вXML` the text is a record and becomes the address XML:
// the template with every element whose item is missing or empty removed. Otherwise the
// text is address XML (a prefixed fragment such as «<adrInp2:Address>» is accepted) and
// becomes a record of exactly 16 items; a `Region` of "99" gives no region, "98!" and a
// name gives the name, a code gives the region's name through `названиеРегиона`.
// A blank text, or one of apostrophes and blanks only, is left as it is. Address XML that
// cannot be read gives a record of 16 empty items.
void РазобратьАдресXML(QString& текст, bool вXML, const НазваниеРегиона& названиеРегиона = {});
