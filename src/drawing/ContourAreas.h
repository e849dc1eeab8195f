#pragma once

#include <QHash>
#include <QPointF>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

#include "drawing/LabelObstacles.h"
#include "geometry/DrawingPoint.h"

// КольцаКонтура: the closed rings of the points `первая`..`последняя` of a drawing (a run of one
// contour key), east and north, each without its closing point: a ring closes where a point
// stands again at the place of the ring's first one, as the model ends a contour there. Points
// after the last ring closed (an open piece, a contour whose table does not close it) and a ring
// of fewer than three places make none: it has no inside to read.
std::vector<std::vector<QPointF>> КольцаКонтура(const МассивТочек& точки, size_t первая, size_t последняя);

// ОбластиКонтуров: the insides of the contours whose captions the label placement places (the
// rings of each, a point inside where any ring of the contour counts it inside an odd number of
// times: a ring inside another is a hole), so that a caption is kept inside its own contour and
// out of any other. A contour without rings has no inside: its caption is placed by its box.
class ОбластиКонтуров {
public:
    explicit ОбластиКонтуров(const std::vector<ПодписьКонтура>& контуры);

    bool есть(size_t j) const { return j < m_кольца.size() && !m_кольца[j]->empty(); }
    // Whether the box lies whole inside contour `j`: its corners inside and no side across it.
    bool рамкаВнутри(size_t j, const РамкаПодписи& р) const;
    // Whether the box reaches into the inside of a contour other than `j` that does not hold `j`
    // (a part of a plot drawn inside it holds its caption inside the plot; a neighbour does not).
    bool вЧужом(size_t j, const РамкаПодписи& р) const;
    // Points well inside contour `j`, the first the best: the middles of the widest stretches
    // inside it across its box at half its height, a quarter and three quarters. Empty where it
    // has no inside.
    const std::vector<QPointF>& опоры(size_t j) const;
    // The point of the stroke from `от` (inside contour `j`) to `к` that stands `глубже` before
    // the stroke last crosses the contour's sides: where a leader from inside the contour to `к`
    // starts, just inside its side; `от` where the stroke is shorter, crosses none or that point
    // is not inside (a contour crossing itself).
    QPointF уСтороны(size_t j, QPointF от, QPointF к, double глубже) const;

private:
    bool внутри(size_t j, QPointF p) const;
    bool пересекает(size_t j, const РамкаПодписи& р) const;
    // Whether contour `k` holds contour `j`: the box of `j` within that of `k`, and the first of
    // `j`'s points well inside (for `j` without rings, the middle of its box) inside `k`.
    bool держит(size_t k, size_t j) const;

    const std::vector<ПодписьКонтура>& m_контуры;
    std::vector<const std::vector<std::vector<QPointF>>*> m_кольца;
    std::vector<РамкаПодписи> m_рамки;  // each inside's box
    СеткаПодписей m_сетка;               // the insides by their boxes
    mutable std::vector<std::optional<std::vector<QPointF>>> m_опоры;
    mutable QHash<quint64, bool> m_держит;  // by the pair (k, j)
};
