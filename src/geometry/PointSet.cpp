/*
 * Cuts one contour's index range out of a flat point array by the list of contour starts.
 */
#include <algorithm>

#include "geometry/PointSet.h"

ГраницыКонтура ГраницыКонтураК(const МассивТочек& points, const МассивНачал& starts, int k) {
    ГраницыКонтура range;
    if (k < 0 || k >= static_cast<int>(starts.size()))
        return range;
    const int upper = ВГраницаТочек(points);
    range.first = std::max(starts[static_cast<size_t>(k)], 0);
    // With starts 0, 4 and ten points, contour 0 is 0..3 and contour 1 is 4..9.
    range.last = k + 1 < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(k) + 1] - 1 : upper;
    range.last = std::min(range.last, upper);
    return range;
}
