#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "geometry/DrawingPoint.h"

// PointPlaces: `ПодписиМестТочек`, the label each point prints with, by the points' order: the
// first point of a place carries the names of all points there, its own first and the others in
// brackets ("н3 (1)", "н3 (1, 5)"), so that two designations of one place never print over each
// other; a point of a place already labelled prints none (a contour's closing point, a point
// shared by two contours). Points within `допуск` metres of a place's first point are of that
// place (two surveys of one corner a centimetre apart); with 0 only equal coordinates are.
std::vector<std::optional<QString>> ПодписиМестТочек(const МассивТочек& точки, double допуск = 0);

// The places of the points and their names: for each point the index of the first point of its
// place (as `ПодписиМестТочек` finds them), and at that index the place's distinct names, trimmed,
// its own first. A place holds at most ten names: one of more is split, in the names' order, into
// places of ten, each at the first point of its names, so that no label prints more than ten.
struct МестаИменТочек {
    std::vector<size_t> места;
    std::vector<QStringList> имена;
};
МестаИменТочек ИменаМестТочек(const МассивТочек& точки, double допуск);
// `ПодписиМестТочек` of places already found.
std::vector<std::optional<QString>> ПодписиМестТочек(const МассивТочек& точки, const МестаИменТочек& места);
// Names as one label: the first, the others in brackets ("н3 (1, 5)"); one name alone.
QString ПодписьИмен(const QStringList& имена);

// The distance below which a drawing at 1:N cannot show two points apart: half a millimetre of
// paper, in ground metres. 0 for a scale that is not positive.
double ДопускМестаТочек(double знаменательМасштаба);

