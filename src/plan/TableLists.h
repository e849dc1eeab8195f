#pragma once

class СредаПлана;

// The user's value lists of table columns (`ФайлСписковТаблиц`): listt.txt (generations 2
// and 3), listt04.txt, listt05.txt (5, 6 and 8), each with a "_bak" copy. A header line,
// then one line per item: section key, table key, column key, item (line breaks as
// "<ENTER>", quotes doubled). A list column is a column record with the cell editor 10, no
// classifier and a width above 0 in the description; its list editor is shared by every row
// and instance. In the geodetic basis and the coordinate systems the first column's list
// keeps whole rows, their cells joined by " | ".

// `СохранитьСпискиТаблиц`: writes the file: for each list column every item of its list,
// then every value of the plan's tables not yet in it, which is also added to the list.
// True when written; a write that fails leaves the file as it was.
bool СохранитьСпискиТаблиц(СредаПлана& среда);

// `ОткрытьСпискиТаблиц`: makes the list editors of the columns with the cell editor 10 (as
// the full section build does), fills the classifier columns from their classifiers, and
// appends the file's items (without duplicates); with no file, the built-in items.
void ОткрытьСпискиТаблиц(СредаПлана& среда);

// `ЗаполнитьСпискиТаблицПоУмолчанию`: the built-in items appended to their ten columns.
void ЗаполнитьСпискиТаблицПоУмолчанию(СредаПлана& среда);
