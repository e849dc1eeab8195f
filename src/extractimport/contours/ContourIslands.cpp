#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

#include "extractimport/contours/ContourIslands.h"

#include "geometry/ContourOrder.h"

namespace {

// A contour key as its base and the number in parentheses after it (0 when there is none).
std::pair<QString, int> ОсноваИНомер(const QString& key) {
    static const QRegularExpression numbered(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = numbered.match(key);
    if (!m.hasMatch())
        return {key, 0};
    return {m.captured(1), m.captured(2).toInt()};
}

// The largest number the keys of `points` carry after `base`.
int НаибольшийНомер(const МассивТочек& points, const QString& base) {
    int largest = 0;
    for (const ТочкаЧертежа& p : points)
        if (const auto [b, n] = ОсноваИНомер(p.КлючКонтура); b == base)
            largest = std::max(largest, n);
    return largest;
}

// The points of each ring of one contour: runs of one НомерКольца, as [first, end).
std::vector<std::pair<size_t, size_t>> КольцаКонтура(const МассивТочек& contour) {
    std::vector<std::pair<size_t, size_t>> rings;
    for (size_t i = 0; i < contour.size(); ++i) {
        if (i == 0 || contour[i].НомерКольца != contour[i - 1].НомерКольца)
            rings.emplace_back(i, i);
        rings.back().second = i + 1;
    }
    return rings;
}

// Ring `inner` lies inside ring `outer`, the two taken alone (as ГлубиныКолец sees rings).
bool ВнутриКольца(const МассивТочек& contour, std::pair<size_t, size_t> inner, std::pair<size_t, size_t> outer) {
    МассивТочек pair;
    pair.reserve(inner.second - inner.first + outer.second - outer.first);
    for (size_t i = outer.first; i < outer.second; ++i) {
        pair.push_back(contour[i]);
        pair.back().НомерКольца = 0;
    }
    for (size_t i = inner.first; i < inner.second; ++i) {
        pair.push_back(contour[i]);
        pair.back().НомерКольца = 1;
    }
    const std::vector<int> depths = ГлубиныКолец(pair);
    return depths.size() == 2 && depths[1] == 1;
}

// The rings of one contour (points first..end) as the islands they belong to: -1 for the
// contour's own rings, else the island's index from 0. A hole in an island belongs to the island
// that holds it, whatever the order the rings are listed in.
std::vector<int> ОстроваКолец(const МассивТочек& contour) {
    const std::vector<int> depths = ГлубиныКолец(contour);
    const std::vector<std::pair<size_t, size_t>> rings = КольцаКонтура(contour);
    std::vector<int> islands(depths.size(), -1);
    int last = -1;
    for (size_t r = 0; r < depths.size(); ++r)
        if (depths[r] >= 2 && depths[r] % 2 == 0)
            islands[r] = ++last;
    for (size_t r = 0; r < depths.size() && r < rings.size(); ++r) {
        if (depths[r] < 3 || depths[r] % 2 == 0)
            continue;
        for (size_t i = 0; i < depths.size() && i < rings.size(); ++i)
            if (depths[i] == depths[r] - 1 && ВнутриКольца(contour, rings[r], rings[i])) {
                islands[r] = islands[i];
                break;
            }
    }
    return islands;
}

}  // namespace

QStringList ОстроваОтдельно(МассивТочек& points, const QString& основа) {
    QStringList remarks;
    size_t first = 0;
    while (first < points.size()) {
        size_t end = first + 1;
        while (end < points.size() && points[end].КлючКонтура == points[first].КлючКонтура)
            ++end;
        // An island lies inside two rings at least: a contour of fewer than three has none.
        int rings = 1;
        for (size_t i = first + 1; i < end && rings < 3; ++i)
            rings += points[i].НомерКольца != points[i - 1].НомерКольца ? 1 : 0;
        if (rings < 3) {
            first = end;
            continue;
        }
        МассивТочек contour(std::make_move_iterator(points.begin() + static_cast<std::ptrdiff_t>(first)),
                            std::make_move_iterator(points.begin() + static_cast<std::ptrdiff_t>(end)));
        const std::vector<int> islands = ОстроваКолец(contour);
        const int count = islands.empty() ? 0 : *std::max_element(islands.begin(), islands.end()) + 1;
        if (count > 0) {
            const QString key = contour.front().КлючКонтура;
            auto [base, number] = ОсноваИНомер(key.isEmpty() ? основа : key);
            int next = std::max(НаибольшийНомер(points, base), number);
            if (number == 0)
                number = next = std::max(next, 1);
            // The contour's own rings first, then each island's, in the order they were read.
            МассивТочек split;
            QStringList names;
            for (int island = -1; island < count; ++island) {
                const QString name = base + u'(' + QString::number(island < 0 ? number : ++next) + u')';
                if (island >= 0)
                    names << u'"' + name + u'"';
                size_t ring = 0;
                for (size_t i = 0; i < contour.size(); ++i) {
                    if (i > 0 && contour[i].НомерКольца != contour[i - 1].НомерКольца)
                        ++ring;
                    if (islands[ring] != island)
                        continue;
                    split.push_back(contour[i]);
                    split.back().КлючКонтура = name;
                }
            }
            contour = std::move(split);
            const QString where = key.isEmpty() ? QStringLiteral("В контуре") : QStringLiteral("В контуре \"%1\"").arg(key);
            remarks << where + (count == 1 ? QStringLiteral(" кольцо внутри внутренней границы записано отдельным контуром ")
                                           : QStringLiteral(" кольца внутри внутренних границ записаны отдельными контурами ")) +
                           names.join(QStringLiteral(", ")) + u'.';
        }
        std::move(contour.begin(), contour.end(), points.begin() + static_cast<std::ptrdiff_t>(first));
        first = end;
    }
    return remarks;
}
