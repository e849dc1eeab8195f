#pragma once

#include <QByteArray>
#include <QString>

class СредаПлана;

// Writing the open plan as a plan file, in exactly the form the plan reader reads:
//   the header: "Тессера:МежевойПлан", "412", the program version;
//   one "Раздел" line for each of the twenty sections: key, highest instance number n,
//     n existence flags and n print flags ("1" or "0");
//   one "Растр" line for each existing section instance with a registered raster;
//   one value line for each field of each existing instance that takes a value: section
//     key, instance, field key, value (line breaks as "<ENTER>", quotes doubled, and the
//     item quoted as every item is); a tick is "ДА" or "НЕТ", a date "ДД.ММ.ГГГГ" (a date
//     the file read held no line for, still empty, gets none: the file is written as read);
//     the value of "МПВерсияXML" is the text of the generation in use, whatever the field shows;
//   one cell line for each cell of each data row and data column of each table: section
//     key, instance, table key, row, column key, cell text (line breaks as "<ENTER>").
// Items are in double quotes with their quotes doubled, joined by commas; lines end with
// CR LF; the text is Windows-1251. The same plan always gives the same bytes.
namespace ЗаписьПлана {

// The text of the plan file for the open plan.
QString ТекстПлана(СредаПлана& среда);

// A caption as the page shows it, without the marks before it ("!", "*") and the closing
// colon; the key where it has none.
QString ПодписьНаСтранице(const QString& caption, const QString& key);

// Whether the plan's text holds characters Windows-1251 cannot hold and every one of them is a
// blank that looks like a space (U+202F and the like), which an ordinary space may replace.
bool МешаютТолькоЧужиеПробелы(СредаПлана& среда);

// Writes the plan file atomically: a failed write leaves the previous file whole. A
// character that Windows-1251 cannot hold stops the write (nothing is written), and
// `error` names it and the field that holds it, by caption and section as the page shows
// them. Where the file's folder takes no new file but the file itself can be written, the
// present file is copied to "Резервные копии" in the user's data folder and written in
// place (КопииПлана, planfile/PlanCopies.h); `backup` gets the copy's path then ("" otherwise).
// A whole write takes away the marks of the plan's saves in place that were cut. The text is
// encoded by the code page's table and written in pieces as they are made; `hash` gets the stamp's hash of the bytes
// written (ХешСодержимого, hashed as they go, for the file's stamp).
bool Записать(СредаПлана& среда, const QString& path, QString* error = nullptr, QString* backup = nullptr,
              QByteArray* hash = nullptr);

}  // namespace ЗаписьПлана
