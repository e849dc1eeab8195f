#pragma once

#include <QPointF>

#include <cstddef>
#include <vector>

#include "drawing/LabelObstacles.h"
#include "drawing/LabelSizes.h"

// CaptionLeaders: which plots a caption's leader runs across. A leader drawn over another plot
// reads as that plot's boundary, so the placement counts the contours whose sides a leader
// crosses, found through a grid of the sides (a leader meets only the few sides of the cells it
// passes, whatever the drawing's size).

// СтороныКонтуров: the sides of the contours' closed rings (ПодписьКонтура::кольца), each with its
// contour's number.
class СтороныКонтуров {
public:
    СтороныКонтуров() = default;
    // Cells about `шаг` across (a caption's height): a leader walks a cell or a few.
    СтороныКонтуров(const std::vector<ПодписьКонтура>& контуры, double шаг);

    // How many contours other than `j` have a side the stroke from `a` to `b` meets, each counted
    // once; counting stops at `предел`.
    int пересекает(QPointF a, QPointF b, size_t j, int предел) const;

private:
    struct Сторона {
        QPointF a, b;
        size_t контур = 0;
    };
    std::vector<Сторона> m_стороны;
    СеткаПодписей m_сетка;  // the sides by their numbers
    bool m_есть = false;
};
