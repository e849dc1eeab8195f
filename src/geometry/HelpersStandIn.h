#pragma once

// Stand-ins for the shared text, number and grid helpers that geometry needs before those
// land in src/app and src/plan. Each does what the shared helper of the same name promises;
// once the shared ones are on main, the callers switch to them and this file goes away.

#include <QString>

class TextGrid;

namespace geometry_standin {

// The text without leading and trailing blanks (spaces only; tabs and line breaks stay).
QString ОбрезатьПробелы(const QString& text);

// The number at the start of a text: blanks, tabs and line feeds anywhere are skipped, then
// an optional sign, digits with at most one "." and an optional exponent (E or D) are read;
// "," stops the number; a text that does not begin with a number reads as 0.
double ЧислоИзТекста(const QString& text);

// The number formed by all decimal digits of the text, in order (0 when there is none).
double ЧислоИзЦифр(const QString& text);

// Mode 1: the text without its numbers; mode 2: digits only; any other mode: numbers with
// their punctuation.
QString ОставитьЦифры(const QString& text, int mode);

// The run of digits at the end of the text; "" when the last character is no digit.
QString ЦифрыВКонце(const QString& text);

// The cleaning every cell value goes through; updates the argument as the shared helper does.
QString ОчиститьТекстЯчейки(QString& text, bool dashToEmpty);

// Half-to-even rounding on the binary value, to whole numbers and to two decimals.
double ОкруглитьБанк(double value);
double ОкруглитьБанк2(double value);

// The general text form of a double (at most 15 significant digits) in the regional form
// (decimal comma), as a grid shows numbers.
QString ТекстЧислаРегиональный(double value);

// True when every cell of rows 1.. and columns 1.. is "" (column 0), or every cell of the
// columns c and c + 1 is "" or "-" (column c above 0).
bool ТаблицаПустая(const TextGrid* grid, int column);
// True when every cell of the row from column 1 on is "" or "-".
bool СтрокаПустая(const TextGrid& grid, int row);

}  // namespace geometry_standin
