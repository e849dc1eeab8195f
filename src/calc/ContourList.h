#pragma once

#include <QString>

#include <vector>

#include "platform/Service.h"

#include "geometry/DrawingPoint.h"
#include "geometry/TableContours.h"

class TextGrid;

using СписокКонтуров = КонтурыТаблицы;

// A point table to read: its X, Y and mean-square-error columns and the reading options.
struct ЗапросКонтуров {
    int столбецX = 2;
    int столбецY = 3;
    int столбецПогрешности = 4;
    ПараметрыКонтуров параметры;
};

// The reader of contours from a point table. It may ask its question about the order of the
// contours and correct the grid.
class ЧтениеКонтуров {
public:
    virtual ~ЧтениеКонтуров() = default;
    virtual СписокКонтуров прочитать(TextGrid& grid, const ЗапросКонтуров& запрос) = 0;
};

// The reader the calculations use: the points subsystem's КонтурыИзТаблицы unless another is
// installed.
template <>
ЧтениеКонтуров& Service<ЧтениеКонтуров>::fallback();
inline ЧтениеКонтуров& чтениеКонтуров() { return Service<ЧтениеКонтуров>::get(); }

// The inner-boundary question: a ring taken as inner whose designation differs from the one
// before it may be a contour of its own; Yes makes it one (its area positive, an outer ring).
// The wording names what the table holds: contours, contours or parts, contours or plots.
enum class ВопросКонтура { Контур, Часть, Участок };
void ПроверитьВнутренниеГраницы(СписокКонтуров& контуры, ВопросКонтура вид = ВопросКонтура::Контур);

// СжатьСписокУчастков: drops every entry of area exactly 0, keeping the order of the others.
void СжатьСписокУчастков(СписокКонтуров& контуры);

// Appends the points of grid rows first..last that give a position in columns X and Y
// (ПоложениеВСтроке: both cells filled and read as typing reads them); only X and Y are filled.
void ДобавитьТочкиСтрок(const TextGrid& grid, int xColumn, int yColumn, int first, int last, МассивТочек& points);

// K of the points: the longer side of their bounding box over the shorter; 0 when the
// shorter is 0 or there is no point.
double СоотношениеСторонТочек(const МассивТочек& points);

// The raw admissible error of an area P from the mean square error m (already rounded):
// 1996 formula 2 x m x sqrt(P) x sqrt((1 + K^2) / (2K)), 0 when K is 0; 2003 formula
// 3.5 x m x sqrt(P). The square root of a negative area counts as 0.
double ПогрешностьПлощади(double P, double m, bool формула1996, double K);

// Mt held in single precision rounded to 2 decimals as the point table shows it and the XML
// states it (Формат2's rule: the shortest text of the single-precision value, halves away from
// zero: 0.125 gives 0.13), so that an area's error is computed from the Mt the plan states.
double ОкруглитьПогрешностьТочек(double Mt);

// The area of a plot from its contours read, before rounding: every contour summed (an inner
// boundary subtracts, a contour of no area adds nothing); and the raw admissible error of that
// area from Mt, the largest error of the contours with an area (0.1 standing in, and stored, for
// one whose points give none: `погрешностьПоУмолчанию` says so), by the 1996 formula with K of all
// their points (rows of `grid` in columns x and y) or by the 2003 one.
struct ИтогПлощади {
    double площадь = 0;
    double погрешность = 0;
    bool погрешностьПоУмолчанию = false;
};
ИтогПлощади ИтогПлощадиКонтуров(СписокКонтуров& контуры, const TextGrid* grid, int x, int y, bool формула1996);

// The shortest text of a single-precision number with "." (12, 11.07, 0.35).
QString ТекстОдинарногоСТочкой(float число);
