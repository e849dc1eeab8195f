#pragma once

#include <QString>

#include "geometry/TableContours.h"

class TextGrid;

// Look-ups in the grid of a point table, row by row, with the cell texts compared exactly
// (no numeric tolerance). Rows whose cells from column 1 on are all "" or "-" are skipped.
// Layouts: plain (1 designation, 2 X, 3 Y) and refined (1 designation, 2 refined designation,
// 3/4 existing X/Y, 5/6 refined X/Y); the generation-4 layout has 1 designation, 2/3 existing,
// 4/5 refined.

// The result of a text look-up that found nothing.
inline const QString НеНайдено = QStringLiteral("Не найдено");

// The designation of the first row whose X and Y cells (2/3 plain, 5/6 refined) equal x and y;
// in the refined layout column 2, or column 1 when that is "" or "-". "Не найдено" when none,
// and without a search when both x and y are "" or "-".
QString найтиСовпадение(const TextGrid* grid, const QString& x, const QString& y, bool plain);

// The column-1 designation of the first row of a generation-4 grid whose columns 2-5 equal
// columns 3-6 of row `row` of a refined grid; "Не найдено" when none or a grid is missing.
QString найтиСовпадение04(const TextGrid* grid04, const TextGrid* refined, int row);

// The first row whose designation (trimmed; refined layout: column 2, or column 1 when that is
// "" or "-") equals the designation, which is trimmed in place; 0 when none.
int найтиСовпадениеНаоборот(const TextGrid* grid, QString& designation, bool plain);

// The section key whose point table keeps the refined designation in column 2.
inline const QString РазделУточняемых = QStringLiteral("УточняемыеУчастки");

// Rewrites a list of boundary points ("1, 3-7, 12") so that every range (an item holding "-")
// becomes the explicit list of its points from start to end, each as designation "*" row,
// joined by ",". A range is followed along a contour of `contours` (read from the same grid)
// in table order, around its closing point; only contours designated `contour` when that is not
// empty; failing that along the whole table. An unresolved range keeps its text without one
// leading and one trailing "-"; items of dashes alone and single points stay as written.
// `section` is the key of the section being edited: for РазделУточняемых the designation is read
// from column 2 from the first row that has one there on.
void ПереписатьСмежные(QString& list, const TextGrid& grid, const КонтурыТаблицы& contours, const QString& contour,
                       const QString& section);
