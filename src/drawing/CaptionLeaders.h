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
    // Each side of a contour other than `j` whose cells the box covers, once.
    template <class F>
    void обойти(const РамкаПодписи& р, size_t j, F&& f) const {
        if (!m_есть)
            return;
        ++m_обход;
        m_сетка.обойти(р, [&](size_t i) {
            if (m_встречена[i] != m_обход && m_стороны[i].контур != j)
                f(m_стороны[i].a, m_стороны[i].b);
            m_встречена[i] = m_обход;
            return false;
        });
    }

private:
    struct Сторона {
        QPointF a, b;
        size_t контур = 0;
    };
    std::vector<Сторона> m_стороны;
    СеткаПодписей m_сетка;  // the sides by their numbers
    bool m_есть = false;
    // The walk that last met each side, for a walk to meet a side once.
    mutable std::vector<size_t> m_встречена;
    mutable size_t m_обход = 0;
};

// ДальВыноски: how far a straight leader from `начало` reaches in each direction before it meets
// a stroke it may not cross (another plot's side), within `радиус`: the directions in narrow
// sectors, each sector's reach the least of the stroke's points in it, so that a place the map lets
// a leader reach is reached across none of the strokes given (the map errs short, never long). A
// stroke is worked into the map only once a leader is asked about that reaches as far as it lies:
// a walk that stops near the start pays for the strokes near it alone.
class ДальВыноски {
public:
    // The strokes: the sides of the contours other than `j` of `стороны`, found as far out as the
    // leaders asked about reach, in rings from `шаг` out, each as wide again as all before it.
    ДальВыноски(QPointF начало, double радиус, double шаг, const СтороныКонтуров& стороны, size_t j);
    // Whether a straight leader from the start to `к` crosses none of the strokes.
    bool доходит(QPointF к);

private:
    size_t сектор(double угол) const;
    // The sectors made finer for the strokes within `до` of the start.
    void секторов(double до);
    void преграда(QPointF a, QPointF b);
    void внести(QPointF a, QPointF b, double ближе);
    // The strokes within `до` of the start (in the square of that half side) found.
    void собрать(double до);
    QPointF m_начало;
    double m_радиус;
    double m_шаг;
    const СтороныКонтуров& m_стороны;
    size_t m_j;
    double m_собрано = 0;  // the strokes found within this of the start
    std::vector<double> m_даль;  // each sector's reach
    int m_удвоений = 0;          // the sectors, 360 doubled so many times
    // The strokes not yet worked in, a heap by their distance from the start, the nearest on top.
    struct Преграда {
        double ближе;
        QPointF a, b;
    };
    struct ДальшеПреграда {
        bool operator()(const Преграда& x, const Преграда& y) const { return x.ближе > y.ближе; }
    };
    std::vector<Преграда> m_ждут;
};
