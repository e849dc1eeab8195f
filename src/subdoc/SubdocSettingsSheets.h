#pragma once

#include <QString>

class ОписаниеПоддокумента;
class ЗначенияПоддокумента;

// Sheets of the sub-document editor in the settings store: the fields of one kind code from a
// first key through a last key ("-1": to the end of the description) stored under their element
// ids in the section "Settings", as the settings dialog keeps them. Tables are not stored: their
// rows are appended to a text the caller holds, in the grammar of the default tables file.
// "МППутьПлана" and password fields are never stored or loaded.

// СохранитьЛист: the values of the sheet's fields (first instance) go into the store, empty
// texts included; its non-empty tables are appended to `таблицы`. Nothing when no tab shows
// the kind, or the first or last key names no field.
void СохранитьЛист(ОписаниеПоддокумента& описание, const ЗначенияПоддокумента& значения, const QString& section,
                   const QString& firstKey, const QString& lastKey, QString& таблицы);

// ЗагрузитьЛист: the stored, non-empty values go into the sheet's fields on every tab of the
// kind; a run ends at the last key whatever its kind, else at the end of the description. A
// value the field cannot take (a tick other than "0" or "1", a date that is none) is skipped.
void ЗагрузитьЛист(ОписаниеПоддокумента& описание, ЗначенияПоддокумента& значения, const QString& section,
                   const QString& firstKey, const QString& lastKey);
