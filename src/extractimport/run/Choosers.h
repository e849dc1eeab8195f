#pragma once

struct СканИзвлечения;
class ImportRun;

// The choosers of the objects to import. Each clears the choice state, lists the objects
// into ИмпортСтрокаВыбора ("/*/label--index"), shows the choice dialog when the list is not
// empty and gives 0 (one object chosen, ИмпортВыбранОдин set), 1 (several) or 2 (nothing
// listed, the dialog cancelled or nothing ticked). Every object is labelled and tested on
// its own: its own number, its own geometry, parts and entries.

// ВыборУчастков: "Parcel" then "OffspringParcel" (with `строчные`: "land_record" then
// "forming_parcel"); indexes count the first list whole, then the second. For a drawing
// target (ИмпортВГрафическийРаздел) only parcels with geometry, with parts that have
// coordinates, or (older schemas) with unified-land-use entries that have coordinates are
// listed. Labels: the number, "(ЕЗП) " before a unified land use (older schemas), "ЗУ n"
// without a number, "ЗУ Потомок n" for a derived parcel without one.
int ВыборУчастков(ImportRun& run, const СканИзвлечения& скан, bool строчные);

// ВыборОКС: every spatial element of a building, construction or unfinished object,
// labelled by its object's number or by its place in the list.
int ВыборОКС(ImportRun& run, const СканИзвлечения& скан);
