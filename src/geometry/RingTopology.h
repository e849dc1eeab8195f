#pragma once

// The topology of rings in the plane, answered by the geometry engine (GEOS): whether a ring is
// simple and where its sides cross, and how two rings lie to one another. The one place that speaks
// to the engine; nothing else includes its header.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/PlaneGeometry.h"

// Two sides of a ring that meet elsewhere than at the corner two neighbouring sides share: side i
// runs from corner i to corner i + 1, the last side from the last corner back to the first.
struct ПересечениеСторон {
    size_t сторона = 0;
    size_t другая = 0;
    bool operator==(const ПересечениеСторон&) const = default;
};

// How ring a lies to ring b, by the regions they bound.
enum class РасположениеКолец {
    Врозь,           // the insides do not meet: apart, or touching from outside at points or along sides
    Внутри,          // a lies inside b (its boundary may run along b's)
    Снаружи,         // b lies inside a, likewise
    Совпадают,       // one region
    Перекрываются,   // the insides meet, and neither lies inside the other
};

// Rings read once into the engine, each prepared for the tests against the others. A ring is its
// corners in order, at least three, no two neighbours at one place, the first not repeated at the
// end (a ring with fewer is held but lies apart from every other and is simple). Not copyable; one
// per thread.
class ТопологияКолец {
public:
    explicit ТопологияКолец(const std::vector<МассивXY>& кольца);
    ~ТопологияКолец();
    ТопологияКолец(const ТопологияКолец&) = delete;
    ТопологияКолец& operator=(const ТопологияКолец&) = delete;

    size_t колец() const;
    // The first two sides of ring i (in the order of their first corners) that meet elsewhere than
    // at the corner they share; nothing for a simple ring. A corner the ring passes twice, or a
    // side running back along the one before it, makes two such sides too.
    std::optional<ПересечениеСторон> пересечение(size_t i) const;
    // How ring a lies to ring b. Rings whose sides cross are not to be asked (their regions are
    // not defined).
    РасположениеКолец расположение(size_t a, size_t b) const;

private:
    struct Данные;
    std::unique_ptr<Данные> d;
};

// The corners of a ring as the engine takes them from points typed in order: a point right after
// itself taken once, the closing point (the first again) left off.
МассивXY УглыКольца(const МассивXY& точки);

// Whether the points lie on one line (fewer than three distinct places included), as the engine's
// robust orientation test answers: a ring of them encloses no area whatever its order.
bool НаОднойПрямой(const МассивXY& точки);

// Whether the ring of points (each read by УглыКольца) crosses itself: points not on one line whose
// ring the engine finds not simple. A ring of points on one line runs back along itself and encloses
// nothing: that is no crossing here.
bool КольцоПересекаетСебя(const МассивXY& точки);

// How the ring of points `a` lies to that of points `b` (each read by УглыКольца); rings whose sides
// cross lie apart from every other (Врозь): they have no region.
РасположениеКолец РасположениеТочек(const МассивXY& a, const МассивXY& b);
