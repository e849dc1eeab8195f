/*
 * Checks how a contour key turns into a pair of sort numbers, and how contours are reordered by
 * those numbers within one shared point array. The pair is tested first as text, then as doubles.
 * The ordering tests build a flat array of points plus an array of start indexes, sort both in
 * place and read the keys back through the new starts. A contour owns the points from its start up
 * to the next one, so both arrays have to change together.
 */
#include <gtest/gtest.h>

#include "PointFixtures.h"
#include "geometry/ContourOrder.h"
#include "support/QtPrinters.h"

TEST(ContourOrder, SortNumbersOfKeys) {
    // A number in parentheses gives the second half, but one with a letter, as `(2а)`, counts as
    // 0. Digits before `&&` do not count, so `:ЗУ1&&(2)` gives 0|2. A `|||` tail is dropped, so
    // `|||1` gives no numbers at all, while `ЗУ` still gives 0|0.
    const std::pair<QString, QString> cases[] = {
        {":ЗУ1(2)", "1|2"},     {"(2)", "0|2"},        {":ЗУ1&&(2)", "0|2"},   {"н12", "12|0"},
        {"12", "12|0"},         {"ЗУ", "0|0"},         {":ЗУ1(а)", "1|0"},     {":ЗУ1(2а)", "1|0"},
        {":ЗУ1(1 2)", "1|1 2"}, {"ЗУ1|||2", "1|0"},    {":ЗУ1(2)|||1", "1|2"}, {"-", ""},
        {"", ""},               {":ЗУ12 (3)", "12|3"}, {"|||1", ""},
    };
    for (const auto& [key, numbers] : cases) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(НомерКонтураПоКлючу(key), numbers);
    }
}

TEST(ContourOrder, SortNumbersAsNumbers) {
    using Pair = std::pair<double, double>;
    // The space in `(1 2)` is dropped, giving 12, and `(12-14)` gives its leading 12. Both `1.5`
    // and `2,5` come out as 2, as rounding a half to the even neighbour does. A key without
    // numbers is nullopt, not a pair of zeros.
    const std::pair<QString, std::optional<Pair>> cases[] = {
        {":ЗУ1(1 2)", Pair{1, 12}}, {":ЗУ1(2)", Pair{1, 2}},  {"(2)", Pair{0, 2}},   {"н12", Pair{12, 0}},
        {":ЗУ1(1.5)", Pair{1, 2}},  {":ЗУ1(2,5)", Pair{1, 2}}, {":ЗУ1(12-14)", Pair{1, 12}},
        {":ЗУ99999999999", Pair{99999999999.0, 0}},           {"-", std::nullopt},   {"", std::nullopt},
    };
    for (const auto& [key, pair] : cases) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(ЧислаКонтура(key), pair);
    }
}

namespace {
// One contour per key, of `sizes[i]` points, each point designated by its key and index.
struct Contours {
    МассивТочек points;
    МассивНачал starts;
};
Contours contours(const QStringList& keys, const std::vector<int>& sizes) {
    Contours c;
    for (int k = 0; k < keys.size(); ++k) {
        c.starts.push_back(static_cast<int>(c.points.size()));
        for (int i = 0; i < sizes[static_cast<size_t>(k)]; ++i)
            c.points.push_back(Т(k, i, QString("%1/%2").arg(k).arg(i), keys[k]));
    }
    return c;
}
QStringList keysOf(const Contours& c) {
    QStringList keys;
    for (int start : c.starts)
        keys << (start < static_cast<int>(c.points.size()) ? c.points[static_cast<size_t>(start)].КлючКонтура : "<end>");
    return keys;
}
}  // namespace

TEST(ContourOrder, ContoursComeInTheOrderOfTheirNumbers) {
    struct Case {
        const char* name;
        QStringList keys;
        std::vector<int> sizes;
        QStringList expected;
    };
    const Case cases[] = {
        {"numeric, not textual", {":ЗУ2", ":ЗУ1", ":ЗУ10"}, {3, 5, 2}, {":ЗУ1", ":ЗУ2", ":ЗУ10"}},
        {"contour numbers", {":ЗУ1(2)", ":ЗУ1(1)"}, {4, 2}, {":ЗУ1(1)", ":ЗУ1(2)"}},
        {"undesignated stays in place", {":ЗУ2", "", ":ЗУ1"}, {2, 3, 4}, {":ЗУ1", "", ":ЗУ2"}},
        {"equal numbers keep their order", {"X(2)", "Y(2)", "Z(1)"}, {1, 2, 3}, {"Z(1)", "X(2)", "Y(2)"}},
        {"split-off stays after its contour", {":ЗУ2", ":ЗУ2|||1", ":ЗУ1"}, {3, 3, 3}, {":ЗУ1", ":ЗУ2", ":ЗУ2|||1"}},
        {"letters ignored", {":ЧЗУ1", ":ЗУ1", "н0"}, {1, 1, 1}, {"н0", ":ЧЗУ1", ":ЗУ1"}},
        {"numbers beyond 32 bits", {":ЗУ99999999999", ":ЗУ5"}, {2, 2}, {":ЗУ5", ":ЗУ99999999999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Contours set = contours(c.keys, c.sizes);
        const size_t total = set.points.size();
        // Sizes 3, 5, 2 in the first case start at 0, 3, 8 and must end at 0, 5, 8, so moving the
        // points without rebuilding the starts would fail below.
        УпорядочитьКонтуры(set.points, set.starts);
        EXPECT_EQ(keysOf(set), c.expected);
        EXPECT_EQ(set.points.size(), total);
        EXPECT_EQ(set.starts.front(), 0);
        EXPECT_TRUE(std::is_sorted(set.starts.begin(), set.starts.end()));
        // Whole contours moved: each contour's points are together and in their order.
        for (size_t k = 0; k < set.starts.size(); ++k) {
            const int first = set.starts[k];
            const int end = k + 1 < set.starts.size() ? set.starts[k + 1] : static_cast<int>(total);
            for (int i = first; i < end; ++i) {
                EXPECT_EQ(set.points[static_cast<size_t>(i)].КлючКонтура, set.points[static_cast<size_t>(first)].КлючКонтура);
                // Y was set to the point's index within its contour, so it must count up from 0
                // again after the move.
                EXPECT_EQ(set.points[static_cast<size_t>(i)].Y, i - first);
            }
        }
    }
}

TEST(ContourOrder, SingleContourOrEmptyArrayIsLeftAlone) {
    Contours one = contours({":ЗУ2"}, {3});
    const МассивТочек before = one.points;
    УпорядочитьКонтуры(one.points, one.starts);
    EXPECT_EQ(one.points, before);
    МассивТочек none;
    // Both starts equal the size of the empty array, so neither has a point whose key could be
    // read.
    МассивНачал starts{0, 0};
    УпорядочитьКонтуры(none, starts);
    EXPECT_EQ(starts, (МассивНачал{0, 0}));
}

TEST(ContourOrder, AnEmptyContourAtTheEndCountsAsUndesignated) {
    Contours set = contours({":ЗУ2", ":ЗУ1"}, {2, 2});
    set.starts.push_back(4);  // starts past the last point
    EXPECT_EQ(НомерКонтураПоКлючу(set.points, set.starts, 2), "");
    УпорядочитьКонтуры(set.points, set.starts);
    // Both contours have 2 points, so the starts look the same after the swap; only the key of
    // point 0 shows that it happened.
    EXPECT_EQ(set.starts, (МассивНачал{0, 2, 4}));
    EXPECT_EQ(set.points[0].КлючКонтура, ":ЗУ1");
}
