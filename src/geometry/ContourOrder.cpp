#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <vector>

#include "geometry/ContourOrder.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/PlaneGeometry.h"
#include "plan/GridHelpers.h"


QString НомерКонтураПоКлючу(const QString& key) {
    QString part = key;
    const qsizetype lastJoin = part.lastIndexOf(QStringLiteral("&&"));
    if (lastJoin >= 0)
        part = part.mid(lastJoin + 2);
    QString numberText = part;
    const qsizetype split = numberText.indexOf(QStringLiteral("|||"));
    if (split >= 0)
        numberText = numberText.left(split);
    QString inner = part;
    if (numberText.isEmpty() || numberText == u"-")
        return QString();
    const qsizetype open = numberText.indexOf(u'(');
    if (open >= 0)
        numberText = ОбрезатьПробелы(numberText.left(open));
    numberText = ЦифрыВКонце(numberText);
    if (numberText.isEmpty())
        numberText = QStringLiteral("0");
    const qsizetype innerOpen = inner.indexOf(u'(');
    inner = innerOpen >= 0 ? inner.mid(innerOpen + 1) : QString();
    const qsizetype close = inner.indexOf(u')');
    if (close >= 0)
        inner = inner.left(close);
    if (inner.isEmpty())
        inner = QStringLiteral("0");
    const QString rest = ОставитьЦифры(inner, 1);
    if (rest.isEmpty() || rest == u"-")
        return numberText + u'|' + inner;
    return numberText + QStringLiteral("|0");
}

QString НомерКонтураПоКлючу(const МассивТочек& points, const МассивНачал& starts, int k) {
    const ГраницыКонтура range = ГраницыКонтураК(points, starts, k);
    if (range.пустой())
        return QString();
    return НомерКонтураПоКлючу(points[static_cast<size_t>(range.first)].КлючКонтура);
}

std::optional<std::pair<double, double>> ЧислаКонтура(const QString& key) {
    const QString numbers = НомерКонтураПоКлючу(key);
    if (numbers.isEmpty())
        return std::nullopt;
    const qsizetype bar = numbers.indexOf(u'|');
    return std::make_pair(ОкруглитьКЧетному(ЧислоТекста(numbers.left(bar)), 0),
                          ОкруглитьКЧетному(ЧислоТекста(numbers.mid(bar + 1)), 0));
}

namespace {

struct Contour {
    int first;
    int count;
    bool designated;
    double n;
    double m;
};
}  // namespace

std::vector<int> ПорядокЗаписейКонтуров(МассивНачал& starts, int total,
                                        const std::function<QString(int first)>& keyOf) {
    if (starts.size() < 2 || total <= 0)
        return {};
    // Only well-formed starts are reordered: ascending and inside the array (an empty contour
    // at the end may start just past it).
    for (size_t k = 0; k < starts.size(); ++k)
        if (starts[k] < 0 || starts[k] > total || (k > 0 && starts[k] < starts[k - 1]))
            return {};

    std::vector<Contour> contours;
    contours.reserve(starts.size());
    for (int k = 0; k < static_cast<int>(starts.size()); ++k) {
        const int first = starts[static_cast<size_t>(k)];
        const int end = k + 1 < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(k) + 1] : total;
        Contour c{first, end - first, false, 0, 0};
        const auto numbers = first < end ? ЧислаКонтура(keyOf(first)) : std::nullopt;
        if (numbers) {
            c.designated = true;
            c.n = numbers->first;
            c.m = numbers->second;
        }
        contours.push_back(c);
    }

    std::vector<Contour> designated;
    for (const auto& c : contours)
        if (c.designated)
            designated.push_back(c);
    std::stable_sort(designated.begin(), designated.end(), [](const Contour& a, const Contour& b) {
        return a.n < b.n || (a.n == b.n && a.m < b.m);
    });
    // The sorted contours fill the places of the designated ones; the others stay put.
    std::vector<Contour> order;
    order.reserve(contours.size());
    size_t next = 0;
    bool inPlace = true;
    for (const auto& c : contours) {
        order.push_back(c.designated ? designated[next++] : c);
        inPlace = inPlace && order.back().first == c.first;
    }
    // Contours already in their order keep their records where they are.
    if (inPlace)
        return {};

    std::vector<int> source;
    source.reserve(static_cast<size_t>(total));
    for (int i = 0; i < starts.front(); ++i)
        source.push_back(i);
    for (size_t k = 0; k < order.size(); ++k) {
        starts[k] = static_cast<int>(source.size());
        for (int i = 0; i < order[k].count; ++i)
            source.push_back(order[k].first + i);
    }
    return source;
}

void УпорядочитьКонтуры(МассивТочек& points, МассивНачал& starts) {
    const std::vector<int> source = ПорядокЗаписейКонтуров(
        starts, static_cast<int>(points.size()),
        [&points](int first) { return points[static_cast<size_t>(first)].КлючКонтура; });
    ПереставитьЗаписи(points, source);
}

namespace {

// One ring of a contour: its points first..last of the list, and their box.
struct КольцоКонтура {
    int first = 0;
    int last = 0;
    int number = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// The place lies on the segment a-b (to a micrometre).
bool НаОтрезке(const ТочкаЧертежа& p, const ТочкаЧертежа& a, const ТочкаЧертежа& b) {
    constexpr double допуск = 1e-6;
    if (p.X < std::min(a.X, b.X) - допуск || p.X > std::max(a.X, b.X) + допуск ||
        p.Y < std::min(a.Y, b.Y) - допуск || p.Y > std::max(a.Y, b.Y) + допуск)
        return false;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length = std::hypot(dx, dy);
    return length == 0 ? std::hypot(p.X - a.X, p.Y - a.Y) <= допуск
                       : std::abs(dx * (p.Y - a.Y) - dy * (p.X - a.X)) / length <= допуск;
}

bool НаГранице(const МассивТочек& points, const ТочкаЧертежа& p, const КольцоКонтура& ring) {
    for (int j = ring.first; j < ring.last; ++j)
        if (НаОтрезке(p, points[static_cast<size_t>(j)], points[static_cast<size_t>(j) + 1]))
            return true;
    return НаОтрезке(p, points[static_cast<size_t>(ring.last)], points[static_cast<size_t>(ring.first)]);
}

// Ring `inner` lies inside ring `outer`: within its box, none of its points outside it and one at
// least strictly inside (rings side by side that share a boundary are not inside each other).
bool КольцоВнутри(const МассивТочек& points, const КольцоКонтура& inner, const КольцоКонтура& outer) {
    if (outer.last - outer.first < 2 || inner.minX < outer.minX || inner.maxX > outer.maxX ||
        inner.minY < outer.minY || inner.maxY > outer.maxY)
        return false;
    bool strictly = false;
    for (int i = inner.first; i <= inner.last; ++i) {
        const ТочкаЧертежа& p = points[static_cast<size_t>(i)];
        if (НаГранице(points, p, outer))
            continue;
        if (!ТочкаВнутриКонтура(points, p, outer.first, outer.last))
            return false;
        strictly = true;
    }
    return strictly;
}

// The rings of a contour's points, each with its box.
std::vector<КольцоКонтура> КольцаТочек(const МассивТочек& points) {
    std::vector<КольцоКонтура> rings;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const ТочкаЧертежа& p = points[static_cast<size_t>(i)];
        if (rings.empty() || rings.back().number != p.НомерКольца) {
            rings.push_back({i, i, p.НомерКольца, p.X, p.X, p.Y, p.Y});
            continue;
        }
        КольцоКонтура& ring = rings.back();
        ring.last = i;
        ring.minX = std::min(ring.minX, p.X);
        ring.maxX = std::max(ring.maxX, p.X);
        ring.minY = std::min(ring.minY, p.Y);
        ring.maxY = std::max(ring.maxY, p.Y);
    }
    return rings;
}

// The rings each ring lies inside (by index in `rings`); how many they are is how deep it lies.
std::vector<std::vector<size_t>> ОбъемлющиеКольца(const МассивТочек& points, const std::vector<КольцоКонтура>& rings) {
    std::vector<std::vector<size_t>> enclosing(rings.size());
    for (size_t a = 0; a < rings.size(); ++a)
        for (size_t b = 0; b < rings.size(); ++b)
            if (a != b && КольцоВнутри(points, rings[a], rings[b]))
                enclosing[a].push_back(b);
    return enclosing;
}

}  // namespace

std::vector<int> ГлубиныКолец(const МассивТочек& points) {
    const std::vector<std::vector<size_t>> enclosing = ОбъемлющиеКольца(points, КольцаТочек(points));
    std::vector<int> depths;
    depths.reserve(enclosing.size());
    for (const std::vector<size_t>& e : enclosing)
        depths.push_back(static_cast<int>(e.size()));
    return depths;
}

bool ВнешниеКольцаПервыми(МассивТочек& points, std::map<int, int>* numbers, std::vector<int>* source) {
    const std::vector<КольцоКонтура> rings = КольцаТочек(points);
    if (rings.size() < 2)
        return false;
    // The rings each ring lies inside, and how deep it lies.
    const std::vector<std::vector<size_t>> enclosing = ОбъемлющиеКольца(points, rings);
    // Rings in the file's order, except that a ring comes after every ring it lies inside: those
    // not yet placed are put before it, the outermost first. A file in order stays as it is.
    std::vector<size_t> order;
    std::vector<bool> placed(rings.size(), false);
    for (size_t i = 0; i < rings.size(); ++i) {
        if (placed[i])
            continue;
        std::vector<size_t> before;
        for (const size_t e : enclosing[i])
            if (!placed[e])
                before.push_back(e);
        std::stable_sort(before.begin(), before.end(), [&enclosing](size_t a, size_t b) {
            return enclosing[a].size() < enclosing[b].size();
        });
        for (const size_t e : before) {
            placed[e] = true;
            order.push_back(e);
        }
        placed[i] = true;
        order.push_back(i);
    }
    if (std::is_sorted(order.begin(), order.end()))
        return false;
    МассивТочек moved;
    moved.reserve(points.size());
    if (source)
        source->clear();
    for (size_t k = 0; k < order.size(); ++k) {
        const КольцоКонтура& ring = rings[order[k]];
        // The numbers keep their places: the k-th ring now takes the k-th number.
        const int number = rings[k].number;
        if (numbers)
            (*numbers)[ring.number] = number;
        for (int i = ring.first; i <= ring.last; ++i) {
            moved.push_back(std::move(points[static_cast<size_t>(i)]));
            moved.back().НомерКольца = number;
            if (source)
                source->push_back(i);
        }
    }
    points = std::move(moved);
    return true;
}
