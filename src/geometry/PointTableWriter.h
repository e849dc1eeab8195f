#pragma once

#include "geometry/PointSet.h"
#include "plan/StyleCells.h"

#include <functional>

class TextGrid;

// Which columns of a point grid receive which field of the points, and how rows are laid out.
// A column of 0 or less is not written (designation, X and Y are always given).
struct ГрафыЗаписиТочек {
    int Обозначение = 1;
    int X = 2;
    int Y = 3;
    // Write from the grid's current row downwards over the rows there, rather than append.
    bool СТекущейСтроки = false;
    // A separator row before every contour but the first.
    bool ПустаяСтрока = false;
    // Receives КлючКонтура on every point row; when 0, contours are shown by marker and
    // separator rows.
    int Контур = 0;
    int Погрешность = 0;
    int Закрепление = 0;
    int Примечание = 0;
    int Радиус = 0;
    int ПогрешностьТекст = 0;
    int ТипТочки = 0;
    int ТипЛинии = 0;
    int ЦветТочки = 0;
    int ЦветЛинии = 0;
    int Подчеркивание = 0;
    int Курсив = 0;
    // X and Y receive XТекст and YТекст instead of the numbers.
    bool ТекстКоординат = false;
};

// Paints one style cell (point symbol, line type, colours) of a point grid after it was
// written; ПреобразоватьСтилиТаблицы unless the caller gives another (an empty one paints
// nothing).
using ПокраскаЯчейки = std::function<void(TextGrid& grid, int row, int col)>;

// Writes the points contour by contour into a point grid: one row per point, the contour
// structure as contour-column values or as marker and separator rows, a closing row repeating
// the first point of every open contour (except contours marked НеНормализовать), and the
// style cells painted. Only the given columns are touched. Rows are not renumbered. Change
// reports of the grid are held back while it writes.
void ТочкиВТаблицу(TextGrid& grid, const МассивТочек& points, const МассивНачал& starts,
                   const ГрафыЗаписиТочек& columns, const ПокраскаЯчейки& paint = &ПреобразоватьСтилиТаблицы);
