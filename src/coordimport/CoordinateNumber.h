#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

#include "app/NumberReading.h"

// The one reading of a coordinate field that every coordinate reader uses (text, tachymeter,
// CSV, office tables, object files, MIF, DXF): the reading of a table cell (ЧислоГрафы,
// app/NumberText.h: the whole field a number, digit groups set apart by single blanks
// "6 543 210,12", "," or "." as the decimal separator, an optional exponent, within
// ±НаибольшаяКоордината metres), inside one pair of enclosing double quotes too. Anything else
// (an empty field, a word, "12,5,1", "1e308") gives nothing. The table writes the value as it
// writes a typed one (Формат2's rule: the value's 15-digit form rounded half away from zero at
// the column's decimals).
constexpr double НаибольшаяКоордината = НаибольшееЧислоГрафы;
std::optional<double> ЧислоКоординаты(QStringView поле);

// The warning after an import that passed over lines (rows) whose coordinates did not read:
// the line numbers (from 1, ascending, at most the first ПоказатьНомеров shown), then the file's
// name and where in it (`место`: a sheet or table, may be empty).
// «Строки 1, 7 пропущены: координаты не распознаны (файл "a.csv").»
constexpr int ПоказатьНомеров = 30;
QString ПредупреждениеОПропусках(const std::vector<int>& строки, const QString& файл, const QString& место);
// Line numbers as the warnings list them: «1, 7» (at most ПоказатьНомеров, then «и еще 5»).
QString номераСтрок(const std::vector<int>& строки);
// Where the lines a warning names lie, as it ends: « (файл "a.csv", лист "Лист1").».
QString гдеСтроки(const QString& файл, const QString& место);
// Why a line split into `поля` gives no point, as the warning after an import names it: the line
// (its first ДлинаСтрокиВПричине characters) and the first coordinate field that does not read,
// by its number from 1 (`столбецX`, `столбецY`) — missing, empty or no coordinate — or else the
// designation's field (`столбецОбозначения`, 0 none) that the line lacks:
// «"н1;10;20": в поле 1 (X) «н1» не читается как координата».
constexpr qsizetype ДлинаСтрокиВПричине = 60;
QString ПричинаПропуска(QStringView строка, const std::vector<QStringView>& поля, int столбецX, int столбецY,
                        int столбецОбозначения = 0);
// The warning after an import whose reader names its fields and read no point at all: which
// fields it reads X and Y from (`поля`), each line passed over with its reason (`причины`, the
// first of them; the others counted), and what helps (`совет`):
// «Ни одна строка не прочитана как точка (файл "a.txt"): X читается из поля 1, Y — из поля 2,
// поля разделены знаком «;».\nСтрока 1 "N;X;Y": в поле 1 (X) «N» не читается как координата.\n…»
QString ПредупреждениеНетТочек(const std::vector<int>& строки, const std::vector<std::pair<int, QString>>& причины,
                               const QString& поля, const QString& совет, const QString& файл);
// How a reader says which fields it reads X and Y from (ПрогонИмпортаТочек::ПоляКоординат), by
// their numbers from 1 and the separator: «X читается из поля 1, Y — из поля 2, поля разделены
// знаком «;»» (or «пробелом», «табуляцией»).
QString ПоляКоординатСловами(int столбецX, int столбецY, QChar разделитель);

// The same for the lines passed over because they read two ways, each with its two readings:
// «Строка 8 пропущена: запись можно прочитать двояко: X 1000, Y 120 и обозначение 12 или
// X 1000,120 и Y 0,12 (файл "a.kzv").», «Строки 8, 9 пропущены: записи можно прочитать двояко:
// строка 8 — …; строка 9 — … (файл "a.kzv").»
QString ПредупреждениеОДвояких(const std::vector<std::pair<int, QString>>& строки, const QString& файл,
                               const QString& место);
