#pragma once

#include "geometry/DrawingPoint.h"

#include <QString>

#include <optional>
#include <vector>

class TextGrid;

// One contour of a point table as the calculations see it: one entry per ring, in the order
// of the table.
struct КонтурТаблицы {
    // The designation: the text of the title row above it, or the default designation.
    QString Обозначение;
    // First and last grid row of its points (a closed ring repeats its first point last).
    int ПерваяСтрока = 0;
    int ПоследняяСтрока = 0;
    // Area in square metres rounded to 2 decimals; negative for a ring taken as an inner
    // boundary, 0 for a ring that encloses no area.
    double Площадь = 0;
    // The largest mean square error of its points; -2 when none of them has one.
    double Погрешность = -2;
    // 1 for an outer ring (area not negative), 0 for an inner one.
    int Внешний = 1;
    // K of the bounding box of its points.
    double СоотношениеСторон = 0;
};
using СписокКонтуров = std::vector<КонтурТаблицы>;

// How a point table is read into contours.
struct ПараметрыКонтуров {
    int столбецX = 2;
    int столбецY = 3;
    int столбецПогрешности = 4;
    // The designation of the contours before the first title row.
    QString обозначение;
    // Captions the order question names (empty: the short question).
    QString вкладка;
    QString таблица;
    // In a table of existing and refined coordinates: the existing pair instead of the refined.
    bool существующиеКоординаты = false;
    // A contour also ends before a row that is empty from column 2 on.
    bool открытыеКонтуры = false;
    // Areas are not computed (all 0).
    bool безПлощадей = false;
};

// The reader of contours from a point table (the contour list of the points subsystem). It
// may ask its question about the order of the contours and correct the grid. Nothing when
// the reader is not available.
class ЧтениеКонтуров {
public:
    virtual ~ЧтениеКонтуров() = default;
    virtual std::optional<СписокКонтуров> прочитать(TextGrid& grid, const ПараметрыКонтуров& параметры) = 0;
};

// The reader the calculations use; until one is installed, none is available.
ЧтениеКонтуров& чтениеКонтуров();
// Installs a reader (not owned); nullptr restores the default.
void установитьЧтениеКонтуров(ЧтениеКонтуров* reader);

// СжатьСписокУчастков: drops every entry of area exactly 0, keeping the order of the others.
void СжатьСписокУчастков(СписокКонтуров& контуры);

// Appends the points of grid rows first..last whose X and Y cells are both neither "" nor
// "-" (trimmed), read with "," as "."; only X and Y are filled.
void ДобавитьТочкиСтрок(const TextGrid& grid, int xColumn, int yColumn, int first, int last, МассивТочек& points);

// K of the points: the longer side of their bounding box over the shorter; 0 when the
// shorter is 0 or there is no point.
double СоотношениеСторонТочек(const МассивТочек& points);

// The raw admissible error of an area P from the mean square error m (already rounded):
// 1996 formula 2 x m x sqrt(P) x sqrt((1 + K^2) / (2K)), 0 when K is 0; 2003 formula
// 3.5 x m x sqrt(P). The square root of a negative area counts as 0.
double ПогрешностьПлощади(double P, double m, bool формула1996, double K);

// Mt held in single precision rounded to 2 decimals, halves to even (0.125 gives 0.12).
double ОкруглитьПогрешностьТочек(double Mt);

// The shortest text of a single-precision number with "." (12, 11.07, 0.35).
QString ТекстОдинарногоСТочкой(float число);
