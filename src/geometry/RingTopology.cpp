/*
 * Tells whether a closed ring crosses itself and how two rings lie to each other, using the GEOS
 * library. ТопологияКолец turns its rings into polygons once, in the constructor, and then answers
 * questions by ring index. It closes each ring itself, so it expects corners without a repeated
 * end point; the free functions get these from УглыКольца before building a short-lived object. A
 * relation between regions needs rings that do not cross themselves, which is why
 * РасположениеТочек asks пересечение first.
 */
#include <geos_c.h>

#include <algorithm>

#include "geometry/RingTopology.h"

namespace {

// The engine's notices and errors are answered by its results (a failed call gives 2 or null),
// never printed.
void молча(const char*, void*) {}

}  // namespace

// A box of places, to pass over pairs of rings and of sides that cannot meet.
struct РамкаКольца {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The comparisons include equality, so boxes that merely touch still go on to the exact test.
    bool встречает(const РамкаКольца& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
};

static РамкаКольца рамкаОтрезка(const ТочкаXY& a, const ТочкаXY& b) {
    return {std::min(a.X, b.X), std::max(a.X, b.X), std::min(a.Y, b.Y), std::max(a.Y, b.Y)};
}

// The four vectors run in parallel: index k means the same ring in each, with a null region and a
// null prepared form where none could be made. The geometries are owned here and belong to the
// context h.
struct ТопологияКолец::Данные {
    GEOSContextHandle_t h = nullptr;
    std::vector<МассивXY> углы;
    std::vector<GEOSGeometry*> области;  // each ring's region (a polygon), null for fewer than 3 corners
    std::vector<const GEOSPreparedGeometry*> готовые;
    std::vector<РамкаКольца> рамки;

    // The line string takes over the coordinate sequence; the caller owns the result and must
    // destroy it with the same context.
    GEOSGeometry* отрезок(const ТочкаXY& a, const ТочкаXY& b) const {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, seq, 0, a.X, a.Y);
        GEOSCoordSeq_setXY_r(h, seq, 1, b.X, b.Y);
        return GEOSGeom_createLineString_r(h, seq);
    }
    // Whether sides i and j of ring k meet where they should not: neighbours elsewhere than at their
    // shared corner (or along it), others anywhere.
    bool встречаются(const МассивXY& ring, size_t i, size_t j) const {
        const size_t n = ring.size();
        const ТочкаXY &a = ring[i], &b = ring[(i + 1) % n], &c = ring[j], &e = ring[(j + 1) % n];
        if (!рамкаОтрезка(a, b).встречает(рамкаОтрезка(c, e)))
            return false;
        GEOSGeometry* s = отрезок(a, b);
        GEOSGeometry* t = отрезок(c, e);
        const bool neighbours = (i + 1) % n == j || (j + 1) % n == i;
        // Neighbours meet at the shared corner alone: no inside of one meets the other.
        const char answer = neighbours ? GEOSRelatePattern_r(h, s, t, "FF*F*****") : GEOSIntersects_r(h, s, t);
        GEOSGeom_destroy_r(h, s);
        GEOSGeom_destroy_r(h, t);
        // GEOS answers 0, 1 or 2 for a failure. Comparing this way makes a failed test count as a
        // meeting in both cases.
        return neighbours ? answer != 1 : answer != 0;
    }
};

ТопологияКолец::ТопологияКолец(const std::vector<МассивXY>& кольца) : d(std::make_unique<Данные>()) {
    d->h = GEOS_init_r();
    GEOSContext_setNoticeMessageHandler_r(d->h, молча, nullptr);
    GEOSContext_setErrorMessageHandler_r(d->h, молча, nullptr);
    d->углы = кольца;
    for (const МассивXY& ring : кольца) {
        // Starts inside out so that the first point sets all four limits. A ring without points
        // keeps this box, which meets no other.
        РамкаКольца box{1e300, -1e300, 1e300, -1e300};
        for (const ТочкаXY& p : ring)
            box = {std::min(box.minX, p.X), std::max(box.maxX, p.X), std::min(box.minY, p.Y), std::max(box.maxY, p.Y)};
        d->рамки.push_back(box);
        GEOSGeometry* region = nullptr;
        if (ring.size() >= 3) {
            // One place more than there are corners, as a linear ring must end where it starts: 4
            // corners give 5 places, the index wrapping back to corner 0.
            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(d->h, static_cast<unsigned>(ring.size() + 1), 2);
            for (size_t i = 0; i <= ring.size(); ++i)
                GEOSCoordSeq_setXY_r(d->h, seq, static_cast<unsigned>(i), ring[i % ring.size()].X, ring[i % ring.size()].Y);
            if (GEOSGeometry* shell = GEOSGeom_createLinearRing_r(d->h, seq))
                region = GEOSGeom_createPolygon_r(d->h, shell, nullptr, 0);
        }
        // Pushed even when null, to keep the indices in step.
        d->области.push_back(region);
        d->готовые.push_back(region ? GEOSPrepare_r(d->h, region) : nullptr);
    }
}

ТопологияКолец::~ТопологияКолец() {
    // The order matters: a prepared geometry refers to its region, and both need the context to be
    // freed.
    for (const GEOSPreparedGeometry* prepared : d->готовые)
        if (prepared)
            GEOSPreparedGeom_destroy_r(d->h, prepared);
    for (GEOSGeometry* region : d->области)
        if (region)
            GEOSGeom_destroy_r(d->h, region);
    GEOS_finish_r(d->h);
}

size_t ТопологияКолец::колец() const { return d->углы.size(); }

std::optional<ПересечениеСторон> ТопологияКолец::пересечение(size_t i) const {
    const GEOSGeometry* region = d->области[i];
    if (!region)
        return std::nullopt;
    const GEOSGeometry* shell = GEOSGetExteriorRing_r(d->h, region);
    // One test of the whole ring settles the usual case; the search over pairs of sides runs only
    // when it does not answer 1. The shell belongs to the polygon and is not freed here.
    if (shell && GEOSisSimple_r(d->h, shell) == 1)
        return std::nullopt;
    // Which sides: each against those whose boxes reach its own, by their least X.
    const МассивXY& ring = d->углы[i];
    const size_t n = ring.size();
    std::vector<size_t> order(n);
    std::vector<РамкаКольца> boxes(n);
    for (size_t s = 0; s < n; ++s) {
        order[s] = s;
        boxes[s] = рамкаОтрезка(ring[s], ring[(s + 1) % n]);
    }
    // Sorted by left edge, the inner loop can stop at the first side that starts to the right of
    // the current one, since the later ones start no further left.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].minX < boxes[b].minX; });
    std::optional<ПересечениеСторон> first;
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n && boxes[order[b]].minX <= boxes[order[a]].maxX; ++b) {
            const size_t s = std::min(order[a], order[b]), t = std::max(order[a], order[b]);
            // Keeps the lowest pair of side numbers whatever the sorted order: once (2, 5) is
            // found, (2, 7) and (3, 4) are skipped, while (1, 9) is still tested.
            if (first && (s > first->сторона || (s == first->сторона && t > first->другая)))
                continue;
            if (d->встречаются(ring, s, t))
                first = ПересечениеСторон{s, t};
        }
    return first;
}

РасположениеКолец ТопологияКолец::расположение(size_t a, size_t b) const {
    const GEOSGeometry* ra = d->области[a];
    const GEOSGeometry* rb = d->области[b];
    // The cheap tests come first. Only a plain 0 from the prepared test means apart; a failure
    // there goes on to the full relation.
    if (!ra || !rb || !d->рамки[a].встречает(d->рамки[b]) || GEOSPreparedIntersects_r(d->h, d->готовые[a], rb) == 0)
        return РасположениеКолец::Врозь;
    char* matrix = GEOSRelate_r(d->h, ra, rb);
    if (!matrix)
        return РасположениеКолец::Перекрываются;
    // Interior, Boundary, Exterior of a against those of b, row by row.
    const auto at = [&](int row, int col) { return matrix[row * 3 + col]; };
    constexpr int I = 0, B = 1, E = 2;
    РасположениеКолец answer = РасположениеКолец::Перекрываются;
    // Nothing of a, inside or boundary, lies outside b. A ring touching the other from within
    // therefore still counts as Внутри.
    const bool aInB = at(I, E) == 'F' && at(B, E) == 'F';
    const bool bInA = at(E, I) == 'F' && at(E, B) == 'F';
    // Checked before the rest: regions that share just a side or a corner have no common inside
    // and are Врозь.
    if (at(I, I) == 'F')
        answer = РасположениеКолец::Врозь;
    else if (aInB && bInA)
        answer = РасположениеКолец::Совпадают;
    else if (aInB)
        answer = РасположениеКолец::Внутри;
    else if (bInA)
        answer = РасположениеКолец::Снаружи;
    // GEOS allocated the matrix text, so GEOS must free it, and only after the last at().
    GEOSFree_r(d->h, matrix);
    return answer;
}

МассивXY УглыКольца(const МассивXY& точки) {
    МассивXY corners;
    // Coordinates are compared exactly, and only neighbouring repeats go: A, A, B, C, A becomes A,
    // B, C. A single point survives because the closing test needs more than one corner.
    for (const ТочкаXY& p : точки)
        if (corners.empty() || corners.back().X != p.X || corners.back().Y != p.Y)
            corners.push_back(p);
    if (corners.size() > 1 && corners.back().X == corners.front().X && corners.back().Y == corners.front().Y)
        corners.pop_back();
    return corners;
}

РасположениеКолец РасположениеТочек(const МассивXY& a, const МассивXY& b) {
    const ТопологияКолец rings({УглыКольца(a), УглыКольца(b)});
    // A ring that crosses itself makes the answer Врозь without comparing regions.
    if (rings.пересечение(0) || rings.пересечение(1))
        return РасположениеКолец::Врозь;
    return rings.расположение(0, 1);
}

bool НаОднойПрямой(const МассивXY& точки) {
    const МассивXY corners = УглыКольца(точки);
    if (corners.size() < 3)
        return true;
    GEOSContextHandle_t h = GEOS_init_r();
    GEOSContext_setNoticeMessageHandler_r(h, молча, nullptr);
    GEOSContext_setErrorMessageHandler_r(h, молча, nullptr);
    // These two differ, since УглыКольца has removed neighbouring repeats, and so they fix the
    // line the other corners are tested against.
    const ТочкаXY& a = corners[0];
    const ТочкаXY& b = corners[1];
    bool line = true;
    // An index of 0 means on the line; a failed call gives 2 and so counts as off it.
    for (size_t i = 2; i < corners.size() && line; ++i)
        line = GEOSOrientationIndex_r(h, a.X, a.Y, b.X, b.Y, corners[i].X, corners[i].Y) == 0;
    GEOS_finish_r(h);
    return line;
}

bool КольцоПересекаетСебя(const МассивXY& точки) {
    // A flat ring runs back over its own sides and would otherwise be reported as crossing itself.
    if (НаОднойПрямой(точки))
        return false;
    return ТопологияКолец({УглыКольца(точки)}).пересечение(0).has_value();
}
