#pragma once

#include <QString>

#include <pugixml.hpp>

class СредаПлана;

// The rows of a parcel's parts (or of the parcels forming a unified land use) in the parts
// table of the section instance being filled. The table follows the section of the target
// tab: "ОУСведенияОЧастях" for "ОбразуемыеУчастки", "ИУСведенияОЧастях" for
// "ИзмененныеУчастки", "УУЧасти" for "УточняемыеУчастки", "ОбразЧастиБ" for any other. Column
// 1 gets the designation, 2 the area, 3 its admissible error; the characteristic and its XML
// follow as each operation says. Cells the grid lacks are skipped, never added. The table's
// numbers are normalised at the end.

// The parts table key of a target section.
QString ТаблицаЧастейРаздела(const QString& раздел);
// The part-number field of the four sections that keep parts ("" for any other section).
QString ПолеНомераЧастиРаздела(const QString& раздел);

// ИмпортЧастейУчастка: one part ("SubParcel"), or a parcel imported as a part: a row per
// "Areas" (ПлощадьСЕдиницей) or "Area" (ПлощадьСЕдиницей2015) child; from generation 4 on the
// encumbrance ("Encumbrance", or the first child of "Encumbrances") as description and
// fragment, the default characteristic without one and always in "ИзмененныеУчастки": in a
// generation-4 plan into columns 4 and 6, later into the table's characteristic and XML
// columns found by their keys.
void ИмпортЧастейУчастка(СредаПлана& среда, const QString& раздел, int экземпляр, const pugi::xml_node& узел,
                         const QString& обозначение);

// ИмпортЧастейУчасткаНовый: the same for the second generation: a row per "Area" child
// (ЕдиницаПлощадиТекст, split at "±"); from generation 4 on the first "SubParcel/
// Encumbrance" at or below the node: its "Name" (or "Добавлены сведения") as characteristic
// and its XML, in the columns as above — outside a plan of territory (`имяКорня` other than "Region_Cadastr")
// without its "Owner_Restriction_InFavorem" children, which are left out of a copy, never
// removed from the extract.
void ИмпортЧастейУчасткаНовый(СредаПлана& среда, const QString& раздел, int экземпляр, const pugi::xml_node& узел,
                              const QString& обозначение, const QString& имяКорня);

// ИмпортЧастейУчастка2015: the entries of the parcel's "CompositionEZ" (every entry for an
// empty filter, else those whose "CadastralNumber" equals it; an entry without the attribute
// matches the empty filter only), a row per "Area" child with the entry's number; from
// generation 4 on the default characteristic: in "ИзмененныеУчастки" with an empty filter on
// every row this call wrote, otherwise on the last row (a new one when its characteristic is
// taken).
void ИмпортЧастейУчастка2015(СредаПлана& среда, const QString& раздел, int экземпляр, const pugi::xml_node& участок,
                             const QString& фильтр);
