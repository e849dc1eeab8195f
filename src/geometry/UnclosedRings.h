#pragma once

// A contour typed without its closing row before an empty row, whose rows after it may close it.

#include <vector>

#include "geometry/TableContours.h"

class TextGrid;

// The contours of a table of closed rings that do not come back to their first point
// (НезамкнутыеКонтуры) whose first point comes back below after an empty row, where the table reads
// to other figures with that empty row taken out: the empty row may stand inside one ring that the
// rows after it close, or between this contour and the rings after it, and the two readings give
// different contours. No figure is taken from either. Where the first point comes back as the first
// point after the empty row, the other reading is one only where the contour after the ring it
// closes is closed too (or there is none): a ring typed without its closing row with the next typed
// from its first point would leave that next one short of its first point. Where both give the
// same figures it is none of these either.
std::vector<НезамкнутыйКонтур> НезамкнутыеПередПустой(const TextGrid& grid, int графаX, int графаY,
                                                      const ПараметрыКонтуров& параметры);
