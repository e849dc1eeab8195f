#pragma once

// A contour typed without its closing row before an empty row, whose rows after it may close it.

#include <vector>

#include "geometry/TableContours.h"

class TextGrid;

// The contours of a table of closed rings that do not come back to their first point
// (НезамкнутыеКонтуры) whose first point comes back below after an empty row, where the table reads
// to other figures with that empty row taken out: the empty row may stand inside one ring that the
// rows after it close, or between this contour and the rings after it, and the two readings give
// different contours. No figure is taken from either. Where both give the same figures (a ring
// typed without its closing row, the next starting at its first point) it is none of these.
std::vector<НезамкнутыйКонтур> НезамкнутыеПередПустой(const TextGrid& grid, int графаX, int графаY,
                                                      const ПараметрыКонтуров& параметры);
