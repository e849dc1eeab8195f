#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/CaptionLeaders.h"

namespace {

// The side of the line through a and b that p lies on: positive to the left, 0 on it.
double сторона(QPointF a, QPointF b, QPointF p) {
    return (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
}

// Whether the strokes a–b and c–d meet: each one's ends on both sides of the other's line (an end
// on it counts), their boxes overlapping.
bool встречаются(QPointF a, QPointF b, QPointF c, QPointF d) {
    if (std::max(a.x(), b.x()) < std::min(c.x(), d.x()) || std::max(c.x(), d.x()) < std::min(a.x(), b.x()) ||
        std::max(a.y(), b.y()) < std::min(c.y(), d.y()) || std::max(c.y(), d.y()) < std::min(a.y(), b.y()))
        return false;
    const double d1 = сторона(a, b, c), d2 = сторона(a, b, d), d3 = сторона(c, d, a), d4 = сторона(c, d, b);
    return ((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) && ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0));
}

bool конечна(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

СтороныКонтуров::СтороныКонтуров(const std::vector<ПодписьКонтура>& контуры, double шаг) {
    const double много = std::numeric_limits<double>::max();
    РамкаПодписи область{много, -много, много, -много};
    for (size_t j = 0; j < контуры.size(); ++j)
        for (const std::vector<QPointF>& кольцо : контуры[j].кольца)
            for (size_t i = 0, n = кольцо.size(); i < n; ++i) {
                const QPointF a = кольцо[i], b = кольцо[(i + 1) % n];
                if (!конечна(a) || !конечна(b))
                    continue;
                m_стороны.push_back({a, b, j});
                область = {std::min({область.запад, a.x(), b.x()}), std::max({область.восток, a.x(), b.x()}),
                           std::min({область.юг, a.y(), b.y()}), std::max({область.север, a.y(), b.y()})};
            }
    if (m_стороны.empty())
        return;
    m_есть = true;
    m_сетка = СеткаПодписей(область, шаг > 0 && std::isfinite(шаг) ? шаг : 1);
    for (size_t i = 0; i < m_стороны.size(); ++i) {
        const Сторона& с = m_стороны[i];
        m_сетка.добавитьОтрезок(с.a.x(), с.a.y(), с.b.x(), с.b.y(), 0, i);
    }
}

int СтороныКонтуров::пересекает(QPointF a, QPointF b, size_t j, int предел) const {
    if (!m_есть || предел <= 0 || !конечна(a) || !конечна(b))
        return 0;
    // The contours met so far: a leader crosses a few.
    std::vector<size_t> встречены;
    // The stroke in pieces no longer than a cell, each asking the cells of its box.
    const double длина = std::hypot(b.x() - a.x(), b.y() - a.y());
    const int кусков = static_cast<int>(std::clamp(std::ceil(длина / m_сетка.шаг()), 1.0, 8192.0));
    for (int k = 0; k < кусков; ++k) {
        const double t0 = static_cast<double>(k) / кусков, t1 = static_cast<double>(k + 1) / кусков;
        const QPointF p0 = a + (b - a) * t0, p1 = a + (b - a) * t1;
        const РамкаПодписи кусок{std::min(p0.x(), p1.x()), std::max(p0.x(), p1.x()), std::min(p0.y(), p1.y()),
                                 std::max(p0.y(), p1.y())};
        const bool хватит = m_сетка.обойти(кусок, [&](size_t i) {
            const Сторона& с = m_стороны[i];
            if (с.контур == j || std::find(встречены.begin(), встречены.end(), с.контур) != встречены.end())
                return false;
            if (!встречаются(a, b, с.a, с.b))
                return false;
            встречены.push_back(с.контур);
            return static_cast<int>(встречены.size()) >= предел;
        });
        if (хватит)
            break;
    }
    return static_cast<int>(встречены.size());
}
