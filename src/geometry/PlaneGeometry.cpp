/*
 * Works out angles, distances, areas, containment and bounding boxes directly from coordinates,
 * keeping no state between calls. Direction angles all end in ДирУголXY, and distances to a line
 * end in РасстояниеДоОтрезка. The ring functions for drawing points and for bare places share one
 * template each, so both kinds of array follow the same rules. Lengths from Расстояние are rounded
 * to two decimals, and the aspect ratio is built on them; segment distances, areas and boxes stay
 * unrounded. Arithmetic that is not finite gives 0 in the distance functions instead of spreading
 * further.
 */
#include <cmath>

#include "geometry/PlaneGeometry.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"

namespace {
// The sign is tested before at() casts the index to size_t, where a negative number would become a
// huge one.
bool inside(const МассивТочек& points, int i) { return i >= 0 && i < static_cast<int>(points.size()); }
const ТочкаЧертежа& at(const МассивТочек& points, int i) { return points[static_cast<size_t>(i)]; }
// Takes the bounds in either order and includes both, so a segment may run in either direction and
// a foot exactly on its end counts.
bool between(double v, double a, double b) { return a <= b ? v >= a && v <= b : v >= b && v <= a; }
}  // namespace

// Finds the acute angle to the X axis first, then moves it into the quadrant given by the signs of
// dX and dY. From (0,0) to (-1,1) the acute angle is π/4 and the result 3π/4; to (0,-1) it starts
// at π/2, because dX is 0 and cannot be divided by, and becomes 3π/2.
double ДирУголXY(double x1, double y1, double x2, double y2) {
    const double dX = x2 - x1;
    const double dY = y2 - y1;
    double alpha = x2 == x1 ? ПИ / 2 : std::fabs(std::atan(dY / dX));
    if (dX < 0 && dY >= 0)
        alpha = ПИ - alpha;
    else if (dX <= 0 && dY < 0)
        alpha = alpha + ПИ;
    else if (dX > 0 && dY < 0)
        alpha = 2 * ПИ - alpha;
    return alpha;
}

double ДирУгол(const ТочкаЧертежа& from, const ТочкаЧертежа& to) {
    return ДирУголXY(from.X, from.Y, to.X, to.Y);
}

double ДирУголМассив(const std::vector<std::vector<double>>& table, int from, int to) {
    if (table.size() < 2)
        return ПИ / 2;
    const auto& xs = table[0];
    const auto& ys = table[1];
    auto ok = [](const std::vector<double>& v, int i) { return i >= 0 && i < static_cast<int>(v.size()); };
    // Both rows are checked for both indexes, because the X and Y rows may differ in length.
    if (!ok(xs, from) || !ok(xs, to) || !ok(ys, from) || !ok(ys, to))
        return ПИ / 2;
    return ДирУголXY(xs[static_cast<size_t>(from)], ys[static_cast<size_t>(from)], xs[static_cast<size_t>(to)],
                     ys[static_cast<size_t>(to)]);
}

namespace {
double длина(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}
}  // namespace

double Расстояние(double x1, double y1, double x2, double y2) {
    const double d = длина(x1, y1, x2, y2);
    if (!std::isfinite(d))
        return 0;
    return ОкруглитьКЧетному(d, 2);
}

QString ТекстРасстояния(double x1, double y1, double x2, double y2) {
    // Below 1e9 m a text of two decimals reads back as a double that prints as that text again,
    // so the rounded text is the answer without the round trip.
    const double d = длина(x1, y1, x2, y2);
    if (std::isfinite(d) && d < 1e9)
        return ФиксированныйКЧетному(d, 2);
    // Reached for long distances and for those that are not finite; the latter come back from
    // Расстояние as 0 and print as "0.00".
    return QString::number(Расстояние(x1, y1, x2, y2), 'f', 2);
}

double ДлинаЛинии(const ЛинияЧертежа& line) { return Расстояние(line.X1, line.Y1, line.X2, line.Y2); }

double РасстояниеДоОтрезка(double x1, double y1, double x2, double y2, const ТочкаЧертежа& point) {
    double fx, fy;
    // Segments parallel to an axis are handled apart: one slope would divide by zero, and the
    // other would make -1 / k infinite.
    if (x2 == x1) {
        fx = x1;
        fy = point.Y;
    } else if (y2 == y1) {
        fx = point.X;
        fy = y1;
    } else {
        // The foot is where the segment's line y = kx + b meets the perpendicular y = mx + c
        // through the point. For (0,0)-(4,4) and the point (0,2): k = 1, b = 0, m = -1, c = 2, so
        // the foot is (1,1) and the distance about 1.41.
        const double k = (y2 - y1) / (x2 - x1);
        const double b = y1 - k * x1;
        const double m = -1 / k;
        const double c = point.Y - m * point.X;
        fx = (c - b) / (k - m);
        fy = k * fx + b;
    }
    if (!std::isfinite(fx) || !std::isfinite(fy))
        return 0;
    if (!between(fx, x1, x2) || !between(fy, y1, y2))
        return РасстояниеМимо;
    const double d = std::sqrt((fx - point.X) * (fx - point.X) + (fy - point.Y) * (fy - point.Y));
    return std::isfinite(d) ? d : 0;
}

double РасстояниеДоЛинии(const ЛинияЧертежа& line, const ТочкаЧертежа& point) {
    return РасстояниеДоОтрезка(line.X1, line.Y1, line.X2, line.Y2, point);
}

namespace {

// Each point adds X times the difference of its neighbours' Y and Y times the difference of their
// X. Either half alone sums to twice the signed area, so the total is divided by 4: the unit
// square gives 0 + 1 + 2 + 1 = 4, hence 1. A closing point that repeats the first leaves the area
// unchanged.
template <class Points>
double площадь(const Points& points, int first, int last) {
    auto ok = [&](int i) { return i >= 0 && i < static_cast<int>(points.size()); };
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        const int next = i == last ? first : i + 1;
        const int prev = i == first ? last : i - 1;
        if (!ok(i) || !ok(next) || !ok(prev))
            continue;
        const auto& p = points[static_cast<size_t>(i)];
        const auto& n = points[static_cast<size_t>(next)];
        const auto& b = points[static_cast<size_t>(prev)];
        sum += p.X * (n.Y - b.Y) + p.Y * (b.X - n.X);
    }
    return std::fabs(sum) / 4;
}

// Adds up the signed angles under which the ring's edges are seen from the point. Inside a simple
// ring they make a full turn of 2π either way, outside they cancel to 0; from the centre of a
// square each edge gives π/2.
template <class Points, class Point>
bool внутри(const Points& points, const Point& point, int first, int last) {
    auto ok = [&](int i) { return i >= 0 && i < static_cast<int>(points.size()); };
    double sum = 0;
    for (int j = first; j <= last; ++j) {
        const int k = j == last ? first : j + 1;
        if (!ok(j) || !ok(k))
            continue;
        const auto& a = points[static_cast<size_t>(j)];
        const auto& b = points[static_cast<size_t>(k)];
        const double d = (b.X - point.X) * (a.Y - point.Y) - (a.X - point.X) * (b.Y - point.Y);
        // The point is in line with this edge, or the edge has no length. Skipping it avoids
        // dividing by zero; for a point on the edge the other edges still add up to about π, so
        // the boundary counts as inside.
        if (d == 0)
            continue;
        const double na = (b.X - a.X) * (a.X - point.X) + (b.Y - a.Y) * (a.Y - point.Y);
        const double nb = (b.X - a.X) * (b.X - point.X) + (b.Y - a.Y) * (b.Y - point.Y);
        sum += std::atan(na / d) - std::atan(nb / d);
    }
    // The tolerance absorbs the rounding left when the angles of an outside point cancel.
    return std::fabs(sum) > 0.0001;
}

}  // namespace

double ПлощадьКонтура(const МассивТочек& points, int first, int last) { return площадь(points, first, last); }
double ПлощадьКонтура(const МассивXY& points, int first, int last) { return площадь(points, first, last); }

bool ТочкаВнутриКонтура(const МассивТочек& points, const ТочкаЧертежа& point, int first, int last) {
    return внутри(points, point, first, last);
}
bool ТочкаВнутриКонтура(const МассивXY& points, const ТочкаXY& point, int first, int last) {
    return внутри(points, point, first, last);
}

double РадиусТипаТочки(const QString& pointType) {
    QString text = pointType;
    // A decimal comma becomes a point before the text is cut down and read as a number.
    text.replace(u',', u'.');
    return ЧислоТекста(ОставитьЦифры(text, 0));
}

Габариты ГабаритыТочек(const МассивТочек& points, int first, int& last) {
    // The resolved bound is written back through the reference, so the caller's -1 is replaced
    // after the call.
    if (last == -1)
        last = ВГраницаТочек(points);
    Габариты box;
    for (int i = first; i <= last; ++i) {
        if (!inside(points, i))
            continue;
        const auto& p = at(points, i);
        if (p.X > box.maxX)
            box.maxX = p.X;
        if (p.Y > box.maxY)
            box.maxY = p.Y;
        if (p.X < box.minX)
            box.minX = p.X;
        if (p.Y < box.minY)
            box.minY = p.Y;
        if (p.ТипТочки.isEmpty())
            continue;
        const double r = РадиусТипаТочки(p.ТипТочки);
        // The place itself is already in the box, so a zero or negative radius changes nothing. A
        // radius of 2 at (10,20) widens the box to X 8..12 and Y 18..22.
        if (r > 0) {
            box.maxX = std::max(box.maxX, p.X + r);
            box.minX = std::min(box.minX, p.X - r);
            box.maxY = std::max(box.maxY, p.Y + r);
            box.minY = std::min(box.minY, p.Y - r);
        }
    }
    return box;
}

double СоотношениеСторон(const МассивТочек& points, int first, int& last) {
    return СоотношениеСторон(ГабаритыТочек(points, first, last));
}

double СоотношениеСторон(const Габариты& box) {
    // The extents are rounded before they are compared, so a side of a few millimetres may count
    // as 0 and make the ratio 0. A box of 30 by 12 gives 2.5, whichever side is longer.
    const double a = Расстояние(box.minX, 0, box.maxX, 0);
    const double b = Расстояние(0, box.minY, 0, box.maxY);
    if (a > b && b != 0)
        return a / b;
    if (a <= b && a != 0)
        return b / a;
    return 0;
}
