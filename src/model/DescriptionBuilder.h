#pragma once

#include <QString>

// ЗагрузитьОписанияРазделов: builds every description table from the fourteen built-in
// description texts (resources/descriptions/), once, when the main window loads, after
// ВерсияXML has been set and before the generation switch first runs:
//  1. the field records of set 1 become the current field table and the stored set 1;
//  2. НачалоРаздела from the current field table;
//  3. the column records of set 1 (current and stored), help set 1 (current and stored), the
//     full classifiers (stored), the short classifiers (current and stored), field and
//     column sets 2 to 5 and help set 2 (stored);
//  4. the field sizes of "ini.txt" in the program folder (ПрименитьРазмерыПолей);
//  5. lAuto, the index of the field "МПАвтоФайл";
//  6. the first column record of every field of kind "Таблица" (ВычислитьПервыеГрафы);
//  7. the user's column widths (ЗагрузитьНастройкиТаблиц).
// A missing text gives an empty table; the builder reports nothing.
void ЗагрузитьОписанияРазделов(const QString& папкаПрограммы);
// The same with the program folder (Paths::dataRoot()).
void ЗагрузитьОписанияРазделов();

// The first column record of every table field of the current field table: "-1" for every
// field, then for each field of kind "Таблица" (and "ТаблицаН" when таблицыН is set) the
// index of its table's first column record, or "" when the current column table has none.
void ВычислитьПервыеГрафы(bool таблицыН);

// Where the description texts are kept ("fields_1.txt" ...).
QString ПутьТекстаОписания(const QString& имяФайла);
