/*
 * Checks how the point tables of a plan are gathered into one registry of designations with
 * coordinates, and how the next free number and the look-ups follow from it. A FakePlan is given
 * tabs and rows of raw cell texts, the registry functions scan it, and records() flattens the
 * outcome for comparison. Lists are compared in order, so the expectations also fix the order of
 * the scan. The last test needs no plan and fills a registry by hand.
 */
#include <gtest/gtest.h>

#include "FakePlan.h"
#include "geometry/PointRegistry.h"
#include "support/QtPrinters.h"

namespace {
struct Запись {
    QString designation;
    double x, y;
    // The doubles are compared exactly, so "512,34" has to parse to the very value of the literal
    // 512.34.
    bool operator==(const Запись&) const = default;
};
std::vector<Запись> records(const РеестрТочек& registry) {
    std::vector<Запись> list;
    for (const auto& p : registry.Записи())
        list.push_back({p.Обозначение, p.X, p.Y});
    return list;
}
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Запись.
void PrintTo(const Запись& r, std::ostream* os) { *os << r.designation.toStdString() << " " << r.x << " " << r.y; }
}  // namespace

TEST(PointRegistry, PlanWithoutPointsGivesOneEmptyRecordAndNumberOne) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTable(1, "ОУТочкиЗемУч", {{}});
    EXPECT_EQ(records(ТочкиВТаблицахПрограммы(plan, "ОбразуемыеУчастки")), (std::vector<Запись>{{"", 0, 0}}));
    EXPECT_EQ(НомерТочкиБольш(plan), 1);
    EXPECT_EQ(ТочкиВТаблицахПрограммы(plan, "").НайтиПоМесту(0, 0), -1);  // the empty record is no point
}

TEST(PointRegistry, NextNumberIsOneMoreThanTheLargestOfAllTables) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTab("УточняемыеУчастки", 1);
    plan.addTab("ЧертежУчастков", 1);
    plan.addTable(1, "ОУТочкиЗемУч", {{"7", "1", "1"}});
    plan.addTable(1, "УУТочки", {{"н12", "", "2", "2"}});
    plan.addTable(1, "ЧУТочки", {{":ЗУ1", "Н3", "3", "3"}});
    EXPECT_EQ(НомерТочкиБольш(plan), 13);
}

TEST(PointRegistry, NumberOfADesignation) {
    struct Case {
        QString designation;
        std::optional<int> number;
    };
    // A half goes to the even neighbour: 12.5 gives 12 but 13.5 gives 14. Blanks between digits
    // are dropped, a comma ends the number, and one too large for int gives nullopt rather than 0.
    const Case cases[] = {
        {"н", 0},    {"А", 0},      {"12а", 12},  {"12.5", 12}, {"13.5", 14}, {"н 1 2", 12},
        {"Н7", 7},   {"12,7", 12},  {"-", 0},     {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designation.toStdString());
        EXPECT_EQ(НомерОбозначения(c.designation), c.number);
    }
}

TEST(PointRegistry, NumericDesignationsOnlyFromTheSectionBeingEdited) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTab("ЧертежУчастков", 1);
    // Both sections have a 12, at different places. Only the one of the section being edited is
    // taken, while the prefixed н12 comes through in both calls.
    plan.addTable(1, "ОУТочкиЗемУч", {{"12", "1", "2"}, {"н12", "3", "4"}});
    plan.addTable(1, "ЧУТочки", {{":ЗУ1", "12", "5", "6"}});
    EXPECT_EQ(records(ТочкиВТаблицахПрограммы(plan, "ЧертежУчастков")),
              (std::vector<Запись>{{"н12", 3, 4}, {"12", 5, 6}}));
    EXPECT_EQ(records(ТочкиВТаблицахПрограммы(plan, "ОбразуемыеУчастки")),
              (std::vector<Запись>{{"12", 1, 2}, {"н12", 3, 4}}));
}

TEST(PointRegistry, RowsWithoutDesignationOrCoordinateAreLeftOut) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTable(1, "ОУТочкиЗемУч",
                  {{"н1", "", "2"}, {"н2", "1", "-"}, {"-", "1", "2"}, {"", "1", "2"}, {" н5 \r\n", "512,34", "7.5"}});
    EXPECT_EQ(records(ТочкиВТаблицахПрограммы(plan, "")), (std::vector<Запись>{{"н5", 512.34, 7.5}}));
}

TEST(PointRegistry, RefinedTableGivesExistingAndRefinedRecords) {
    FakePlan plan;
    plan.addTab("УточняемыеУчастки", 1);
    // One row yields two records, 5 at (10, 20) and н5 at (11, 21); the bare 5 drops out once
    // another section is being edited.
    plan.addTable(1, "УУТочки", {{"5", "н5", "10", "20", "11", "21"}});
    EXPECT_EQ(records(ТочкиВТаблицахПрограммы(plan, "УточняемыеУчастки")),
              (std::vector<Запись>{{"5", 10, 20}, {"н5", 11, 21}}));
    EXPECT_EQ(records(ТочкиВТаблицахПрограммы(plan, "ОбразуемыеУчастки")), (std::vector<Запись>{{"н5", 11, 21}}));
}

TEST(PointRegistry, InstancesAreReadFromTheirOwnTablesAndRemovedOnesSkipped) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTab("ОбразуемыеУчастки", 2);
    plan.addTab("ОбразуемыеУчастки", 3, /*exists=*/false);
    plan.addTable(1, "ОУТочкиЗемУч", {{"н1", "1", "1"}});
    plan.addTable(2, "ОУТочкиЗемУч", {{"н2", "2", "2"}});
    // If this removed instance were read, the next number would be 31 instead of 3.
    plan.addTable(3, "ОУТочкиЗемУч", {{"н30", "3", "3"}});
    EXPECT_EQ(records(ТочкиВТаблицахПрограммы(plan, "")), (std::vector<Запись>{{"н1", 1, 1}, {"н2", 2, 2}}));
    EXPECT_EQ(НомерТочкиБольш(plan), 3);
}

TEST(PointRegistry, GenerationChoosesTheScanList) {
    EXPECT_EQ(ТаблицыРеестра(2).size(), 13u);
    EXPECT_EQ(ТаблицыРеестра(5).size(), 13u);
    EXPECT_EQ(ТаблицыРеестра(6).size(), 19u);
    EXPECT_EQ(ТаблицыРеестра(8).size(), 19u);
    // ИУГраницыЧасти is scanned from generation 6 on only.
    FakePlan plan;
    plan.addTab("ИзмененныеУчастки", 1);
    plan.addTable(1, "ИУГраницыЧасти", {{"н40", "", "1", "1"}});
    plan.версия = 5;
    EXPECT_EQ(НомерТочкиБольш(plan), 1);
    // The same plan is asked twice, so the scan list has to follow the current value: н40 is
    // unseen at 5 and gives 40 + 1 = 41 at 6.
    plan.версия = 6;
    EXPECT_EQ(НомерТочкиБольш(plan), 41);
}

TEST(PointRegistry, LookUpsByPlaceAndDesignation) {
    РеестрТочек registry;
    registry.Добавить(1, 2, "н7");
    registry.Добавить(1, 2, "н8");
    registry.Добавить(-0.0, 3, "9");
    EXPECT_EQ(registry.НайтиПоМесту(1, 2), 0);  // the first record on the place
    EXPECT_EQ(registry.НайтиПоМесту(0.0, 3), 2);
    // Places compare as the tables store them, at whole centimetres by the plan's rounding.
    EXPECT_EQ(registry.НайтиПоМесту(1, 2.0000001), 0);
    // Halves round up: 1.995 becomes 2.00 and matches, while 2.005 becomes 2.01 and misses, though
    // its double lies slightly below the half.
    EXPECT_EQ(registry.НайтиПоМесту(1.004, 1.995), 0);
    EXPECT_EQ(registry.НайтиПоМесту(1, 2.005), -1);
    EXPECT_EQ(registry.НайтиПоМесту(1, 1.994999), -1);
    registry.Добавить(465143.46, 1234567.89, "н10");
    // A value 1e-10 short of the half still goes up to .46; 465143.4549, short by 1e-4, goes down
    // to .45.
    EXPECT_EQ(registry.НайтиПоМесту(465143.4549999999, 1234567.885), 3);
    EXPECT_EQ(registry.НайтиПоМесту(465143.455, 1234567.8900000000001), 3);
    EXPECT_EQ(registry.НайтиПоМесту(465143.4549, 1234567.89), -1);
    // Letter case is ignored but the prefix counts: Н7 is taken by н7, a bare 7 is free.
    EXPECT_TRUE(registry.ОбозначениеЗанято("Н7"));
    EXPECT_FALSE(registry.ОбозначениеЗанято("7"));
}
