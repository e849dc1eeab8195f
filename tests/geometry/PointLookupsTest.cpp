/*
 * Checks lookups over point tables: rewriting ranges of adjacent points as the points along a
 * contour, finding a designation by its coordinates and a row by its designation, and grouping
 * contours by plot. The tables are small grids with captions in row 0 and data from row 1, which
 * is why row 0 can stand for "not found". The range tests read the contours from the grid first
 * and hand both to the rewriting function.
 */
#include <gtest/gtest.h>

#include "geometry/ContourGroups.h"
#include "geometry/PointLookups.h"

#include "GridFixtures.h"
#include "platform/ScriptedPrompter.h"

namespace {

const QStringList ПлоскаяТаблица{"Обозначение", "X, м", "Y, м"};

// One ring of eight points 1..8 in rows 1..8, closed by row 9.
TextGrid Кольцо() {
    return Сетка(ПлоскаяТаблица, {{"1", "0", "0"}, {"2", "0", "10"}, {"3", "0", "20"}, {"4", "10", "20"}, {"5", "20", "20"},
                           {"6", "20", "10"}, {"7", "20", "0"}, {"8", "10", "0"}, {"1", "0", "0"}});
}

// X and Y are taken from columns 2 and 3, so this fits only grids with the ПлоскаяТаблица layout.
КонтурыТаблицы Контуры(TextGrid& grid) {
    ScriptedPrompter asker;
    int x = 2;
    int y = 3;
    return КонтурыИзТаблицы(&grid, x, y, 4, {}, asker);
}

TEST(AdjacentRanges, RangesBecomeThePointsAlongTheContour) {
    TextGrid grid = Кольцо();
    const auto contours = Контуры(grid);
    ASSERT_EQ(contours.size(), 1u);
    struct Case {
        QString in;
        QString out;
    };
    // Each point of a range is written as name*name, both ends included, so 3-4 becomes 3*3,4*4.
    // The walk follows the ring past its last point: 7-2 goes over 8 and 1.
    const Case cases[] = {
        {"3-7", "3*3,4*4,5*5,6*6,7*7"},
        {"7-2", "7*7,8*8,1*1,2*2"},                       // around the closing row, which is never listed
        {"2, 3 - 4 , 8", "2,3*3,4*4, 8"},  // single items keep their blanks
        {"-5", "5*5,6*6,7*7,8*8,1*1,2*2,3*3,4*4,5*5"},    // the whole ring from 5 back to it
        {"--", "--"},                                     // dashes alone stay as written
        {"3-99", "3-99"},                                 // unresolved
        {"", ""},
    };
    for (const Case& c : cases) {
        QString list = c.in;
        // The list is rewritten in place, hence the copy of the constant case.
        ПереписатьСмежные(list, grid, contours, {}, {});
        EXPECT_EQ(list, c.out) << c.in.toStdString();
    }
}

TEST(AdjacentRanges, WholeTableWhenNoContourHoldsTheRangeAndRefinedColumnTwo) {
    TextGrid grid = Сетка({"Обозначение", "Уточ", "X", "Y"}, {{"1", "", "0", "0"}, {"2", "", "0", "5"}, {"3", "н3", "5", "5"}, {"4", "", "5", "0"}});
    QString list = "2-4";
    // Without contours the range is followed down the rows of the whole table.
    ПереписатьСмежные(list, grid, {}, {}, {});
    EXPECT_EQ(list, "2*2,3*3,4*4");
    list = "н3-4";
    ПереписатьСмежные(list, grid, {}, {}, РазделУточняемых);
    // From row 3 on the designation is read from column 2, where row 4 has none.
    EXPECT_EQ(list, "н3-4");
    // Dashes on both sides of a single name leave just that point.
    list = "-2-";
    ПереписатьСмежные(list, grid, {}, {}, {});
    EXPECT_EQ(list, "2*2");
}

TEST(PointLookups, FirstMatchAndNotFound) {
    const TextGrid plain = Сетка(ПлоскаяТаблица, {{"-", "-", "-"}, {"1", "10.5", "20"}, {"2", "10.5", "20"}, {"3", "", "7"}});
    // Rows 2 and 3 hold the same coordinates and the first one wins. Cells are compared as text:
    // 10.50 and 10,5 do not match 10.5, and an empty X matches an empty cell.
    EXPECT_EQ(найтиСовпадение(&plain, "10.5", "20", true), "1");
    EXPECT_EQ(найтиСовпадение(&plain, "10.50", "20", true), НеНайдено);
    EXPECT_EQ(найтиСовпадение(&plain, "10,5", "20", true), НеНайдено);
    EXPECT_EQ(найтиСовпадение(&plain, "", "7", true), "3");
    EXPECT_EQ(найтиСовпадение(&plain, "-", "", true), НеНайдено);
    QString designation = " 2 ";
    // The designation is trimmed in the caller's variable as well. The dash row counts as row 1,
    // so point 2 is in row 3.
    EXPECT_EQ(найтиСовпадениеНаоборот(&plain, designation, true), 3);
    EXPECT_EQ(designation, "2");
    designation = "9";
    EXPECT_EQ(найтиСовпадениеНаоборот(&plain, designation, true), 0);

    const TextGrid refined = Сетка({"О", "ОУ", "Xс", "Yс", "Xу", "Yу"},
                                   {{"1", "-", "1", "2", "3", "4"}, {"5", "н5", "-", "-", "7", "8"}});
    // With false the refined pair in the last two columns is searched. Row 1 has a dash as its
    // refined designation, so the name comes from column 1; row 2 has its own, н5.
    EXPECT_EQ(найтиСовпадение(&refined, "3", "4", false), "1");
    EXPECT_EQ(найтиСовпадение(&refined, "7", "8", false), "н5");
    designation = "н5";
    EXPECT_EQ(найтиСовпадениеНаоборот(&refined, designation, false), 2);

    const TextGrid g4 = Сетка({"О", "Xс", "Yс", "Xу", "Yу"}, {{"9", "1", "2", "3", "5"}, {"10", "1", "2", "3", "4"}});
    // All four coordinates of the given row must agree: the first row of g4 differs only in its
    // last value, 5 against 4, so the second one, 10, is found.
    EXPECT_EQ(найтиСовпадение04(&g4, &refined, 1), "10");
    EXPECT_EQ(найтиСовпадение04(&g4, &refined, 2), НеНайдено);
    EXPECT_EQ(найтиСовпадение04(nullptr, &refined, 1), НеНайдено);
}

TEST(ContourGroups, ConsecutiveContoursOfOnePlotShareAGroup) {
    auto contour = [](const QString& d, double area) {
        КонтурТаблицы c;
        c.Обозначение = d;
        c.Площадь = area;
        return c;
    };
    // The key is the designation without its bracketed number and blanks, so the first three share
    // a group. Only neighbours are joined: :ЗУ1(3) comes after :ЗУ2 and starts a group of its own,
    // which makes four.
    const КонтурыТаблицы contours{contour(":ЗУ1(1)", 10), contour(" :ЗУ1 (1)", -2), contour(":ЗУ1(2)", 5),
                                  contour(":ЗУ2", 7), contour(":ЗУ1(3)", 1), contour("(4)", 1)};
    const auto groups = СгруппироватьКонтуры(contours);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].size(), 3u);
    EXPECT_EQ(groups[0][1].Площадь, -2);
    EXPECT_EQ(groups[1][0].Обозначение, ":ЗУ2");
    EXPECT_EQ(groups[2][0].Обозначение, ":ЗУ1(3)");
    // A designation that is only a bracketed number has an empty key.
    EXPECT_EQ(КлючГруппыКонтура(groups[3][0].Обозначение), "");
    EXPECT_TRUE(СгруппироватьКонтуры({}).empty());
}

}  // namespace
