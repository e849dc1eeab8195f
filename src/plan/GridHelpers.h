#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class PlanDescriptions;
class PlanDocument;
class TextGrid;

// The back colour of the cells filled through a sub-dialog (R 255, G 192, B 128).
constexpr int ЦветЯчейкиПоддокумента = 0x80C0FF;

// Tests and helpers of the table grids of the plan (row 0 captions, column 0 row numbers,
// data in rows 1 .. rows - 1 and columns 1 .. cols - 1). An empty cell holds "" or, where
// a test says so, "-". A missing grid (nullptr) gives each test's own answer. Some tests
// read cells by their linear index row x cols + column, so a column past the last wraps to
// column 0 of the next row; a cell outside the grid counts as holding data.

// The data cells hold nothing. Column 0: every data cell is "" ("-" is data). Column c > 0:
// the cells of columns c and c + 1 (linear) are "" or "-". True without a grid.
bool ТаблицаПустая(const TextGrid* grid, int column = 0);
// СтолбецПуст: every data cell of the column is "" ("-" is text). False for a column outside
// the grid; true without a grid.
bool СтолбецПуст(const TextGrid* grid, int column);
// The data cells of columns 1 .. min(lastColumn, cols - 1) are "" or "-". True without a grid.
bool ТаблицаПустаяДоСтолбца(const TextGrid* grid, int lastColumn);
// Columns 1 .. cols - 1 of the row are "" or "-". False without a grid or outside it.
bool СтрокаПустая(const TextGrid* grid, int row);
// Columns 2 .. 4 (fourColumns) or 2 .. cols - 1 of the row are "" or "-". True without a
// grid; false for a row outside it.
bool СтрокаПустаяСКолонки(const TextGrid* grid, int row, bool fourColumns);
// Columns 1 .. 4 (fourColumns) or 1 .. min(lastColumn, cols - 1) of the row are empty:
// "" only when strict, else "" or "-". True without a grid; false for a row outside it.
bool СтрокаПустаяВСтолбцах(const TextGrid* grid, int row, bool strict, bool fourColumns, int lastColumn);
// Columns 1 .. 4 (flag > 0) or 1 .. cols - 1 of the row are "" ("-" is data). False
// without a grid or for a row outside it.
bool СтрокаПустаяКоординат(const TextGrid* grid, int row, int flag);

// Makes (row, col) the current cell and (rowEnd, colEnd) the other corner of the
// selection, in that order; a value outside the grid leaves that one setting alone.
void ВыделитьДиапазон(TextGrid& grid, int row, int col, int rowEnd, int colEnd);

// Numbers the rows of the grid of element n: for r = firstRow .. rows, the text of r - 1
// goes into column 0 of row r - 1 (first row 2 numbers the data rows 1, 2, ...). In a table
// of sub-objects (ЗаклСПодобъектами "1") each numbered row gets the sub-dialog colour in
// every column whose record has the cell editor 20; to paint a cell it becomes the current
// cell and the whole selection, so the current cell may have moved. n < 0: numbers only.
void ПронумероватьСтроки(TextGrid& grid, int n, int firstRow, PlanDescriptions& descriptions);

// Normalises the numbers of the table of element n (nothing for n < 0 or without a grid):
// in every data column whose record has a number format (ГрафФормат), every cell that is
// neither "" nor "-" gets "." for ","; a cell whose number is not 0 is then written by its
// format: "-1" as it is, "-2" as a whole number (halves away from zero), any other format
// with exactly two decimals. A number is the whole text (ЧислоСГруппами: digit groups set apart
// by blanks, an exponent); a text that is none, or in a two-decimal column one beyond
// ±НаибольшееЧислоГрафы (ЧислоГрафы), stays as it is. Afterwards every data cell of dashes and
// blanks becomes "-". A cell is written only when its text changes; the grid's redraw switch is
// restored.
void НормализоватьЧислаТаблицы(PlanDocument& plan, PlanDescriptions& descriptions, int n);
// Whether НормализоватьЧислаТаблицы turns the "," of the numbers in column `col` (from 1) of
// table n into "." (the column has a format).
bool ЧислаГрафыСТочкой(PlanDescriptions& descriptions, int n, int col);
// Whether НормализоватьЧислаТаблицы writes the numbers of that column with exactly two decimals
// (a format other than "-1" and "-2").
bool ЧислаГрафыДвумяЗнаками(PlanDescriptions& descriptions, int n, int col);
// Whether a text may stand in column `col` of table n as typed or pasted: any text in a column
// НормализоватьЧислаТаблицы writes with two decimals only when it is empty, a dash or blanks, or a
// number ЧислоГрафы reads (the coordinates, errors and lengths take nothing else).
bool ТекстГрафыДопустим(PlanDescriptions& descriptions, int n, int col, QStringView text);
// The same for a column of that format (ГрафФормат): a two-decimal format takes no other text.
bool ТекстФорматаДопустим(const QString& format, QStringView text);
// The status of a typed text ТекстГрафыДопустим refuses, naming the column by its caption and
// saying why (ОтказЧислаГрафы): «Значение «465abc» не является числом и в графу «X, м» не
// записано.», «Значение «1000000000.01» больше допустимого по модулю (1 000 000 000) и в графу
// «X, м» не записано.»
QString ОтказГрафы(const QString& text, const QString& caption);
// A cell of a table whose stored text ТекстГрафыДопустим refuses (from an older plan, another
// program, a hand-edited file): its row and column (from 1) and the text.
struct ЯчейкаНеЧисло {
    int строка = 0;
    int графа = 0;
    QString текст;
};
// Every such cell of the grid of element n, row by row (none without a grid).
QList<ЯчейкаНеЧисло> НедопустимыеЯчейки(PlanDocument& plan, PlanDescriptions& descriptions, int n);

// ОчиститьТаблицу: removes the data rows from the last down to row 2, empties the texts and
// pictures of row 1 (columns 1 on) and numbers the rows again: one empty data row remains,
// the caption row stays.
void ОчиститьТаблицу(TextGrid& grid, int n, PlanDescriptions& descriptions);
