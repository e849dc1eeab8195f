#pragma once

#include <vector>

#include "geometry/TableContours.h"

// The contours of one plot or part: consecutive contours whose designations agree up to the
// first "(" (trimmed), copies of their records in table order.
using ГруппаКонтуров = КонтурыТаблицы;

// Splits the contours read from a point table into groups, one per run of consecutive contours
// with the same plot designation; a plot interrupted by another plot's contours gives two groups.
// No contour gives no group.
std::vector<ГруппаКонтуров> СгруппироватьКонтуры(const КонтурыТаблицы& contours);

// The group key of a designation: its text before the first "(", trimmed of blanks.
QString КлючГруппыКонтура(const QString& designation);
