#pragma once

#include <QString>

#include <optional>

#include "model/ClassifierTable.h"
#include "model/ColumnRecords.h"
#include "model/FieldRecords.h"
#include "model/HelpRecords.h"

// The built-in description of the boundary plan, program-wide: the current field, column,
// help and classifier tables of the schema generation in force, and the stored sets they
// are copied from (field and column sets 1 to 5, help sets 1 and 2, the full and the short
// classifier set). ЗагрузитьОписанияРазделов (DescriptionBuilder.h) fills everything once at
// start-up; afterwards the stored sets never change and only the generation switch replaces
// the current tables. A record is identified by its index in the current table.

// ---- Field records of the current set (ОписаниеЗакладки); "" outside 0..ЧислоЗакладок()-1.
int ЧислоЗакладок();
const QString& ЗаклРаздел(int d);
const QString& ЗаклИмя(int d);
const QString& ЗаклНадпись(int d);
const QString& ЗаклПодсказка(int d);
const QString& ЗаклВид(int d);
const QString& ЗаклРазмер(int d);
const QString& ЗаклРазмерИсходный(int d);
const QString& ЗаклВысота(int d);
const QString& ЗаклПерваяГрафа(int d);
const QString& ЗаклВыделение(int d);
const QString& ЗаклРежим(int d);
const QString& ЗаклПутьXML(int d);
const QString& ЗаклПризнакXML(int d);
const QString& ЗаклСПодобъектами(int d);
const QString& ЗаклМаксДлина(int d);
const QString& ЗаклСправочник(int d);
const QString& ЗаклПутьИмпортаСтарый(int d);
const QString& ЗаклВидНомера(int d);
const QString& ЗаклФормат(int d);
const QString& ЗаклПутьИмпортаНовый(int d);
const QString& ЗаклРезерв(int d);
const QString& ЗаклИменаИмпорта(int d);
// The items that change after a set is made current: the current size (table settings,
// the row spinner), the row height (layout) and the first column record (builder, switch).
void УстановитьЗаклРазмер(int d, const QString& размер);
void УстановитьЗаклВысота(int d, const QString& высота);
void УстановитьЗаклПерваяГрафа(int d, const QString& индекс);

// ---- Column records of the current set (ОписаниеГрафы); "" outside 0..ЧислоГраф()-1.
int ЧислоГраф();
const QString& ГрафРаздел(int c);
const QString& ГрафТаблица(int c);
const QString& ГрафИмя(int c);
const QString& ГрафНадпись(int c);
const QString& ГрафШирина(int c);
const QString& ГрафРедактор(int c);
const QString& ГрафФормат(int c);
const QString& ГрафМаксДлина(int c);
const QString& ГрафСправочник(int c);
const QString& ГрафВидНомера(int c);
const QString& ГрафПутьXML(int c);
const QString& ГрафОбязателенВXML(int c);
const QString& ГрафФильтрДокументов(int c);
const QString& ГрафШиринаИсходная(int c);
// The current width changes with the user's table settings and the column-width option.
void УстановитьГрафШирина(int c, const QString& ширина);

// ---- Help texts of the current set (ТаблицаПодсказок).
int ЧислоПодсказок();
const QString& ПодскРаздел(int i);
const QString& ПодскИмя(int i);
const QString& ПодскТекст(int i);
const QString& ПодскНадписьТаблицы(int i);
// Index of the first help record of that key (compared exactly; "" finds the first section
// text); -1 when none.
int НомерПодсказки(const QString& ключ);

// ---- Classifiers of the current set (ТаблицаСправочников).
const НаборСправочников& ТекущиеСправочники();
// The text of the first entry of the classifier with that code (names and codes exact,
// without blanks at both ends); "" when there is none.
QString НайтиВКлассификатореТекст(const QString& код, const QString& имяКлассификатора);
// The code of the first entry of the classifier that the text designates: "text (code)",
// "code - text", the code or the text, letter case ignored; "" when there is none.
QString НайтиВКлассификаторе(const QString& текст, const QString& имяКлассификатора);

// ---- Lookups in the current tables.
// Description index of the field with that key (letter case ignored); -1 when none.
int НомерЗакладки(const QString& ключ);
// Index of the first column record of the table (letter case ignored); empty when the
// current set has no column of that table. The search always yields the table's first
// record, whether or not it starts again from the top (`сначала`).
std::optional<int> НомерНачальныйТаблицы(const QString& таблица, bool сначала = false);
// 1-based position of the column within its table, which is its grid column; 0 when the
// table has no column of that key (the column key compared exactly).
int НомерГрафы(const QString& таблица, const QString& графа);
// Index of the first column record whose key equals the key (letter case ignored) and
// whose classifier item is not empty; -1 when none.
int НайтиИдентификаторСправочника(const QString& графа);
// Index of the first field record of section s (0..19) in the current field table; element
// 20 is the number of records, so the records of section s run from НачалоРаздела(s) to
// НачалоРаздела(s + 1) - 1. Elements 21..100 and anything outside are 0.
int НачалоРаздела(int s);
// The index of the auto-save interval field "МПАвтоФайл" (the main window's lAuto), set by
// the builder and the generation switch.
int lAuto();
void УстановитьlAuto(int индекс);

// ---- Stored sets and making a set current (for the builder and the generation switch).
constexpr int ЧислоНаборовОписаний = 5;
// Field and column set of a generation: 4 -> 2, 5 -> 3, 6 -> 4, 8 -> 5, any other -> 1.
int НаборОписанийВерсии(int версияXML);
const ОписанияЗакладок& ХранимыеЗакладки(int набор);  // 1..5; an empty set outside
const ОписанияГраф& ХранимыеГрафы(int набор);         // 1..5
const НаборПодсказок& ХранимыеПодсказки(int набор);   // 1..2
const НаборСправочников& СправочникиПолные();
const НаборСправочников& СправочникиКраткие();
const ОписанияЗакладок& ТекущиеЗакладки();
const ОписанияГраф& ТекущиеГрафы();
const НаборПодсказок& ТекущиеПодсказки();

void УстановитьХранимыеЗакладки(int набор, ОписанияЗакладок записи);
void УстановитьХранимыеГрафы(int набор, ОписанияГраф записи);
void УстановитьХранимыеПодсказки(int набор, НаборПодсказок записи);
void УстановитьСправочникиПолные(НаборСправочников записи);
void УстановитьСправочникиКраткие(НаборСправочников записи);
void УстановитьТекущиеЗакладки(ОписанияЗакладок записи);
void УстановитьТекущиеГрафы(ОписанияГраф записи);
void УстановитьТекущиеПодсказки(НаборПодсказок записи);
void УстановитьТекущиеСправочники(НаборСправочников записи);

// Makes field and column set n current as the generation switch does: copies of the stored
// arrays, the document filter emptied in every column of set 1, the default widths a copy
// of the new widths, and the section starts computed again. Sizes, the first column
// records and lAuto are left to the caller (DescriptionBuilder.h has the steps).
void СделатьТекущимНаборОписаний(int набор);
// Makes a copy of the short (generation 2) or of the full classifier set current.
void СделатьТекущимиСправочники(bool краткие);
// Makes a copy of help set 1 or 2 current.
void СделатьТекущимНаборПодсказок(int набор);
// Computes НачалоРаздела from the current field table.
void ВычислитьНачалаРазделов();
