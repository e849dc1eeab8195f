#pragma once

#include <optional>
#include <vector>

#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"

// Entry k is the index of the first point of contour k; entries ascend and entry 0 is 0.
// Contour k ends before entry k + 1; the last contour ends at the last point.
using МассивНачал = std::vector<int>;

// Per contour: true when normalisation reversed it to run clockwise, false when it was tested
// and kept, empty when the clockwise option was off or the contour was left out.
using МассивОбработки = std::vector<std::optional<bool>>;

// The points, lines and contour starts one run works on: the drawing model, one import, one
// contour sort. The original kept these as program-wide arrays; here whoever fills them owns
// a set and hands it to the operations.
struct НаборТочек {
    МассивТочек ТочкиЧертежа;
    МассивЛиний ЛинииЧертежа;
    МассивНачал НачалаКонтуров;
    МассивОбработки КонтурОбработан;
};

// First and last index of contour k of `points` under `starts`; last < first for a contour
// that holds no point (a start past the end of the array).
struct ГраницыКонтура {
    int first = 0;
    int last = -1;
    bool пустой() const { return last < first; }
};
ГраницыКонтура ГраницыКонтураК(const МассивТочек& points, const МассивНачал& starts, int k);
