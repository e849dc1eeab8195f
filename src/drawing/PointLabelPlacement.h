#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "drawing/LabelSizes.h"
#include "drawing/PointPlaces.h"
#include "geometry/DrawingPoint.h"

// PointLabelPlacement: `РасставитьПодписиТочек`, where the labels of a drawing's points go so
// that no label covers any mark of the drawing: another label, a contour's caption, a point's
// symbol, a line or contour segment, a circle of a radius, a length figure.
//
// Each label is tried in a fixed order at the usual places around its point, each beyond the
// point's own symbol, the first free one taken: right below (a blank to the right of the point or
// of its symbol's edge, its top at the point's height, the place a lone dot's label always has),
// right above, left below, left above, below, above, right and left, then right below, right
// above, left below and left above beyond the symbol's corners (clear of a line along the
// point's height, as at a plot's corner whose other places lie beyond the frame). The points are
// taken in their order, so the same drawing always gets the same labels. A label that finds no
// free place joins its names to the label of the nearest named point nearer than the label is tall
// («н4 (5, 6)»), and that label is placed again with its longer text: a chain of near points ends
// as one label. Points of one place (`ПодписиМестТочек`, within `допуск`) are one label from the
// start. A label joins at most ten names. Where only labels of points farther away, or labels
// full, leave no room (a crowd of points at too small a scale, a screen zoomed far out) the label
// takes the place free of other labels over the least ink (a line rather than a symbol), told
// with what it covers; else the first free place farther out in rings around its point, with a
// leader drawn to it; else its first place, over another label: both are told as not legible
// there. The frame of a printed drawing is kept clear as a symbol is: a label crosses it
// only where no place inside is free of other labels, and then rather over ink inside than cut
// outside. The contours' captions are placed first, keeping off the same marks, each inside its
// own contour's rings where it has them, else beside the contour with a leader from inside it that
// crosses no other plot's side and no text where any such place is free, never inside another
// contour but where none is free anywhere, and then said (ПодписьКонтура); a point's names outrank
// them: a label whose only free places inside are taken by captions takes one, and so does a label
// with no other place left, and those captions are placed again after all labels. A text that lies on another (a label, a caption, a length figure, which keeps its
// place at its line's middle) is named as not read, and so is the other.
//
// The placement is a pure computation over its arguments (no widget, no shared state), so it
// may run on any thread; every mark is found through a grid of cells about a label's height,
// so its cost grows with the number of points, not with its square.

РасстановкаПодписейТочек РасставитьПодписиТочек(const МассивТочек& точки, double допуск,
                                                  const РазмерыПодписейТочек& размеры,
                                                  const std::vector<ПодписьКонтура>& контуры = {});
