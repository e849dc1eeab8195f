#pragma once

// The coordinates a point of a table leaves empty: ПустыеКоординатыСтроки, ПустыеКоординатыТочки,
// ПустыеКоординаты; and the captions that name them, НадписьБезМеток.

#include <QList>
#include <QString>
#include <QStringView>

#include "plan/GridHelpers.h"

class PlanDescriptions;
class PlanDocument;
class TextGrid;

// A coordinate cell that holds no value: empty, blanks, or dashes and blanks ("-" stands for none).
bool КоординатаНеЗаполнена(QStringView text);

// Which coordinates of the pair in columns x and y a row leaves empty. The row is a point of that
// pair when it holds either coordinate; in a table of one pair right after the designation (X in
// column 2, Y in 3) also when it holds its designation (column 1) and anything else from column 2
// on, for the contours of such a table read every such row as a point. A row that holds no
// coordinate and nothing but its designation names the contour that follows, and a row with
// nothing in it separates contours: neither is a point.
struct ПустыеКоординатыСтроки {
    bool x = false;
    bool y = false;
    bool есть() const { return x || y; }
};
ПустыеКоординатыСтроки ПустыеКоординатыТочки(const TextGrid& grid, int row, int x, int y, bool однаПара);

// Every coordinate a point of the grid of element n leaves empty, row by row (an empty text in
// each). Its coordinate pairs are the columns with two decimals captioned X (or Х) each followed
// by one captioned Y (or У); none without a grid.
QList<ЯчейкаНеЧисло> ПустыеКоординаты(PlanDocument& plan, PlanDescriptions& descriptions, int n);

// A field's or column's caption as a message names it: without the marks "!" and "*" before it
// and the blanks at its ends.
QString НадписьБезМеток(QStringView caption);
