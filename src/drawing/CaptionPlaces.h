#pragma once

#include <QPointF>

#include <vector>

#include "drawing/LabelObstacles.h"
#include "drawing/LabelSizes.h"

// The rings farther out that a label with a leader, or a caption inside its contour or beside it,
// is tried in: how many, and the direction of each of the eight places of a ring (east, north).
inline constexpr int kМестКольца = 8;
inline constexpr int kКолецМест = 6;
inline constexpr int kКольцоX[kМестКольца] = {1, 1, -1, -1, 0, 0, 1, -1};
inline constexpr int kКольцоY[kМестКольца] = {-1, 1, -1, 1, -1, 1, 0, 0};

// ВКольцах: each place of the rings farther out around `середина`, ring by ring, each place of a
// ring as far again as `h` beyond the one before; until `f` says stop (true). True when it did.
template <class F>
bool ВКольцах(const РамкаПодписи& середина, double h, F&& f) {
    for (int кольцо = 1; кольцо <= kКолецМест; ++кольцо)
        for (int k = 0; k < kМестКольца; ++k) {
            const double x = kКольцоX[k] * кольцо * h, y = kКольцоY[k] * кольцо * h;
            if (f(РамкаПодписи{середина.запад + x, середина.восток + x, середина.юг + y, середина.север + y}))
                return true;
        }
    return false;
}

// МестоПодписиКонтура: a contour's caption at one of its usual places, `g` clear of the contour's
// box beside it, in the order they are tried: 0 its top left corner at the box's centre, 1
// centred there, 2 left of the centre, 3 above it, 4 left above; 5 under the box, 6 over it, 7
// right of it, 8 left of it.
РамкаПодписи МестоПодписиКонтура(const ПодписьКонтура& к, int k, double g);

// МестаВнутриКонтура: the places of a caption inside its contour's rings, in the order they are
// tried: its usual place at the box's centre, centred at `опоры`' first point (the middle of the
// contour's widest stretch across: the box's centre for a rectangle; inside a triangle whose
// box's centre lies on its side), its other places at the box's centre, then farther out in rings
// around the centred one and around each of `опоры`. Only places within the contour's box; none
// where the caption is larger than the box.
std::vector<РамкаПодписи> МестаВнутриКонтура(const ПодписьКонтура& к, const std::vector<QPointF>& опоры, double g);

// МестаРядомСКонтуром: the places beside a contour, nearest to `начало` (where its leader starts)
// first: under, over, right and left of its box and at its corners (right below, right above,
// left below, left above), each also as far again as the caption is tall farther out ring by
// ring; of two as near, the one in that order.
std::vector<РамкаПодписи> МестаРядомСКонтуром(const ПодписьКонтура& к, QPointF начало, double g);
