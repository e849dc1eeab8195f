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

// The length of (dx, dy): a plain root, as a drawing's distances are far from overflowing (the
// library's hypot guards against that at several times the cost, and the leaders ask it often).
double длинаВектора(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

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
    const double длина = длинаВектора(b.x() - a.x(), b.y() - a.y());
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

// The sectors the directions around a leader's start fall in: at least 360, and as many more
// (doubled, up to 360 x 16) as keep a sector at the reach of the rings collected a sixth of a
// caption's height across.
constexpr size_t kСекторов = 360;
constexpr int kУдвоенийСекторов = 4;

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
    return длинаВектора(p.x() - н.x(), p.y() - н.y());
}

// The directions of the edges of `360 << удвоений` sectors, worked out once for each count.
const std::vector<QPointF>& краяСекторов(int удвоений) {
    const auto края = [](int у) {
        const size_t n = kСекторов << у;
        std::vector<QPointF> к(n + 1);
        for (size_t с = 0; с <= n; ++с)
            к[с] = QPointF(std::cos(с * 2 * std::numbers::pi / static_cast<double>(n)),
                           std::sin(с * 2 * std::numbers::pi / static_cast<double>(n)));
        return к;
    };
    static const std::vector<QPointF> все[kУдвоенийСекторов + 1] = {края(0), края(1), края(2), края(3), края(4)};
    return все[std::clamp(удвоений, 0, kУдвоенийСекторов)];
}

}  // namespace

ДальВыноски::ДальВыноски(QPointF начало, double радиус, double шаг, const СтороныКонтуров& стороны, size_t j)
    : m_начало(начало), m_радиус(радиус), m_шаг(шаг > 0 && std::isfinite(шаг) ? шаг : радиус), m_стороны(стороны), m_j(j),
      m_даль(kСекторов, радиус) {}

void ДальВыноски::секторов(double до) {
    int удвоений = 0;
    while (удвоений < kУдвоенийСекторов &&
           2 * std::numbers::pi * до / static_cast<double>(kСекторов << удвоений) > m_шаг / 6)
        ++удвоений;
    const size_t n = kСекторов << удвоений;
    if (n <= m_даль.size())
        return;
    // Each sector split in as many finer ones, each keeping its reach.
    std::vector<double> даль(n);
    const size_t раз = n / m_даль.size();
    for (size_t с = 0; с < n; ++с)
        даль[с] = m_даль[с / раз];
    m_даль = std::move(даль);
    m_удвоений = удвоений;
}

void ДальВыноски::собрать(double до) {
    // In square rings each as wide again as all before it (the first `m_шаг` across): a leader
    // that ends near its start pays for the sides near it alone, one that ends far for a few rings.
    while (m_собрано < до && m_собрано < m_радиус) {
        const double от = m_собрано, дальше = std::min(m_радиус, std::max(2 * m_собрано, m_шаг));
        // Finer sectors before the strokes farther out are worked in: those worked in before
        // keep their reach in each finer sector of their own.
        секторов(дальше);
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
    const size_t n = m_даль.size();
    double доля = угол / (2 * std::numbers::pi) * static_cast<double>(n);
    if (доля < 0)
        доля += static_cast<double>(n);
    return std::min(static_cast<size_t>(доля), n - 1);
}

void ДальВыноски::преграда(QPointF a, QPointF b) {
    if (!конечна(a) || !конечна(b))
        return;
    const double ближе = доОтрезка(m_начало, a, b);
    if (ближе >= m_радиус)
        return;
    m_ждут.push_back({ближе, a, b});
    std::push_heap(m_ждут.begin(), m_ждут.end(), ДальшеПреграда{});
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
    const size_t n = m_даль.size();
    if ((сb + n - сa) % n > n / 2)
        std::swap(первый, последний);
    const std::vector<QPointF>& края = краяСекторов(m_удвоений);
    // The stroke's point nearest the start: where it lies in a sector, that sector reaches no
    // farther.
    const QPointF ab = b - a;
    const double длина2 = QPointF::dotProduct(ab, ab);
    const QPointF н = a + ab * (длина2 > 0 ? std::clamp(QPointF::dotProduct(m_начало - a, ab) / длина2, 0.0, 1.0) : 0);
    const size_t сн = сектор(std::atan2(н.y() - m_начало.y(), н.x() - m_начало.x()));
    const double даA = длинаВектора(a.x() - m_начало.x(), a.y() - m_начало.y());
    const double даB = длинаВектора(b.x() - m_начало.x(), b.y() - m_начало.y());
    // Where an edge of the sectors meets the stroke, asked once for the two sectors beside it.
    const auto наКрае = [&](size_t край) { return вдоль(m_начало, края[край].x(), края[край].y(), a, b); };
    std::optional<double> прежний = наКрае(первый);
    for (size_t с = первый;; с = (с + 1) % n) {
        // The sector's reach: where its edges meet the stroke, the nearer; where an end lies in
        // the sector, that end's distance; never nearer than the stroke is at all.
        double даль = m_даль[с];
        const std::optional<double> следующий = наКрае(с + 1);
        for (const std::optional<double>& t : {прежний, следующий})
            if (t)
                даль = std::min(даль, *t);
        // The next sector's first edge is this one's last, except round past the last sector
        // (edge n is edge 0 again, the same direction).
        прежний = с + 1 == n ? наКрае(0) : следующий;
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
    const double даль = длинаВектора(dx, dy);
    if (даль < 1e-12)
        return true;
    if (даль >= m_радиус)
        return false;
    собрать(даль);
    // The strokes nearer than the leader's end worked in first (each sector keeps the least
    // reach, whatever the order they come in).
    while (!m_ждут.empty() && m_ждут.front().ближе < даль) {
        std::pop_heap(m_ждут.begin(), m_ждут.end(), ДальшеПреграда{});
        const Преграда п = m_ждут.back();
        m_ждут.pop_back();
        внести(п.a, п.b, п.ближе);
    }
    return даль < m_даль[сектор(std::atan2(dy, dx))];
}
