#pragma once

#include <QString>

#include <pugixml.hpp>

class ГеометрияИмпорта;
struct СведенияВторого;

// The designation of an entry of a second-generation unified land use: the first
// "Object_Entry"'s CadastralNumber, else the parcel's number `номер` with "/" and the entry's
// Number_Record; "/чзу" and `n` in place of an empty one.
QString ОбозначениеЗаписиЕЗП(const pugi::xml_node& запись, const QString& номер, int n);
// Its label in the choice: "k (X)", X the Object_Entry's number (`номер` when it is empty), else
// the parcel's number with "/" and Number_Record, else with "/чзу" and k.
QString ПодписьЗаписиЕЗП(const pugi::xml_node& запись, const QString& номер, int k);

// ИмпортЕЗПНовый: the entries of a second-generation unified land use (the children of its
// "SubParcels"), each into a new instance of the target section, by the parts option of the
// parcel choice: every entry, those chosen in the dialog, or none. Each entry gets, in a text
// section, its attributes (ИмпортСведенийУчасткаНовый) and, in the parcel sections, its parts
// row; then its contour, its first "Entity_Spatial" child, through the points and boundary
// writer under an empty key. `экземпляр` ends as the last instance added.
//
// The entry dialog declined or confirmed with nothing ticked ends the operation (no later
// "SubParcels" is read). False when no instance could be added for an entry: the run stops.
bool ИмпортЕЗПНовый(СведенияВторого& с, const pugi::xml_node& участок, int строкаРаздела, int& экземпляр);
