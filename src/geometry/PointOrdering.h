#pragma once

#include <QString>

#include <array>
#include <vector>

class TextGrid;

// Ordering the rows of a point table with existing and refined coordinates (УУТочки and the
// tables of part boundaries that begin with the same columns): 1 designation, 2 refined
// designation, 3/4 existing X/Y, 5/6 refined X/Y, 7 mean square error, 8 fixing, 9 (when the
// grid has it) a further text.
//
// A point imported once into the existing pair and once into the refined pair stands in two
// rows; the ordering merges each such pair of rows into one row holding both pairs, lets the
// new points (designations beginning with "н") follow the point after which they stand, keeps
// a point known in one state only in a row of its own with "-" in the other pair, and keeps the
// heading row of each contour (a designation without coordinates) at its head.

// One output row: the nine texts of columns 1 to 9.
using ЗаписьСтрокиТочки = std::array<QString, 9>;

// What column 9 holds (УУТочки of two schema generations): a text of the point as it is fixed
// (the kind of its fixing) or the accuracy of the existing point.
enum class Графа9 { Закрепления, ТочностьСуществующей };

// What an ordering did: rewrote the grid, found nothing to order (no row holding one pair
// only), or left it as it was because some row holding a coordinate found no place.
enum class ИтогУпорядочения { Упорядочено, НечегоУпорядочить, СтрокиБезМеста };

// Orders the grid in place. Numbers are written with "." and at most 15 significant digits, an
// empty accuracy as "0", an absent pair as "-". The grid is rewritten only when every row that
// holds a coordinate found its place; otherwise, or when nothing was ordered, it stays as it was.
// A merged row takes Mt and the fixing (columns 7 and 8) from the refined point's row and
// column 9 from the row of the point it belongs to (`графа9`), or from the other row where that
// one holds nothing. Blank rows are not written back. A note row (no coordinate and no designation, but a text in
// a further column) takes no part in the ordering: the rows around it merge across it, and it
// comes back as it stood, after the row that stood above it. Returns whether the grid was
// rewritten; `итог`, when given, receives why.
bool УпорядочитьТочки(TextGrid& grid, ИтогУпорядочения* итог = nullptr, Графа9 графа9 = Графа9::Закрепления);

// The records the ordering would write, without touching the grid; empty when it would leave
// the grid as it is.
std::vector<ЗаписьСтрокиТочки> УпорядоченныеЗаписи(const TextGrid& grid, ИтогУпорядочения* итог = nullptr,
                                                   Графа9 графа9 = Графа9::Закрепления);
