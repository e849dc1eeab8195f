#pragma once

#include <QList>
#include <QStringList>

#include <optional>

class ОписаниеПоддокумента;

// The declarant menus: ОПФ1 of "Declarant" (two items, four in the four-kind form) and Точки1
// of "DeclarantD"; item 0 is marked when the window opens.
QStringList ПунктыМенюЗаявителя(const ОписаниеПоддокумента& описание);

// The records of the tab that the layout walks for the declarant kinds, in record order, for
// the item marked in the declarant menu (counted from 0); nothing for every other kind, whose
// tab walks all its records.
// - "Declarant", older form: a person walks its Person records (from the first of them to the
//   first Organization record); an organization the records from its first Organization record
//   to the end (the representative included);
// - "DeclarantD": the same for items 0 and 1; items 2 and 3 walk the Governance or
//   ForeignOrganization block with the representative records, as the writer takes them;
// - the four-kind form: every record except those of the other three kinds.
// The scroll positions count the walked records only.
std::optional<QList<int>> ЗаписиЗаявителя(const ОписаниеПоддокумента& описание, int выбор);
