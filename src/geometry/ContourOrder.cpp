#include "geometry/ContourOrder.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/PlaneGeometry.h"
#include "plan/GridHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <numeric>
#include <vector>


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

// One ring of a contour: its points first..last of the list.
struct КольцоКонтура {
    int first = 0;
    int last = 0;
    int number = 0;
};

// Ring `inner` lies inside ring `outer`: its first vertex that is no vertex of `outer` lies within.
bool КольцоВнутри(const МассивТочек& points, const КольцоКонтура& inner, const КольцоКонтура& outer) {
    for (int i = inner.first; i <= inner.last; ++i) {
        const ТочкаЧертежа& p = points[static_cast<size_t>(i)];
        bool vertex = false;
        for (int j = outer.first; j <= outer.last && !vertex; ++j)
            vertex = ОднаТочка(p, points[static_cast<size_t>(j)]);
        if (!vertex)
            return ТочкаВнутриКонтура(points, p, outer.first, outer.last);
    }
    return false;
}

}  // namespace

bool ВнешниеКольцаПервыми(МассивТочек& points, std::map<int, int>* numbers, std::vector<int>* source) {
    std::vector<КольцоКонтура> rings;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const int number = points[static_cast<size_t>(i)].НомерКольца;
        if (rings.empty() || rings.back().number != number)
            rings.push_back({i, i, number});
        else
            rings.back().last = i;
    }
    if (rings.size() < 2)
        return false;
    std::vector<int> depth(rings.size(), 0);
    for (size_t a = 0; a < rings.size(); ++a)
        for (size_t b = 0; b < rings.size(); ++b)
            if (a != b && rings[b].last > rings[b].first && КольцоВнутри(points, rings[a], rings[b]))
                ++depth[a];
    std::vector<size_t> order(rings.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&depth](size_t a, size_t b) { return depth[a] < depth[b]; });
    if (std::is_sorted(order.begin(), order.end()))
        return false;
    std::vector<int> oldNumbers;
    for (const КольцоКонтура& ring : rings)
        oldNumbers.push_back(ring.number);
    МассивТочек moved;
    moved.reserve(points.size());
    if (source)
        source->clear();
    for (size_t k = 0; k < order.size(); ++k) {
        const КольцоКонтура& ring = rings[order[k]];
        // The numbers keep their places: the k-th ring now takes the k-th number.
        const int number = oldNumbers[k];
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
