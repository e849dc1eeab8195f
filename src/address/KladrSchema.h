#pragma once

#include <QString>

// The converted address classifier: one SQLite file with the tables of the KLADR
// classifier and the parts of every CODE as indexed columns.
//
//   kladr(code, name, socr, pindex, ocatd, r, d, c, l, s, tail)   regions .. localities
//   street(same columns)                                           streets
//   doma(same columns)                                             house lists
//   kladr_source(path, size, mtime, format)                        where it came from
//
// r, d, c, l, s are the characters 1-2, 3-5, 6-8, 9-11 and 12-15 of CODE; tail is the rest
// of a KLADR code from character 12 and of a STREET or DOMA code from character 16. Rows
// keep the order of the source (rowid). A Null of the source is stored as "".
namespace КладрСхема {

inline constexpr int Формат = 1;

// The statements that create the tables, and those that index them after the rows.
QString создатьТаблицы();
QString создатьИндексы();

// Checks a digit string of the width; anything else gives the "none" value of that width
// (all zeros), so that no stored code can reach a statement other than as a code part.
QString частьКода(const QString& текст, int ширина);

}  // namespace КладрСхема
