#pragma once

class СредаПлана;

// `СохранитьНастройки`: writes the table settings file of the generation (ini.txt,
// ini_04.txt, ini_05.txt in the program folder; the previous file becomes its "_bak"
// copy): a "Размер" line for every field whose size differs from the description, then a
// width line (section, table, column, width in percent of the grid) for every managed
// column of every table field of kind "Таблица" whose width, measured in the grid of the
// table's lowest existing instance, is more than 3 points away from the description's and
// below 100. The reader is ЗагрузитьНастройкиТаблиц (model/TableSettings.h). True when
// written; a write that fails leaves the file as it was.
bool СохранитьНастройки(СредаПлана& среда);
