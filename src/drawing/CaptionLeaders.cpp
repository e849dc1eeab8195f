#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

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
    m_встречена.assign(m_стороны.size(), 0);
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

namespace {

// The sectors the directions around a leader's start fall in: a sector at a leader's farthest
// reach a sixth of a caption's height across.
constexpr size_t kСекторов = 360;
constexpr double kСектор = 2 * std::numbers::pi / kСекторов;

// How far along the direction (dx, dy) from `p` the stroke a–b lies; none where it does not
// cross that ray.
std::optional<double> вдоль(QPointF p, double dx, double dy, QPointF a, QPointF b) {
    const double ex = b.x() - a.x(), ey = b.y() - a.y();
    const double d = dx * ey - dy * ex;
    if (std::abs(d) < 1e-300)
        return std::nullopt;
    const double t = ((a.x() - p.x()) * ey - (a.y() - p.y()) * ex) / d;
    const double u = ((a.x() - p.x()) * dy - (a.y() - p.y()) * dx) / d;
    if (t < 0 || u < 0 || u > 1)
        return std::nullopt;
    return t;
}

// The distance from p to the stroke a–b.
double доОтрезка(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double длина2 = QPointF::dotProduct(ab, ab);
    const double t = длина2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / длина2, 0.0, 1.0) : 0;
    const QPointF н = a + ab * t;
    return std::hypot(p.x() - н.x(), p.y() - н.y());
}

// The directions of the sectors' edges, worked out once.
const std::vector<QPointF>& краяСекторов() {
    static const std::vector<QPointF> края = [] {
        std::vector<QPointF> к(kСекторов + 1);
        for (size_t с = 0; с <= kСекторов; ++с)
            к[с] = QPointF(std::cos(с * kСектор), std::sin(с * kСектор));
        return к;
    }();
    return края;
}

}  // namespace

ДальВыноски::ДальВыноски(QPointF начало, double радиус, const СтороныКонтуров& стороны, size_t j)
    : m_начало(начало), m_радиус(радиус), m_стороны(стороны), m_j(j), m_даль(kСекторов, радиус) {}

void ДальВыноски::собрать(double до) {
    // In rings of a quarter of the reach, each the square ring between the last and the next.
    while (m_собрано < до && m_собрано < m_радиус) {
        const double от = m_собрано, дальше = std::min(m_радиус, m_собрано + m_радиус / 4);
        const double x = m_начало.x(), y = m_начало.y();
        const auto стороны = [this](QPointF a, QPointF b) { преграда(a, b); };
        if (от == 0) {
            m_стороны.обойти({x - дальше, x + дальше, y - дальше, y + дальше}, m_j, стороны);
        } else {
            m_стороны.обойти({x - дальше, x + дальше, y + от, y + дальше}, m_j, стороны);
            m_стороны.обойти({x - дальше, x + дальше, y - дальше, y - от}, m_j, стороны);
            m_стороны.обойти({x - дальше, x - от, y - от, y + от}, m_j, стороны);
            m_стороны.обойти({x + от, x + дальше, y - от, y + от}, m_j, стороны);
        }
        m_собрано = дальше;
    }
}

size_t ДальВыноски::сектор(double угол) const {
    double доля = угол / kСектор;
    if (доля < 0)
        доля += kСекторов;
    return std::min(static_cast<size_t>(доля), kСекторов - 1);
}

void ДальВыноски::преграда(QPointF a, QPointF b) {
    if (!конечна(a) || !конечна(b))
        return;
    const double ближе = доОтрезка(m_начало, a, b);
    if (ближе >= m_радиус)
        return;
    m_ждут.push_back({ближе, a, b});
    m_разобраны = false;
}

void ДальВыноски::внести(QPointF a, QPointF b, double ближе) {
    // A stroke through the start blocks every direction.
    if (ближе < 1e-12) {
        std::fill(m_даль.begin(), m_даль.end(), 0.0);
        return;
    }
    const double уa = std::atan2(a.y() - m_начало.y(), a.x() - m_начало.x());
    const double уb = std::atan2(b.y() - m_начало.y(), b.x() - m_начало.x());
    const size_t сa = сектор(уa), сb = сектор(уb);
    // The shorter way round from one end's sector to the other's.
    size_t первый = сa, последний = сb;
    if ((сb + kСекторов - сa) % kСекторов > kСекторов / 2)
        std::swap(первый, последний);
    const std::vector<QPointF>& края = краяСекторов();
    // The stroke's point nearest the start: where it lies in a sector, that sector reaches no
    // farther.
    const QPointF ab = b - a;
    const double длина2 = QPointF::dotProduct(ab, ab);
    const QPointF н = a + ab * (длина2 > 0 ? std::clamp(QPointF::dotProduct(m_начало - a, ab) / длина2, 0.0, 1.0) : 0);
    const size_t сн = сектор(std::atan2(н.y() - m_начало.y(), н.x() - m_начало.x()));
    const double даA = std::hypot(a.x() - m_начало.x(), a.y() - m_начало.y());
    const double даB = std::hypot(b.x() - m_начало.x(), b.y() - m_начало.y());
    for (size_t с = первый;; с = (с + 1) % kСекторов) {
        // The sector's reach: where its edges meet the stroke, the nearer; where an end lies in
        // the sector, that end's distance; never nearer than the stroke is at all.
        double даль = m_даль[с];
        for (const size_t край : {с, с + 1})
            if (const std::optional<double> t = вдоль(m_начало, края[край].x(), края[край].y(), a, b))
                даль = std::min(даль, *t);
        if (с == сa)
            даль = std::min(даль, даA);
        if (с == сb)
            даль = std::min(даль, даB);
        if (с == сн)
            даль = std::min(даль, ближе);
        m_даль[с] = даль;
        if (с == последний)
            break;
    }
}
bool ДальВыноски::доходит(QPointF к) {
    const double dx = к.x() - m_начало.x(), dy = к.y() - m_начало.y();
    const double даль = std::hypot(dx, dy);
    if (даль < 1e-12)
        return true;
    if (даль >= m_радиус)
        return false;
    собрать(даль);
    if (!m_разобраны) {
        std::sort(m_ждут.begin(), m_ждут.end(), [](const Преграда& x, const Преграда& y) { return x.ближе > y.ближе; });
        m_разобраны = true;
    }
    // The strokes nearer than the leader's end worked in first.
    while (!m_ждут.empty() && m_ждут.back().ближе < даль) {
        const Преграда п = m_ждут.back();
        m_ждут.pop_back();
        внести(п.a, п.b, п.ближе);
    }
    return даль < m_даль[сектор(std::atan2(dy, dx))];
}
