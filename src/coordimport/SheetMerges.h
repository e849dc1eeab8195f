#pragma once

#include <QString>

#include "coordimport/OfficeTable.h"

// The merged cells of a workbook's first sheet, read from the file itself: the CSV that
// LibreOffice makes of a sheet keeps a merged cell's text in its first row and column and says
// nothing of the places it covers. An .xlsx names its merged ranges ("mergeCell ref="A2:A4""), an
// .ods its spanned cells ("table:number-rows-spanned", "table:number-columns-spanned"); both are
// zipped XML. Each place a merged cell covers enters `table`'s Закрытые with the text of the
// merged cell (as `table` holds it) and its width in columns. Nothing changes for other files
// (.xls), for a file that cannot be read so, or for merges covering more than
// ЧтениеТаблицыОфиса::ПределЗакрытыхМест places (the CSV reading stands as it is).
void ОбъединенияЛиста(const QString& path, ТаблицаОфиса& table);
