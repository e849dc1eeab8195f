#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "geometry/ContourNormalisation.h"

#include "geometry/PlaneGeometry.h"

namespace {

// A range lying inside the array, or an empty one.
bool validRange(const МассивТочек& points, int first, int last) {
    return first >= 0 && last >= first && last < static_cast<int>(points.size());
}

const ТочкаЧертежа& at(const МассивТочек& points, int i) { return points[static_cast<size_t>(i)]; }

}  // namespace

void ПоменятьXY(МассивТочек& points) {
    for (auto& p : points)
        std::swap(p.X, p.Y);
}

МассивОбработки НормализоватьКонтуры(МассивТочек& points, const МассивНачал& starts,
                                     const ПараметрыВставки& options) {
    МассивОбработки reversed(starts.size());
    if (points.empty())
        return reversed;
    for (int k = 0; k < static_cast<int>(starts.size()); ++k) {
        const ГраницыКонтура range = ГраницыКонтураК(points, starts, k);
        if (range.пустой())
            continue;
        int first = range.first;
        int last = range.last;
        if (at(points, first).НеНормализовать)
            continue;
        if (options.ИмпортОтСевероЗапада) {
            const int s = ТочкаСевероЗапада(points, first, last);
            НачатьКонтурС(points, s, first, last);
        }
        if (options.ИмпортПоЧасовой) {
            reversed[static_cast<size_t>(k)] = false;
            if (!КонтурПоЧасовой(points, first, last)) {
                РазвернутьКонтур(points, first, last);
                reversed[static_cast<size_t>(k)] = true;
            }
        }
    }
    return reversed;
}

int ТочкаСевероЗапада(const МассивТочек& points, int first, int& last) {
    const Габариты box = ГабаритыТочек(points, first, last);
    if (!validRange(points, first, last))
        return first;
    // Distances to the corner, rounded to two decimals; the first least one is the candidate.
    // Rounding never reverses an order, so only the points whose unrounded distance lies within
    // a margin of the least one can share the least rounded distance: only they are rounded.
    const size_t count = static_cast<size_t>(last - first + 1);
    std::vector<double> raw(count);
    double rawLeast = std::numeric_limits<double>::infinity();
    for (int i = first; i <= last; ++i) {
        const auto& p = at(points, i);
        const double dx = box.maxX - p.X, dy = box.minY - p.Y;
        raw[static_cast<size_t>(i - first)] = std::sqrt(dx * dx + dy * dy);
        rawLeast = std::min(rawLeast, raw[static_cast<size_t>(i - first)]);
    }
    constexpr double margin = 0.02;
    std::vector<double> d(count, std::numeric_limits<double>::infinity());
    int best = -1;
    for (int i = first; i <= last; ++i) {
        const size_t j = static_cast<size_t>(i - first);
        // A distance that cannot be computed goes through Расстояние like the near ones.
        if (std::isfinite(raw[j]) && raw[j] > rawLeast + margin)
            continue;
        const auto& p = at(points, i);
        d[j] = Расстояние(p.X, p.Y, box.maxX, box.minY);
        if (best < 0 || d[j] < d[static_cast<size_t>(best - first)])
            best = i;
    }
    const double least = d[static_cast<size_t>(best - first)];
    std::vector<int> collected{best};
    for (int i = first; i <= last; ++i)
        if (i != best && d[static_cast<size_t>(i - first)] == least)
            collected.push_back(i);
    if (collected.size() == 1)
        return best;
    // Candidate first, the others in index order.
    std::sort(collected.begin() + 1, collected.end());

    // Tie-break by the diagonal from the corner towards the south-east.
    const double h = Расстояние(box.minX, box.minY, box.maxX, box.minY);
    std::vector<double> e;
    e.reserve(collected.size());
    for (int i : collected)
        e.push_back(РасстояниеДоОтрезка(box.maxX, box.minY, box.minX, box.minY + h, at(points, i)));
    size_t bestE = 0;
    for (size_t j = 1; j < e.size(); ++j)
        if (e[j] < e[bestE])
            bestE = j;
    std::vector<int> nearest;
    for (size_t j = 0; j < e.size(); ++j)
        if (e[j] == e[bestE])
            nearest.push_back(collected[j]);
    if (nearest.size() == 1)
        return nearest.front();
    // Then the most easterly, the earliest among equals.
    int east = nearest.front();
    for (int i : nearest)
        if (at(points, i).Y > at(points, east).Y)
            east = i;
    return east;
}

void НачатьКонтурС(МассивТочек& points, int s, int first, int& last) {
    if (last == -1)
        last = ВГраницаТочек(points);
    if (!validRange(points, first, last) || s < first || s > last || s == first)
        return;
    const bool closed = ОднаТочка(at(points, first), at(points, last));
    if (closed && s == last)
        return;  // the closing point stands for the first one
    // Records are rotated in place rather than copied out and back.
    const auto it = [&](int i) { return points.begin() + i; };
    if (!closed) {
        std::rotate(it(first), it(s), it(last + 1));
        return;
    }
    // Closed: s..last, then first + 1..s - 1, then s again. The old closing record takes the
    // place the first record would have in a plain rotation of first..last - 1.
    std::rotate(it(first), it(s), it(last));
    std::swap(points[static_cast<size_t>(first + (last - s))], points[static_cast<size_t>(last)]);
    points[static_cast<size_t>(last)] = points[static_cast<size_t>(first)];
}

void РазвернутьКонтур(МассивТочек& points, int first, int& last) {
    if (last == -1)
        last = ВГраницаТочек(points);
    if (!validRange(points, first, last) || last - first < 2)
        return;
    const bool closed = ОднаТочка(at(points, first), at(points, last));
    if (closed)
        std::reverse(points.begin() + first + 1, points.begin() + last);
    else
        std::reverse(points.begin() + first + 1, points.begin() + last + 1);
}

bool КонтурПоЧасовой(const МассивТочек& points, int first, int& last) {
    const Габариты box = ГабаритыТочек(points, first, last);
    if (!validRange(points, first, last) || last - first < 2)
        return true;
    if (last - first == 2 && ОднаТочка(at(points, first), at(points, last)))
        return true;
    int m = -1;
    for (int i = first; i <= last; ++i) {
        if (at(points, i).Y == box.minY) {
            m = i;
            break;
        }
    }
    if (m < 0)
        return true;
    int next = m + 1 > last ? first : m + 1;
    if (ОднаТочка(at(points, next), at(points, m)))
        next = next + 1 > last ? first : next + 1;
    int prev = m - 1 < first ? last : m - 1;
    if (ОднаТочка(at(points, prev), at(points, m)))
        prev = prev - 1 < first ? last : prev - 1;
    const double a = ДирУгол(at(points, m), at(points, prev));
    const double b = ДирУгол(at(points, m), at(points, next));
    return a > b;
}
