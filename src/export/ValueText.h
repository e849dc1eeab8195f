#pragma once

#include <QString>

struct SchemaNode;

// Plan texts as the schema types want them.

// "ДД.ММ.ГГГГ" (also with "/" or "-") gives "ГГГГ-ММ-ДД"; a date already written so stays;
// anything else comes back unchanged (the check of the document then names it).
QString dateForXml(const QString& text);
// A number of the plan ("1 500,25", "1500.25", digit groups set apart by any of the blanks
// ЧислоСГруппами takes) with "." and without blanks; one with an exponent ("1E9", "1,5E3") in
// its decimal form ("1000000000", "1500"); anything else unchanged.
QString numberForXml(const QString& text);
// numberForXml, then a number with more decimals than `digits` written with that many by the
// rule of every number of the plan (Формат2: its 15-digit form, halves away from zero);
// "465143.4549999999" with 2 gives "465143.46". A negative `digits` leaves the decimals.
QString decimalForXml(const QString& text, int digits);
// The value for an element or attribute of that schema node: dates, numbers (to the node's
// decimals, decimalForXml) and yes/no converted; cut to the schema's maximum length when `cut` is set.
QString valueForXml(const QString& text, const SchemaNode& node, bool cut);

// An area as the plan writes it: "1500", "1500 ± 14", "1500 +- 14", "1500 кв.м ± 14 кв.м",
// the contours' lines after the first; the area and its inaccuracy (empty when not given).
struct AreaText {
    QString area;
    QString inaccuracy;
};
AreaText splitArea(const QString& text);

// The value for the element or attribute at `path`: as valueForXml, except that a number
// element of an area ("AreaInGKN", "Area_In_GKN", "DeltaArea"...) takes the number its text
// begins with: "20727 кв.м", "3170 кв.м в т.ч.:" followed by its contours' lines, "1500 ± 14".
QString valueForXmlAt(const QString& path, const QString& text, const SchemaNode& node, bool cut);

// A point designation: "н12" gives the prefix "н" and the number "12"; "12" the number alone.
struct PointName {
    QString prefix;
    QString number;
};
PointName splitPointName(const QString& text);
