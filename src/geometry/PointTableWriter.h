#pragma once

#include <functional>

#include "geometry/PointSet.h"
#include "plan/StyleCells.h"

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
    // The numbers of X and Y written with "." rather than the regional ",": the table's number
    // normalisation, which follows, would turn the one into the other (see
    // ЧислаГрафыСТочкой); the cells are then written once.
    bool КоординатыСТочкой = false;
    // And with exactly two decimals where they have fewer ("5,4" as "5.40", not "0"): the
    // normalisation of a two-decimal column would write them so.
    bool КоординатыДвумяЗнаками = false;
};

// Paints one style cell (point symbol, line type, colours) of a point grid after it was
// written; ПреобразоватьСтилиТаблицы unless the caller gives another (an empty one paints
// nothing).
using ПокраскаЯчейки = std::function<void(TextGrid& grid, int row, int col)>;

// Makes room in a point grid for `points` points in `contours` contours written after its rows:
// a row a point and a few a contour (its closing row, a separator row, a marker row), so that a
// large import grows the grid's cells once instead of doubling them again and again.
void ЗарезервироватьСтрокиТочек(TextGrid& grid, size_t points, size_t contours);

// Writes the points contour by contour into a point grid: one row per point, the contour
// structure as contour-column values or as marker and separator rows, a closing row repeating
// the first point of every open contour (except contours marked НеНормализовать), and the
// style cells painted. Only the given columns are touched. Rows are not renumbered. Change
// reports of the grid are held back while it writes.
void ТочкиВТаблицу(TextGrid& grid, const МассивТочек& points, const МассивНачал& starts,
                   const ГрафыЗаписиТочек& columns, const ПокраскаЯчейки& paint = &ПреобразоватьСтилиТаблицы);

// The same writing fed one contour at a time, for a caller that makes each contour's points
// only when it writes them: the contours handed in their order (an empty contour too, where the
// starts hold one) give exactly the rows ТочкиВТаблицу gives for the whole array under starts
// beginning at 0. What carries from one contour to the next (the empty table's first row, the
// separator rows, the marker rows of a changed key, the row written last) is kept here. Change
// reports of the grid are held back while the object lives.
class ЗаписьТочекВТаблицу {
public:
    ЗаписьТочекВТаблицу(TextGrid& grid, const ГрафыЗаписиТочек& columns,
                        ПокраскаЯчейки paint = &ПреобразоватьСтилиТаблицы);
    ~ЗаписьТочекВТаблицу();
    ЗаписьТочекВТаблицу(const ЗаписьТочекВТаблицу&) = delete;
    ЗаписьТочекВТаблицу& operator=(const ЗаписьТочекВТаблицу&) = delete;

    // Writes the next contour: `count` points from `points`, the closing row after them.
    void Контур(const ТочкаЧертежа* points, size_t count);
    void Контур(const МассивТочек& points) { Контур(points.data(), points.size()); }

    // Writes one point: `newContour` when a contour start falls on it, `lastOfContour` when the
    // next one falls after it, `contourFirst` the first point of its contour.
    void Точка(const ТочкаЧертежа& p, bool newContour, bool lastOfContour, const ТочкаЧертежа& contourFirst);

private:
    void begin();
    void nextRow();
    void writeCells(const ТочкаЧертежа& p);
    void set(int col, const QString& text);
    // A coordinate: its text as read where the columns say so, else the number's text.
    void setNumber(int col, double value, const QString& asRead);
    void setPainted(int col, const QString& text);

    TextGrid& m_grid;
    const ГрафыЗаписиТочек m_c;
    const ПокраскаЯчейки m_paint;
    const bool m_redraw;

    bool m_begun = false;
    size_t m_contours = 0;
    QString m_previousKey;
    int m_row = 0;
    bool m_tableEmpty = false;
    bool m_separatorAdded = false;
    bool m_keyChanged = false;
};
