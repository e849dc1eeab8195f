#include "geometry/ContourOrder.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>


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

std::vector<int> ПорядокЗаписейКонтуров(int total, МассивНачал& starts,
                                        const std::function<const QString&(int record)>& key) {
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
        // The contour's key is that of its first record (none for a contour without records).
        const auto numbers = first >= end || first >= total ? std::nullopt : ЧислаКонтура(key(first));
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

    // source[i] is the place the record that comes to place i stands now.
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
    if (points.empty())
        return;
    const std::vector<int> source = ПорядокЗаписейКонтуров(
        static_cast<int>(points.size()), starts,
        [&](int record) -> const QString& { return points[static_cast<size_t>(record)].КлючКонтура; });
    if (source.empty())
        return;
    // The records move within the array, cycle by cycle, so that no second array of them is
    // made.
    std::vector<bool> placed(source.size(), false);
    for (size_t start = 0; start < source.size(); ++start) {
        if (placed[start] || source[start] == static_cast<int>(start)) {
            placed[start] = true;
            continue;
        }
        ТочкаЧертежа held = std::move(points[start]);
        size_t place = start;
        while (true) {
            placed[place] = true;
            const size_t from = static_cast<size_t>(source[place]);
            if (from == start) {
                points[place] = std::move(held);
                break;
            }
            points[place] = std::move(points[from]);
            place = from;
        }
    }
}
