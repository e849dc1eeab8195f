#pragma once

#include <QString>

class СредаПлана;
class TextGrid;

// The neighbours of an imported parcel: its boundary tables list, per side, the numbers of
// the parcels beside it; the section's neighbour table gets one row per number (or group of
// numbers) with the designations of the sides along which it lies.

// ПарыСмежных: the boundary table merged into the neighbour table. A side's designation
// ("from-to") counts as present in a row only as a whole comma-separated item.
void ПарыСмежных(const TextGrid* границы, TextGrid* смежные);

// СмежныеXML: column 4 of every row of a neighbour table becomes the fragment the neighbour
// sub-document reads: the designation as its definition and the numbers, escaped; empty for
// an empty row.
void СмежныеXML(TextGrid* смежные);

// ИмпортСмежных: for a formed parcel its parcel and part boundaries into "ОУСведСмеж", for a
// specified parcel "УУГраницы" into "УУСмежные" with the fragments; other sections nothing.
void ИмпортСмежных(СредаПлана& среда, const QString& раздел, int экземпляр);
