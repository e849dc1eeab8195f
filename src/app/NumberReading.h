#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// The one reading of a number that a table cell, a paste and a coordinate file share: the whole
// text is the number. Blanks at both ends are ignored; then an optional sign, digits whose groups
// of three may be set apart by single blanks (U+0020, U+00A0 no-break, U+202F narrow no-break,
// U+2009 thin: «465 143,45», «1 234 567,89», as spreadsheets in Russian show them), at most one
// "," or "." as the decimal separator, and an optional exponent ("E" or "e", «1,5E3»). Every digit
// counts: the value is the correctly rounded double of the text. Nothing for anything else
// («465abc», «12 34», «1,5,1», an empty text): such a text is never cut to its leading digits.
std::optional<double> ЧислоСГруппами(QStringView текст);
// The bound of a number a coordinate or a two-decimal column of a table takes, in metres either
// way: beyond it a number is refused by every path (typing, paste, a coordinate file, export).
constexpr double НаибольшееЧислоГрафы = 1e9;
// ЧислоСГруппами within ±НаибольшееЧислоГрафы; nothing beyond it.
std::optional<double> ЧислоГрафы(QStringView текст);
// Why ЧислоГрафы refuses a text, in words that follow the text: «не является числом», or, for a
// number beyond the bound, «больше допустимого по модулю (1 000 000 000)»; empty when it reads it.
QString ОтказЧислаГрафы(QStringView текст);
// A blank that may set digit groups apart: U+0020, U+00A0, U+202F, U+2009.
bool РазделительГрупп(QChar c);

// ЧислоСЗапятой (app/NumberText.h) gives the number ЧислоСГруппами reads in a text whose digit
// groups are set apart by a no-break, narrow or thin blank («465 143,45» is 465143.45, not 465).
