#pragma once

#include <QList>

#include <functional>

class TextGrid;

// Column widths of table grids. A data column's width is a share of its grid's width in
// percent (ГрафШирина of its column record); the row-number column takes a tenth. Widths
// are whole twips, rounded with halves to the even neighbour.

// The width of a data column of `percent` in a grid `gridWidth` twips wide.
int ШиринаГрафыВТвипах(double percent, double gridWidth);
// The width of the row-number column of a grid `gridWidth` twips wide.
int ШиринаНомеровСтрок(double gridWidth);

// A grid's widths by description: data column col (1 .. cols - 1) whose share `доли[col - 1]`
// is above -1 takes gridWidth x share / 100 (columns without a share are left alone), the
// row-number column a tenth of the grid.
void ЗадатьШириныГрафПоДолям(TextGrid& grid, double gridWidth, const QList<double>& доли);

// One width pass over a grid whose columns are to be recomputed (the pass of ШиринаГраф
// that does not merely set the grids' width). `percentOf(col)` and `setPercent(col, p)`
// read and write ГрафШирина of the record of data column col (1 .. cols - 1):
// - by description (`byDescription`): every column whose share is above -1 takes
//   gridWidth x share / 100;
// - otherwise, after a resize (`widthBefore` > 0): every column whose share is above -1
//   and that has a width keeps its share of the old width: that share (rounded) becomes
//   its ГрафШирина and its new width gridWidth x share / 100 (a share that rounds to 0
//   leaves the column alone);
// - otherwise every column keeps its width.
// Then the row-number column takes a tenth of the grid.
void ПересчитатьШириныГраф(TextGrid& grid, double gridWidth, bool byDescription, double widthBefore,
                           const std::function<double(int col)>& percentOf,
                           const std::function<void(int col, double percent)>& setPercent);
