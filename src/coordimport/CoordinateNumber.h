#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The one reading of a coordinate field that every coordinate reader uses (text, tachymeter,
// CSV, office tables, object files, MIF, DXF). A field reads only when the whole of it is a
// number: blanks (no-break ones too) at both ends and one pair of enclosing double quotes are
// removed; then an optional sign, digits whose groups of three may be set apart by single
// blanks ("6 543 210,12"), at most one "," or "." as the decimal separator, and an optional
// exponent. The number must be finite and within ±НаибольшаяКоордината metres. Anything else
// (an empty field, a word, "12,5,1", "1e308") gives nothing. A field of any length reads, every
// digit counting: the value is the correctly rounded double of the field, as a number typed into
// a table is read, and the table writes it as it writes a typed one (Формат2's rule: the value's
// 15-digit form rounded half away from zero at the column's decimals).
constexpr double НаибольшаяКоордината = 1e9;
std::optional<double> ЧислоКоординаты(QStringView поле);

// The warning after an import that passed over lines (rows) whose coordinates did not read:
// the line numbers (from 1, ascending, at most the first ПоказатьНомеров shown), then the file's
// name and where in it (`место`: a sheet or table, may be empty).
// «Строки 1, 7 пропущены: координаты не распознаны (файл "a.csv").»
constexpr int ПоказатьНомеров = 30;
QString ПредупреждениеОПропусках(const std::vector<int>& строки, const QString& файл, const QString& место);
