#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "plan/PointCoordinates.h"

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

// What the topology of a table's rings, answered by the geometry engine (geometry/RingTopology.h),
// finds wrong with a contour that has an area: no figure of its own comes from it, and every reader
// that sums areas or writes rings names it (ИзъяныКонтуров) instead.
enum class ВидИзъяна {
    Самопересечение,  // two sides of its ring cross (or its ring passes a corner twice)
    Повтор,           // it repeats an earlier contour of its plot (the same region)
    Перекрытие,       // it overlaps an earlier contour of its plot (neither lies inside the other)
};
struct ИзъянКонтура {
    ВидИзъяна вид = ВидИзъяна::Самопересечение;
    // The contour's first and last row.
    int первая = 0;
    int последняя = 0;
    // Самопересечение: the two sides that cross, each by the rows of its two points (a to b, c to d; a
    // closing side ends at the row closing the ring). Повтор, Перекрытие: the first and last row of
    // the earlier contour, in a and b.
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    bool operator==(const ИзъянКонтура&) const = default;
};
// What is wrong, in the words a message names it by after its table: «строки 1–7: стороны контура
// между строками 2 и 3 и между строками 4 и 5 пересекаются».
QString ОписаниеИзъяна(const ИзъянКонтура& изъян);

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
    // A ring formed of pieces: its point rows, each corner once and the first again at the end
    // (КольцоЧастей::ряд); its area, its inner and outer test and a document read them. Empty for a
    // contour read over all its rows.
    std::vector<int> Ряд{};
    // Pieces that form no ring, read whole over their rows (ЧастиБезКольца names them):
    // no figure of an area comes from it; the accuracy of its points and its designation do.
    bool БезКольца = false;
    // What the topology of the table's rings finds wrong with it; nothing for a simple ring that
    // neither repeats nor overlaps an earlier contour of its plot (touching one along a side or at a
    // point is a contour of its own). Its area is then no figure: the readers name it.
    std::optional<ИзъянКонтура> Изъян{};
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
    // The pieces of an adjacent plot's boundary read as the rings they form end to start (for its
    // area and accuracy; ТочкиТаблицы::кольцаЧастей): each piece starts at the point the one before
    // it ended at, and the last ends at the first piece's first point; the rows between pieces are
    // read as breaks (never as gaps), a marker between them names nothing. A chain of pieces that
    // forms no ring (a piece starting elsewhere or running the other way, a piece of one point, more
    // than two ends at one point, no way back to the first point) is read whole over its rows,
    // marked БезКольца: ЧастиБезКольца names it, and a calculation that sums areas refuses it. No
    // numbering question is asked where a ring is formed of pieces. ОткрытыеКонцы is not read then.
    bool КольцаИзЧастей = false;
};

// Reads the grid into contours. First tidies its blank rows (РасставитьПустыеСтроки); then reads
// every contour: rows, area, largest error, kind and K, and the topology of their rings as the
// geometry engine answers it (КонтурТаблицы::Изъян). A ring inside an earlier ring, or inside a
// later ring of its own designation (a hole listed before its outer boundary), is a hole with a
// negative area, an island in that hole a positive one again; inside means its region lies in the
// other's (the geometry engine's answer, not two of its points): a ring touching another along a
// side or at a point from outside is a contour of its own, never a hole, whichever corner it is
// typed from. When the outer contours of one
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
// pair table's contour on its other side only) is none; so is a ring crossing itself whose lobes
// cancel out (its area 0, its points on no one line): ИзъяныКонтуров names it.
std::vector<std::pair<int, int>> КонтурыБезПлощади(const TextGrid& grid, int графаX, int графаY,
                                                   const ПараметрыКонтуров& параметры);

// The contours as КонтурыИзТаблицы reads them with the same columns and options, without changing
// the grid or asking anything: their rows (and those of their faults) are the rows the user sees.
КонтурыТаблицы КонтурыСтрокТаблицы(const TextGrid& grid, int& графаX, int& графаY, int графаПогрешности,
                                   const ПараметрыКонтуров& параметры);

// What the topology of the table's rings finds wrong (КонтурТаблицы::Изъян), in table order, read as
// КонтурыСтрокТаблицы reads them: the rows are the rows the user sees.
std::vector<ИзъянКонтура> ИзъяныКонтуров(const TextGrid& grid, int графаX, int графаY, const ПараметрыКонтуров& параметры);

// With КольцаИзЧастей: the chains of pieces that form no ring end to start
// (ТочкиТаблицы::цепочкиБезКольца), read without tidying or asking anything. None without that
// option.
std::vector<ЦепочкаБезКольца> ЧастиБезКольца(const TextGrid& grid, int графаX, int графаY,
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
