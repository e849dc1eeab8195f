#pragma once

// A contour typed without its closing row before an empty row, whose rows after it may close it.

#include <vector>

#include "geometry/TableContours.h"

class TextGrid;

// The contours of a table of closed rings that do not come back to their first point
// (НезамкнутыеКонтуры) whose first point comes back below after an empty row, and not as the first
// point after it: the empty row may stand inside one ring that the rows after it close (the ring
// then ends where its first point comes back), or between this contour and a ring passing through
// its first point. No figure is taken from either reading. A contour starting at its first point
// right after the empty row touches it there and is none of these.
std::vector<НезамкнутыйКонтур> НезамкнутыеПередПустой(const TextGrid& grid, int графаX, int графаY,
                                                      const ПараметрыКонтуров& параметры);
