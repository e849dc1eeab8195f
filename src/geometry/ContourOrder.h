#pragma once

#include "geometry/PointSet.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

// The same order for any `total` records whose contour keys `key` gives: where each record
// goes (source[i] is the record that comes to place i), with the starts recomputed; nothing
// (and the starts unchanged) when every contour stays where it is or the starts are not
// well-formed.
std::vector<int> ПорядокЗаписейКонтуров(int total, МассивНачал& starts,
                                        const std::function<const QString&(int record)>& key);
