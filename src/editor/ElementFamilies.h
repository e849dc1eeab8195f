#pragma once

#include <QString>

// Where the controls of a field live. Each field has a value control of one of the control
// families by its kind, a caption label, and maybe a hint label, a browse button or a
// separator line. The controls of element n are member n mod 30000 of array n \ 30000 + 1
// of their family; an array is named by the family prefix and its number (Text1 .. Text10,
// FG1 .. FG10), so element numbers 0 .. 299999 fill the ten arrays of every family.
enum class СемействоЭлемента { Нет, Text, TextM, Cm, DT, Ch, FG, Cmd, Label, LabelH, Line };

constexpr int ЭлементовВМассиве = 30000;
constexpr int МассивовСемейства = 10;

// The array number (1 ..) and the member index of an element number.
constexpr int МассивЭлемента(int n) { return n / ЭлементовВМассиве + 1; }
constexpr int ИндексВМассиве(int n) { return n % ЭлементовВМассиве; }

// The family of a field's value control by its kind (ЗаклВид) and size (ЗаклРазмер):
// single-line text for text kinds of size "1" and for "ТекстН", multi-line text for the
// other text kinds, a label for "Надпись", a line for "Разделитель", a grid for tables, a
// combo, a date picker or a check box; none for "Расчет" (its value is the calculated text)
// and for any other kind.
СемействоЭлемента СемействоЗначения(const QString& kind, const QString& size);

// The prefix of a family ("Text", "TextM", "Cm", "DT", "Ch", "FG", "Cmd", "Label",
// "LabelH", "Line"); empty for none.
QString ПрефиксСемейства(СемействоЭлемента family);

// The name of the array that holds element n in a family ("Text1", "FG10").
QString ИмяМассива(СемействоЭлемента family, int n);

// ЭлементНомер from a control's array name and index: (k - 1) x 30000 + index, where k is
// the last character of the name read as a digit and "0" (or any non-digit) counts as 10.
// An empty name gives 0.
int НомерПоИмениМассива(const QString& arrayName, int index);
