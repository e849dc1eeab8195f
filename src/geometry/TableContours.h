#pragma once

#include <QString>

#include <utility>
#include <vector>

class Prompter;
class TextGrid;

// The contours of a point table, as the calculations read them.
//
// A point table (row 0 captions, column 0 row numbers, column 1 the designation) holds its
// contours one after another. Its rows are read once by ТочкиТаблицы (plan/PointCoordinates.h):
// a separator (nothing in it) or a marker (a designation alone before a contour's first point,
// for example ":ЗУ1(2)") is blank and lies between contours; a point gives its coordinates; a point
// that cannot be read, and a gap (a blank row inside a ring, which the ring read on past it closes),
// is no point of any contour and never splits one (the caller names them before it reads, see
// ТочкиТаблицы::нечитаемые and ::пропуски). A contour ends at the row that repeats its first point;
// an unclosed contour ends at its last row before the next blank row. With open ends every blank
// row and every marker ends the piece before it: no ring is read across one.
//
// A pair table carries an existing and a refined coordinate pair: the caption of column 3 (or
// else of column 2) is "X сущ, м", the refined pair stands two columns to the right.

// One contour of the table (one entry of the contour list), in table order.
struct КонтурТаблицы {
    // Its marker text, else the designation of the contour before it, else the caller's default.
    QString Обозначение;
    // Grid rows of its first and last point (normally the closing row).
    int ПерваяСтрока = 0;
    int ПоследняяСтрока = 0;
    // Square metres, rounded to two decimals (halves to even); negative for an inner boundary,
    // 0 for a ring of no area.
    double Площадь = 0;
    // Largest mean square error of its rows, metres; -2 when no row has one.
    double Погрешность = 0;
    // 1 for an outer boundary (area 0 or more), 0 for an inner one.
    int Внешний = 0;
    // For an inner boundary, the index of the outer contour whose ring encloses it (the smallest
    // such), else -1.
    int Охватывающий = -1;
    // Aspect ratio K of the bounding box of its points.
    double СоотношениеСторон = 1;
    // False for a contour that starts on the table's last row: then only the designation, the
    // first row and K = 1 are set, every other field reads 0.
    bool Прочитан = false;
};

using КонтурыТаблицы = std::vector<КонтурТаблицы>;

// How a point table is read into contours.
struct ПараметрыКонтуров {
    // Designation of the first contour when no marker row names it (for example the value of
    // the plot's designation field).
    QString ОбозначениеПоУмолчанию;
    // Tab caption of the section and caption of the table, only for the renumbering question;
    // an empty section caption leaves the location out of it.
    QString ЗаголовокРаздела;
    QString ЗаголовокТаблицы;
    // In a pair table read the existing pair instead of the refined one.
    bool СуществующаяПара = false;
    // A contour also ends at its last row before a blank row, closed or not (this is always
    // so for an unclosed contour; the flag also ends a contour whose closing row lies further).
    // Open pieces are not numbered: no numbering question is asked over them.
    bool ОткрытыеКонцы = false;
    // The pieces of an adjacent plot's boundary read as the rings they form (for its area and
    // accuracy): a ring runs from its first point across the blank rows and markers between pieces
    // to the first later point repeating it; the rows between pieces are read as pieces (never as
    // gaps), a marker between them names nothing. Pieces that never come back to the first point
    // run to the table's last row, unclosed (ЧастиБезКольца names them). No numbering question is
    // asked where a ring is formed of pieces. ОткрытыеКонцы is not read then.
    bool КольцаИзЧастей = false;
};

// Reads the grid into contours. First tidies its blank rows (РасставитьПустыеСтроки); then reads
// every contour: rows, area, largest error, kind and K. A ring inside an earlier ring, or inside a
// later ring of its own designation (a hole listed before its outer boundary), is a hole with a
// negative area, an island in that hole a positive one again. When the outer contours of one
// plot share a number, or an inner boundary carries another designation than the contour before
// it, asks "Порядок нумерации контуров, ... Исправить?" and on Yes renumbers the designations
// base(1), base(2), ... in column 1 (inner boundaries follow their outer contour).
//
// графаX and графаY name the X and Y columns; in a pair table they are replaced by the columns
// actually read (3/4 or 5/6 when column 3 is "X сущ, м", else 2/3 or 4/5). Changes of the grid
// (tidying and renumbering) go through the grid, so a plan's grid marks the plan changed. The
// row numbers in column 0 are left to the caller. No grid, or a table without any point row,
// gives no contour.
КонтурыТаблицы КонтурыИзТаблицы(TextGrid* grid, int& графаX, int& графаY, int графаПогрешности,
                                const ПараметрыКонтуров& параметры, Prompter& prompter);
// The same with the program's prompter.
КонтурыТаблицы КонтурыИзТаблицы(TextGrid* grid, int& графаX, int& графаY, int графаПогрешности,
                                const ПараметрыКонтуров& параметры);

// The contours of the table that enclose no area (fewer than three distinct points, or all on one
// line: the area the reading gives, to two decimals, is 0), first and last row each, read as
// КонтурыИзТаблицы reads them with the same columns and options, without tidying or asking
// anything: their rows are the rows the user sees. A contour without any point in the pair read (a
// pair table's contour on its other side only) is none.
std::vector<std::pair<int, int>> КонтурыБезПлощади(const TextGrid& grid, int графаX, int графаY,
                                                   const ПараметрыКонтуров& параметры);

// With КольцаИзЧастей: the chains of pieces that never come back to their first point, first and
// last row each (the last being the table's last row), read without tidying or asking anything.
// None without that option.
std::vector<std::pair<int, int>> ЧастиБезКольца(const TextGrid& grid, int графаX, int графаY,
                                                const ПараметрыКонтуров& параметры);

// A contour of a table of closed rings that does not come back to its first point (its last row is
// no point repeating the first), read as КонтурыИзТаблицы reads the rings, without tidying or asking
// anything: its first and last row; the first later row that repeats its first point (-1 when none)
// and the first separator between the contour and that row (-1 when none), an empty row that may
// stand inside the ring. None where the table is read in open pieces (ОткрытыеКонцы or
// КольцаИзЧастей). A contour without any point (rows that cannot be read) is none either: those rows
// are named as points that cannot be read.
struct НезамкнутыйКонтур {
    int первая = 0;
    int последняя = 0;
    int повтор = -1;
    int пустая = -1;
};
std::vector<НезамкнутыйКонтур> НезамкнутыеКонтуры(const TextGrid& grid, int графаX, int графаY,
                                                 const ПараметрыКонтуров& параметры);

// Tidies the blank rows: runs of blank rows collapse into one (rows carrying marker texts stay),
// a blank last row and a blank first row without marker text go, and a blank row is inserted
// after every contour that runs straight into the next one. A table of one data row stays.
// The rows are read as the contours are (open ends or closed rings): a gap inside a ring is no
// blank row and stays.
void РасставитьПустыеСтроки(TextGrid* grid, int графаX, int графаY, bool открытыеКонцы = false);

// The last row of the contour that starts at `start`: the first later point that repeats its X and
// Y (and, in a pair table, the other pair too) as numbers; with open ends also the last row before
// a blank row. An unclosed contour ends at its last row before the next blank row, or at the
// table's last row. (The pair flag is kept for callers; the table's captions say whether it is a
// pair table.) Open ends read every blank row as one (ТочкиТаблицы, ЧтениеКонтуровТочек).
int КонецКонтура(const TextGrid& grid, int графаX, int графаY, int start, bool парная, bool открытыеКонцы);

// A table with an existing and a refined pair (the caption of column 3 or 2 is "X сущ, м").
bool ТаблицаСПарами(const TextGrid& grid);
// Rows 2 .. last column of the row hold only "" or "-" (a marker row counts as blank), as a printed
// table shows a heading row. A row past the last is not blank. The contours read their rows
// through ТочкиТаблицы instead.
bool СтрокаКонтураПуста(const TextGrid& grid, int row);
// The text of a designation before its first "(".
QString ОсноваОбозначения(const QString& designation);
