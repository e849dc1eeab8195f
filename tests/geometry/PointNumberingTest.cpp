/*
 * Checks how imported points get their designations. ПронумероватьТочки takes the points, the
 * index at which each contour starts and the options; it writes the names into the points and
 * leaves the next number to use in ИмпортНачальныйНомер. One form works with a registry passed in,
 * the other takes a plan, returns the registry and consults the plan only when ИмпортОдинНомер is
 * set. Closing points, names the import keeps and numbers the plan uses all shape the sequence.
 */
#include <gtest/gtest.h>

#include "FakePlan.h"
#include "PointFixtures.h"
#include "geometry/PointNumbering.h"
#include "support/QtPrinters.h"

namespace {
// Numbering 0 gives no numbers, 1 fills only missing designations and 2 replaces all of them.
// Prefix 0 adds nothing, 1 goes on newly given numbers only, and 2 goes on kept designations too.
ПараметрыВставки options(int numbering, int prefix, int start, bool oneNumber = false) {
    ПараметрыВставки o;
    o.ИмпортНумерация = numbering;
    o.ИмпортПрефиксН = prefix;
    o.ИмпортНачальныйНомер = start;
    o.ИмпортОдинНомер = oneNumber;
    return o;
}
МассивТочек withDesignations(const QStringList& designations) {
    МассивТочек points;
    // The places (i, i * i + 1) are all different, so the last point never closes the contour and
    // the cases test the designations alone.
    for (int i = 0; i < designations.size(); ++i)
        points.push_back(Т(i, i * i + 1, designations[i]));
    return points;
}
}  // namespace

TEST(PointNumbering, Prefix) {
    // Blanks around the text are trimmed, a Cyrillic н in either case is left as it is, and empty
    // text becomes the bare prefix.
    const std::pair<QString, QString> cases[] = {
        {"12", "н12"}, {"Н5", "Н5"}, {"н5", "н5"}, {"", "н"}, {"  ", "н"},
        {" 7 ", "н7"}, {"H5", "нH5"},  // a Latin H is no prefix
    };
    for (const auto& [given, expected] : cases) {
        SCOPED_TRACE(given.toStdString());
        EXPECT_EQ(ПрефиксН(given), expected);
    }
}

TEST(PointNumbering, ClosingPointRepeatsTheContoursFirstNumber) {
    МассивТочек points = Точки({{0, 0}, {0, 1}, {1, 1}, {0, 0}});
    auto o = options(2, 2, 7);
    РеестрТочек registry;
    ПронумероватьТочки(points, {0}, o, registry);
    EXPECT_EQ(Обозначения(points), QStringList({"н7", "н8", "н9", "н7"}));
    // Three different points used 7, 8 and 9; the closing point takes no number of its own.
    EXPECT_EQ(o.ИмпортНачальныйНомер, 10);
    EXPECT_TRUE(registry.Записи().empty());  // without one number the registry is not touched
}

TEST(PointNumbering, AClosedContourWhoseFirstNumberIsKeptElsewhereRepeatsTheNumberGiven) {
    МассивТочек points = Точки({{0, 0}, {0, 1}, {1, 1}, {0, 0}});
    points[1].Обозначение = "н1";
    auto o = options(1, 1, 1);
    РеестрТочек registry;
    ПронумероватьТочки(points, {0}, o, registry);
    // н1 is kept by the second point, so the first gets н2 and the third н3. The closing point
    // must repeat н2, the number actually given, and not the start number.
    EXPECT_EQ(Обозначения(points), QStringList({"н2", "н1", "н3", "н2"}));
    EXPECT_EQ(o.ИмпортНачальныйНомер, 4);
}

TEST(PointNumbering, ClosedContoursContinueTheSequence) {
    МассивТочек points = Точки({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {5, 5}, {5, 6}, {6, 6}, {5, 5}});
    auto o = options(2, 0, 10);
    РеестрТочек registry;
    // The second contour starts at index 5. The first uses 10 to 13 and closes with 10, the second
    // goes on with 14 to 16 and closes with 14.
    ПронумероватьТочки(points, {0, 5}, o, registry);
    EXPECT_EQ(Обозначения(points), QStringList({"10", "11", "12", "13", "10", "14", "15", "16", "14"}));
    EXPECT_EQ(o.ИмпортНачальныйНомер, 17);
}

TEST(PointNumbering, ModesAndPrefixes) {
    struct Case {
        const char* name;
        int numbering, prefix;
        QStringList given, expected;
        int counter;
    };
    // The last value is the counter left behind, which also moves past kept numbers: with н1, н2
    // and н4 kept, the empty points get н3 and н5 and the counter ends at 6. Kept names are
    // compared as they will be written, so "1" under prefix 2 blocks н1, and the case of the
    // prefix letter does not matter. Without numbering the counter stays at 1.
    const Case cases[] = {
        {"mode 1 numbers empty, 0 and blanks", 1, 0, {"12", "", "0", " "}, {"12", "1", "2", "3"}, 4},
        {"mode 1 with prefix 1", 1, 1, {"12", ""}, {"12", "н1"}, 2},
        {"prefix 2 without numbering", 0, 2, {"12", "Н5", "", "H1"}, {"н12", "Н5", "н", "нH1"}, 1},
        {"dash counts as present", 1, 1, {"-", " 7 "}, {"-", " 7 "}, 1},
        {"mode 2 numbers all", 2, 1, {"12", "Н5"}, {"н1", "н2"}, 3},
        // A number never repeats a designation another point of the import keeps.
        {"mode 1 passes over kept numbers", 1, 1, {"н1", "", "н2", " ", "н4"}, {"н1", "н3", "н2", "н5", "н4"}, 6},
        {"kept numbers without prefix", 1, 0, {"2", "", ""}, {"2", "1", "3"}, 4},
        {"kept numbers with every point prefixed", 1, 2, {"1", ""}, {"н1", "н2"}, 3},
        {"kept numbers in either case", 1, 1, {"", "Н1"}, {"н2", "Н1"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        МассивТочек points = withDesignations(c.given);
        auto o = options(c.numbering, c.prefix, 1);
        РеестрТочек registry;
        ПронумероватьТочки(points, {0}, o, registry);
        EXPECT_EQ(Обозначения(points), c.expected);
        EXPECT_EQ(o.ИмпортНачальныйНомер, c.counter);
    }
}

TEST(PointNumbering, ContourOfOnePointIsNeverClosed) {
    МассивТочек points = Точки({{0, 0}, {3, 3}});
    auto o = options(2, 0, 1);
    РеестрТочек registry;
    // Each contour holds one point, which is both its first and its last; it must still get a
    // number and not be taken for a closing point.
    ПронумероватьТочки(points, {0, 1}, o, registry);
    EXPECT_EQ(Обозначения(points), QStringList({"1", "2"}));
    EXPECT_EQ(o.ИмпортНачальныйНомер, 3);
}

TEST(PointNumbering, OneNumberSkipsNumbersThePlanUses) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTable(1, "ОУТочкиЗемУч", {{"н7", "100", "100"}});
    МассивТочек points = Точки({{0, 0}});
    auto o = options(2, 2, 7, true);
    const РеестрТочек registry = ПронумероватьТочки(points, {0}, o, plan, "ОбразуемыеУчастки");
    EXPECT_EQ(Обозначения(points), QStringList({"н8"}));
    // 7 is used by the plan and skipped, 8 is given, and the counter moves on to 9.
    EXPECT_EQ(o.ИмпортНачальныйНомер, 9);
    EXPECT_EQ(registry.ВГраница(), 1);  // the plan's point and the new one
}

// A number the plan uses is passed over, and so is the next one when a point of the import keeps it.
TEST(PointNumbering, OneNumberPassesOverThePlansNumbersAndTheKeptOnes) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTable(1, "ОУТочкиЗемУч", {{"н1", "100", "100"}});
    МассивТочек points = withDesignations({"", "н2", ""});
    auto o = options(1, 1, 1, true);
    ПронумероватьТочки(points, {0}, o, plan, "ОбразуемыеУчастки");
    // 1 is used in the plan and 2 by the import's own second point, so both checks have to be
    // repeated until a number passes them: the first free one is 3.
    EXPECT_EQ(Обозначения(points), QStringList({"н3", "н2", "н4"}));
    EXPECT_EQ(o.ИмпортНачальныйНомер, 5);
}

TEST(PointNumbering, OneNumberForCoincidentPoints) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTable(1, "ОУТочкиЗемУч", {{"н3", "5", "5"}});
    // Two closed contours sharing the point (1, 1); the second also touches the plan's (5, 5).
    МассивТочек points = Точки({{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {5, 5}, {2, 2}, {1, 1}});
    auto o = options(2, 1, 10, true);
    ПронумероватьТочки(points, {0, 4}, o, plan, "ОбразуемыеУчастки");
    // The first contour gets н10 to н12 and closes with н10. The second starts at (1, 1), already
    // н12, takes н3 from the plan's point at (5, 5), and only (2, 2) needs a new number, н13.
    // Reused designations do not advance the counter, so it ends at 14.
    EXPECT_EQ(Обозначения(points), QStringList({"н10", "н11", "н12", "н10", "н12", "н3", "н13", "н12"}));
    EXPECT_EQ(o.ИмпортНачальныйНомер, 14);
}

TEST(PointNumbering, WithoutOneNumberThePlanIsNotConsulted) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTable(1, "ОУТочкиЗемУч", {{"н1", "0", "0"}});
    МассивТочек points = Точки({{0, 0}});
    auto o = options(2, 1, 1, false);
    const РеестрТочек registry = ПронумероватьТочки(points, {0}, o, plan, "ОбразуемыеУчастки");
    // The plan has н1 at this very place, but neither its name nor its position is looked at, and
    // the returned registry stays empty.
    EXPECT_EQ(Обозначения(points), QStringList({"н1"}));
    EXPECT_TRUE(registry.Записи().empty());
}

TEST(PointNumbering, EmptyPlaceholderOfAnEmptyPlanGivesNoDesignation) {
    FakePlan plan;  // no points: the registry holds one empty record at (0, 0)
    МассивТочек points = Точки({{0, 0}, {1, 0}});
    // The first point lies at (0, 0), where the placeholder is. Taking over its empty designation
    // would leave the point unnamed, so it must get н4.
    auto o = options(1, 1, 4, true);
    ПронумероватьТочки(points, {0}, o, plan, "");
    EXPECT_EQ(Обозначения(points), QStringList({"н4", "н5"}));
}
