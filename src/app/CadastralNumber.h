#pragma once

#include <QString>

// The structure of a cadastral number: groups of digits separated by ":", such as
// «50:20:0010203:45». Only the structure is checked; nothing is looked up.
//
// The kind says what the caller expects:
//   0 "кадастровый район" (2 groups), 1 "кадастровый квартал" (3),
//   2 "кадастровый номер земельного участка" (4),
//   3 "обозначение образуемого земельного участка или части" (5, or ":ЗУ1", or 4 groups
//     whose fourth begins with "ЗУ"),
//   4 "кадастровый номер объекта недвижимости" (5),
//   5 "учетный номер или обозначение части земельного участка" (6, or a kind-2 number, "/"
//     and the part's number).
// The result: "-1" not a cadastral number; "0" to "5" the text has the structure of that
// kind (which may differ from the one asked for); that digit followed by "1" when a group
// has the wrong length; "5" or "51" for a number with a "/" part. When the text holds "/",
// the argument is rewritten as the number, "/" and the trimmed part («…:45/ 1 » becomes
// «…:45/1»).
QString ВидКадастровогоНомера(QString& текст, short вид);
QString ВидКадастровогоНомера(QString&& текст, short вид);
