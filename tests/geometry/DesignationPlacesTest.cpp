#include <gtest/gtest.h>

#include "geometry/DesignationPlaces.h"

#include "GridFixtures.h"
#include "plan/TextGrid.h"

namespace {

const QStringList Подписи{"Обозначение", "X, м", "Y, м", "Mt, м"};
const QStringList ПодписиПар{"Обозначение", "Обозначение уточ.", "X сущ, м", "Y сущ, м", "X уточ, м", "Y уточ, м", "Mt, м"};

QStringList Т(const QString& name, const QString& x, const QString& y) { return {name, x, y, "0.1"}; }

std::vector<ДваМестаОбозначения> Найти(const TextGrid& grid) { return ОбозначенияВДвухМестах(grid, {{2, 3}}); }

// A parcel with a hole whose corners were numbered again from 1 (as an import numbering each ring
// alone does): the hole's 1 and 3 name corners of the outer ring's elsewhere; the closing rows
// repeat the first point and name nothing.
TEST(DesignationPlaces, AHoleNumberedAgainFromOneNamesBothPlacesOfEachNumber) {
    const TextGrid grid = Сетка(Подписи, {
        Т("1", "0", "0"), Т("2", "0", "100"), Т("3", "100", "100"), Т("4", "100", "0"), Т("1", "0", "0"),
        {"", "", "", ""},
        Т("1", "40", "40"), Т("5", "40", "60"), Т("3", "60", "60"), Т("1", "40", "40"),
    });
    const std::vector<ДваМестаОбозначения> found = Найти(grid);
    // Row 7 (and row 10, closing the hole there again) gives 1 the hole's corner, row 9 gives 3 another.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (ДваМестаОбозначения{"1", 1, {0, 0}, 7, {40, 40}, 1}));
    EXPECT_EQ(found[1], (ДваМестаОбозначения{"3", 3, {100, 100}, 9, {60, 60}, 1}));
    EXPECT_EQ(ОписаниеДвухМест(found[1]),
              "точка 3 указана в двух разных местах: строка 3 (X 100.00, Y 100.00) и строка 9 (X 60.00, Y 60.00)");
}

// What is one place, or no designation, is never named.
TEST(DesignationPlaces, OnePlaceTypedAgainOrNoDesignationNamesNothing) {
    const struct {
        const char* what;
        TextGrid grid;
    } cases[] = {
        {"a ring closed by its first point", Сетка(Подписи, {Т("1", "0", "0"), Т("2", "0", "10"), Т("3", "10", "0"), Т("1", "0", "0")})},
        {"one place in another notation", Сетка(Подписи, {Т("1", "100.5", "0"), Т("2", "0", "10"), Т("3", "10", "0"), Т(" 1 ", "100,50", "0.00")})},
        {"no designation, or a dash", Сетка(Подписи, {Т("", "0", "0"), Т("-", "0", "10"), Т("", "10", "0"), Т("-", "5", "5")})},
        {"two contours sharing a corner", Сетка(Подписи, {Т("1", "0", "0"), Т("2", "0", "10"), Т("3", "10", "0"), Т("1", "0", "0"), {":ЗУ1(2)", "", "", ""},
                                                          Т("3", "10", "0"), Т("4", "20", "0"), Т("5", "10", "-10"), Т("3", "10", "0")})},
        {"a marker row of the same text", Сетка(Подписи, {{"1", "", "", ""}, Т("1", "0", "0"), Т("2", "0", "10"), Т("3", "10", "0"), Т("1", "0", "0")})},
        {"another letter case is another designation", Сетка(Подписи, {Т("н1", "0", "0"), Т("Н1", "0", "10"), Т("н2", "10", "0"), Т("н1", "0", "0")})},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Найти(c.grid).empty()) << c.what;
}

// A table with existing and refined pairs: each designation column names the places of its own pair.
// A point whose refined place moved from its existing one is one point; a refined designation given
// to two refined places is named, by the refined column, and a row without an existing pair names
// nothing there.
TEST(DesignationPlaces, EachDesignationColumnOfAPairTableNamesThePlacesOfItsPair) {
    const TextGrid grid = Сетка(ПодписиПар, {
        {"1", "1", "0", "0", "0.2", "0.1", "0.1"},
        {"2", "2", "0", "10", "0", "10", "0.1"},
        {"-", "н3", "-", "-", "10", "10", "0.1"},
        {"1", "1", "0", "0", "0.2", "0.1", "0.1"},
        {"", "", "", "", "", "", ""},
        {"-", "н3", "-", "-", "30", "30", "0.1"},
        {"2", "н4", "5", "5", "31", "30", "0.1"},
        {"-", "н3", "-", "-", "30", "30", "0.1"},
    });
    const ПарыКоординат pairs{{3, 4}, {5, 6}};
    ASSERT_EQ(ГрафыОбозначений(pairs).size(), 2u);
    EXPECT_EQ(ГрафыОбозначений(pairs)[1].графа, 2);
    // One designation column before both pairs names the places of each.
    const std::vector<ГрафаОбозначения> one = ГрафыОбозначений({{2, 3}, {4, 5}});
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].графа, 1);
    EXPECT_EQ(one[1].графа, 1);
    EXPECT_EQ(one[1].пара, 1u);
    const std::vector<ДваМестаОбозначения> found = ОбозначенияВДвухМестах(grid, pairs);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (ДваМестаОбозначения{"н3", 3, {10, 10}, 6, {30, 30}, 2}));
    EXPECT_EQ(found[1], (ДваМестаОбозначения{"2", 2, {0, 10}, 7, {5, 5}, 1}));
}

}  // namespace
