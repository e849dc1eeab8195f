#pragma once

#include <QString>

#include "coordimport/OfficeTable.h"

// The merged cells and the hidden rows of a workbook's first sheet, read from the file itself:
// the CSV that LibreOffice makes of a sheet keeps a merged cell's text in its first row and
// column and says nothing of the places it covers, nor which rows are hidden. An .xlsx names its
// merged ranges ("mergeCell ref="A2:A4"") and hidden rows ("row hidden="1""), an .ods its
// spanned cells ("table:number-rows-spanned", "table:number-columns-spanned") and collapsed rows
// ("table:visibility"); both are zipped XML (an .xls is read from the .xlsx LibreOffice makes of
// it). Each place a merged cell covers enters `table`'s Закрытые with the text of the merged cell
// (as `table` holds it) and its width in columns; each hidden row of the table enters
// СкрытыеСтроки. Nothing changes for other files, for a file that cannot be read so, or for
// merges covering more than ЧтениеТаблицыОфиса::ПределЗакрытыхМест places (the CSV reading
// stands as it is). A file whose rows, columns, repeats or merges go beyond the largest sheet
// (ПределСтрокЛиста rows, ПределСтолбцовЛиста columns) is refused: the result is false, and
// `table` is left as it was.
bool ОбъединенияЛиста(const QString& path, ТаблицаОфиса& table);

// The largest sheet LibreOffice makes.
inline constexpr int ПределСтрокЛиста = 16777216;
inline constexpr int ПределСтолбцовЛиста = 16384;
