#pragma once

#include <QString>
#include <QStringList>

#include "geometry/PointSet.h"

// Islands of an extract's contours: a ring that lies in a hole of its own contour (three nested
// rings in one contour element, as a malformed source lists them) is no ring of that contour but
// a contour of its own. Each contour of `points` (a run of points of one contour key) whose rings
// hold such an island is split: the island, with the holes inside it, goes after the contour
// under a number of its own: the next after the largest the object's contours of that base carry
// ("77:02:0002002:7(3)" after "(1)" and "(2)"); a contour without a number becomes "(1)" of its
// designation and its islands "(2)", "(3)"... A contour without a key is named by `основа` (the
// object's cadastral number). Returns what was done, one remark a contour, in Russian.
QStringList ОстроваОтдельно(МассивТочек& points, const QString& основа);
