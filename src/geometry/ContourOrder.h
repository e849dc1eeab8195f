#pragma once

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/PointSet.h"

// The sort numbers (N, M) a contour key carries: N the number at the end of the designation
// (:ЗУ12 gives 12), M the number in parentheses after it (:ЗУ1(3) gives 3). Only the part after
// the last "&&" names the contour; a "|||" count is not part of N. The text form is N, "|", M;
// the empty text when the key holds no designation ("" or "-").
QString НомерКонтураПоКлючу(const QString& key);
// The same for contour k of a point array: the key of its first point; "" when the contour
// holds no point.
QString НомерКонтураПоКлючу(const МассивТочек& points, const МассивНачал& starts, int k);

// The pair (N, M) read from the text form: each number read from the start of its part and
// rounded half to even (":ЗУ1(1 2)" gives (1, 12)); nothing when the key has no designation.
// The numbers are kept as doubles, so designations beyond 32 bits still order by their value.
std::optional<std::pair<double, double>> ЧислаКонтура(const QString& key);

// Brings the contours into the order of their sort numbers, numerically (:ЗУ9 before :ЗУ10),
// moving whole records and recomputing the starts. Contours without a designation keep their
// places; contours with equal numbers keep their order among themselves (a stable order, so a
// contour split off by an empty row stays after the one it belongs to).
void УпорядочитьКонтуры(МассивТочек& points, МассивНачал& starts);

// The order of the records УпорядочитьКонтуры makes, without moving them: entry i is the index
// of the record that comes to place i, and `starts` are set to the contours' new places. Empty,
// `starts` untouched, when every contour keeps its place or the starts are not ascending inside
// the array of `total` records. `keyOf(first)` is the contour key of record `first`, the first
// of its contour.
std::vector<int> ПорядокЗаписейКонтуров(МассивНачал& starts, int total,
                                        const std::function<QString(int first)>& keyOf);

// The rings of one contour (runs of points sharing НомерКольца, each closed on its own first point)
// in the order a boundary is written: the file's order, except that a ring comes after every ring
// it lies inside, so the outer boundary comes before its holes whatever order they were read in
// (the registry lists a block's holes before its boundary). A ring lies inside another when none
// of its points lies outside it and one at least strictly within; rings side by side that share
// a boundary are not. The rings keep their set of numbers, given anew in their new order; `numbers`,
// when given, receives each old number with its new one, `source` the old index of each point in
// its new place. True when the order changed (else neither is written).
bool ВнешниеКольцаПервыми(МассивТочек& points, std::map<int, int>* numbers = nullptr,
                          std::vector<int>* source = nullptr);

// For each ring of one contour's points (runs sharing НомерКольца, in order), how many of the
// contour's other rings it lies inside (as ВнешниеКольцаПервыми sees it): 0 for an outer boundary,
// 1 for a hole, 2 for an island in a hole.
std::vector<int> ГлубиныКолец(const МассивТочек& points);

// Moves every record to the place ПорядокЗаписейКонтуров gave it, cycle by cycle, so that no
// second array of them is made. An empty order leaves them.
template <class Records>
void ПереставитьЗаписи(Records& records, const std::vector<int>& source) {
    std::vector<bool> placed(source.size(), false);
    for (size_t start = 0; start < source.size(); ++start) {
        if (placed[start] || source[start] == static_cast<int>(start)) {
            placed[start] = true;
            continue;
        }
        auto held = std::move(records[start]);
        size_t place = start;
        while (true) {
            placed[place] = true;
            const size_t from = static_cast<size_t>(source[place]);
            if (from == start) {
                records[place] = std::move(held);
                break;
            }
            records[place] = std::move(records[from]);
            place = from;
        }
    }
}
