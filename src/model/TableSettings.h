#pragma once

#include <QString>
#include <QStringList>

// The table-settings file (ФайлНастроекТаблиц) in the program folder: lines of
// double-quoted items, Windows-1251. A line "Размер","key","size" gives a field's size
// (whole number of visible lines or rows); a line of a section key, a table key, a column
// key and a width gives a column's width in per cent of its grid.

// The file name that the settings reader and writer use for a generation: "ini.txt" for
// generations 2 and 3, "ini_05.txt" for 6 and 8, otherwise "ini_0" and the generation
// ("ini_04.txt", "ini_05.txt").
QString ИмяФайлаНастроекТаблиц(int версияXML);
// The file name from which the generation switch takes the field sizes: "ini_04.txt" for
// 4, "ini_05.txt" for 5 and above, otherwise "ini.txt".
QString ИмяФайлаРазмеровПолей(int версияXML);

// The lines of a settings file, decoded from Windows-1251 (CR LF or LF); empty when the
// file does not exist.
QStringList ПрочитатьСтрокиНастроек(const QString& путь);

// Applies the "Размер" lines of the file to the current field table: for a line whose first
// item is exactly "Размер" and whose second item is a key of the current set, the field's
// current size becomes the third item read as a number ("." as decimal separator, 0 when the
// text does not begin with a number), rounded half to even. The default sizes stay. Other
// lines, lines with fewer than three items and a missing file are passed over.
void ПрименитьРазмерыПолей(const QString& путь);

// ЗагрузитьНастройкиТаблиц: applies the user's column widths from the table-settings file of
// the current generation (ИмяФайлаНастроекТаблиц(ВерсияXML())) in the program folder to the
// current column table. For every line of four items (section, table, column, width) the
// column of that table and key gets the width as written, unless its width is "-1"; lines
// naming a table or column the current set lacks are skipped; "Размер" lines are left to
// ПрименитьРазмерыПолей. Nothing happens when the file does not exist.
void ЗагрузитьНастройкиТаблиц(const QString& папкаПрограммы);
