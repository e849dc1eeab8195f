#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "geometry/RingTopology.h"
#include "geometry/TableContours.h"

#include "GridFixtures.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

// The topology of a table's rings as the geometry engine answers it, against shapes whose figures
// are worked by hand: a ring crossing itself, contours touching along a side or at a point from
// every corner they may be typed from, a ring typed twice, contours overlapping, holes touching
// their outer boundary at a point or along a side.

namespace {

const QStringList Подписи{"Обозначение", "X, м", "Y, м", "Mt, м"};
constexpr int X = 2, Y = 3, Mt = 4;

struct Угол {
    QString имя;
    double x, y;
};
using Кольцо = std::vector<Угол>;

// A ring typed from corner `from`, forwards or backwards, closed by its first point.
std::vector<QStringList> набрать(const Кольцо& ring, size_t from = 0, bool back = false) {
    std::vector<QStringList> rows;
    const size_t n = ring.size();
    for (size_t i = 0; i <= n; ++i) {
        const Угол& c = ring[back ? (from + n - i % n) % n : (from + i) % n];
        rows.push_back({c.имя, QString::number(c.x), QString::number(c.y), "0.1"});
    }
    return rows;
}

TextGrid таблица(const std::vector<std::vector<QStringList>>& rings, const QStringList& markers = {}) {
    TextGrid grid = Сетка(Подписи, {});
    const auto add = [&](const QStringList& cells) {
        grid.setRows(grid.rows() + 1);
        for (int c = 0; c < cells.size(); ++c)
            grid.setText(grid.rows() - 1, c + 1, cells[c]);
    };
    for (size_t r = 0; r < rings.size(); ++r) {
        if (r > 0)
            add({r < static_cast<size_t>(markers.size()) ? markers[static_cast<int>(r)] : QString(), "", "", ""});
        for (const QStringList& row : rings[r])
            add(row);
    }
    return grid;
}

КонтурыТаблицы прочитать(const TextGrid& source, ScriptedPrompter& asker) {
    TextGrid grid = source;
    int x = X, y = Y;
    ПараметрыКонтуров p;
    p.ОбозначениеПоУмолчанию = ":ЗУ1";
    return КонтурыИзТаблицы(&grid, x, y, Mt, p, asker);
}

// A hexagon of 2000 m²: a rectangle 40 x 30 with a triangle of 400 m² on either end.
const Кольцо Шестиугольник{{"1", 0, 0}, {"2", 0, 30}, {"3", 20, 50}, {"4", 40, 30}, {"5", 40, 0}, {"6", 20, -20}};
// 5000 m² (100 x 50) and 1500 m² (50 x 30) beside it, sharing a stretch of its side X = 50 from
// its corner 4 (50, 0) to point 6 (50, 30) on it.
const Кольцо Большой{{"1", 0, 0}, {"2", 0, 100}, {"3", 50, 100}, {"4", 50, 0}};
const Кольцо Малый{{"4", 50, 0}, {"6", 50, 30}, {"7", 100, 30}, {"8", 100, 0}};

}  // namespace

// The hexagon typed with rows 3 and 4 swapped (1-2-4-3-5-6-1): side 2→4 (rows 2–3) crosses side
// 3→5 (rows 4–5). The ring is named by the rows of both sides; typed right it is 2000 m² and simple.
TEST(ContourTopology, ARingCrossingItselfIsNamedByTheRowsOfTheTwoSides) {
    ScriptedPrompter asker;
    const auto right = прочитать(таблица({набрать(Шестиугольник)}), asker);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].Площадь, 2000);
    EXPECT_FALSE(right[0].Изъян);

    Кольцо swapped = Шестиугольник;
    std::swap(swapped[2], swapped[3]);
    const TextGrid grid = таблица({набрать(swapped)});
    const auto read = прочитать(grid, asker);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_TRUE(read[0].Изъян);
    const ИзъянКонтура expected{ВидИзъяна::Самопересечение, 1, 7, 2, 3, 4, 5};
    EXPECT_EQ(*read[0].Изъян, expected);
    EXPECT_EQ(ИзъяныКонтуров(grid, X, Y, {}), std::vector<ИзъянКонтура>{expected});
    EXPECT_EQ(ОписаниеИзъяна(expected),
              "строки 1–7: стороны контура между строками 2 и 3 и между строками 4 и 5 пересекаются (граница "
              "пересекает сама себя: проверьте порядок точек, две строки могли поменяться местами)");
    EXPECT_TRUE(asker.shown().isEmpty());
}

// Two rows swapped anywhere in the hexagon, typed from every corner either way. The hexagon is
// convex: any order of its corners but its own (turned or reversed) crosses itself, and a swap of
// two rows is never that. Every one of the 15 swaps in each of the 12 typings is named.
TEST(ContourTopology, EverySwapOfTwoRowsIsNamed) {
    ScriptedPrompter asker;
    int named = 0;
    for (size_t i = 0; i < Шестиугольник.size(); ++i)
        for (size_t j = i + 1; j < Шестиугольник.size(); ++j) {
            Кольцо swapped = Шестиугольник;
            std::swap(swapped[i], swapped[j]);
            for (size_t from = 0; from < swapped.size(); ++from)
                for (const bool back : {false, true}) {
                    const TextGrid grid = таблица({набрать(swapped, from, back)});
                    const auto read = прочитать(grid, asker);
                    ASSERT_EQ(read.size(), 1u);
                    // Named as crossing itself, never as a contour of no area (some swaps leave lobes
                    // that cancel out).
                    named += read[0].Изъян && read[0].Изъян->вид == ВидИзъяна::Самопересечение &&
                             ИзъяныКонтуров(grid, X, Y, {}).size() == 1 && КонтурыБезПлощади(grid, X, Y, {}).empty();
                }
        }
    EXPECT_EQ(named, 15 * 12);
}

// The small contour typed from each of its corners either way, after the large one and before it:
// always two outer contours, 5000 + 1500 = 6500 m², no question, nothing named. Touching at a corner
// only is the same.
TEST(ContourTopology, ContoursSharingASideAreTwoContoursFromEveryCorner) {
    for (size_t from = 0; from < Малый.size(); ++from)
        for (const bool back : {false, true})
            for (const bool smallFirst : {false, true}) {
                SCOPED_TRACE(QStringLiteral("from %1 %2 %3").arg(from).arg(back).arg(smallFirst).toStdString());
                ScriptedPrompter asker;
                const auto small = набрать(Малый, from, back);
                const auto large = набрать(Большой);
                const auto read = прочитать(таблица(smallFirst ? std::vector{small, large} : std::vector{large, small},
                                                    {"", ":ЗУ1(2)"}),
                                            asker);
                ASSERT_EQ(read.size(), 2u);
                EXPECT_EQ(read[0].Площадь + read[1].Площадь, 6500);
                EXPECT_EQ(read[0].Внешний + read[1].Внешний, 2);
                EXPECT_FALSE(read[0].Изъян || read[1].Изъян);
                EXPECT_TRUE(asker.shown().isEmpty());
            }
    ScriptedPrompter asker;
    const Кольцо corner{{"4", 50, 0}, {"9", 80, -20}, {"10", 60, -40}};
    const auto read = прочитать(таблица({набрать(Большой), набрать(corner)}, {"", ":ЗУ1(2)"}), asker);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].Площадь, 500);
    EXPECT_FALSE(read[1].Изъян);
}

// A ring typed twice (a paste done twice) is named as a repeat of the first, which stays outer; a
// contour overlapping an earlier one of its plot is named too; one of another plot (a part of a
// plot may share ground with another part) is neither named nor a hole.
TEST(ContourTopology, ARingTypedTwiceOrOverlappingAnotherOfItsPlotIsNamed) {
    ScriptedPrompter asker;
    // Two outer contours of one designation would raise the numbering question: a table the
    // topology names is refused by every reader, and nothing is asked over it.
    const TextGrid twice = таблица({набрать(Большой), набрать(Большой, 2, true)});
    const auto read = прочитать(twice, asker);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Площадь, 5000);
    EXPECT_FALSE(read[0].Изъян);
    const ИзъянКонтура repeat{ВидИзъяна::Повтор, 7, 11, 1, 5};
    ASSERT_TRUE(read[1].Изъян);
    EXPECT_EQ(*read[1].Изъян, repeat);
    EXPECT_EQ(ИзъяныКонтуров(twice, X, Y, {}), std::vector<ИзъянКонтура>{repeat});
    EXPECT_EQ(ОписаниеИзъяна(repeat), "строки 7–11: контур повторяет контур в строках 1–5 (набран дважды): удалите лишнюю копию");
    EXPECT_TRUE(asker.shown().isEmpty());

    const Кольцо across{{"9", 40, 50}, {"10", 40, 150}, {"11", 80, 150}, {"12", 80, 50}};
    const auto overlap = прочитать(таблица({набрать(Большой), набрать(across)}, {"", ":ЗУ1(2)"}), asker);
    ASSERT_TRUE(overlap[1].Изъян);
    EXPECT_EQ(overlap[1].Изъян->вид, ВидИзъяна::Перекрытие);
    const auto parts = прочитать(таблица({набрать(Большой), набрать(across), набрать(Большой)}, {"", ":ЗУ2", ":ЗУ3"}), asker);
    ASSERT_EQ(parts.size(), 3u);
    for (const КонтурТаблицы& k : parts) {
        EXPECT_FALSE(k.Изъян);
        EXPECT_GT(k.Площадь, 0);
    }
}

// A hole touching its outer boundary at a point is a hole; so is one lying inside it along a stretch
// of its side (the notch it stands for: 5000 - 400 = 4600 m²).
TEST(ContourTopology, AHoleTouchingItsOuterBoundaryAtAPointOrAlongASideIsAHole) {
    ScriptedPrompter asker;
    const Кольцо atPoint{{"9", 0, 50}, {"10", 20, 40}, {"11", 20, 60}};
    const Кольцо alongSide{{"9", 0, 40}, {"10", 20, 40}, {"11", 20, 60}, {"12", 0, 60}};
    for (const auto& [hole, area] : {std::pair{atPoint, -200.0}, {alongSide, -400.0}}) {
        const auto read = прочитать(таблица({набрать(Большой), набрать(hole)}), asker);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[1].Площадь, area);
        EXPECT_EQ(read[1].Внешний, 0);
        EXPECT_EQ(read[1].Охватывающий, 0);
        EXPECT_FALSE(read[1].Изъян);
    }
}

// The engine's answers over bare rings: a corner passed twice and a side running back along the one
// before it are crossings too.
TEST(ContourTopology, TheEngineNamesACornerPassedTwiceAndASideRunningBack) {
    const ТопологияКолец rings({
        {{0, 0}, {0, 10}, {10, 10}, {10, 0}},                          // a square
        {{0, 0}, {10, 10}, {10, 0}, {0, 10}},                          // a bow tie: sides 0 and 2 cross
        {{0, 0}, {0, 10}, {5, 5}, {10, 10}, {10, 0}, {5, 5}},          // passes (5, 5) twice
        {{0, 0}, {0, 10}, {0, 5}, {10, 5}, {10, 0}},                   // side 1 runs back along side 0
        {{2, 2}, {2, 8}, {8, 8}, {8, 2}},                              // inside the square
        {{0, 0}, {0, 10}, {10, 10}, {10, 0}},                          // the square again
        {{10, 0}, {10, 10}, {20, 10}, {20, 0}},                        // beside it along a side
    });
    EXPECT_FALSE(rings.пересечение(0));
    EXPECT_EQ(rings.пересечение(1), (ПересечениеСторон{0, 2}));
    EXPECT_TRUE(rings.пересечение(2));
    EXPECT_EQ(rings.пересечение(3), (ПересечениеСторон{0, 1}));
    EXPECT_EQ(rings.расположение(4, 0), РасположениеКолец::Внутри);
    EXPECT_EQ(rings.расположение(0, 4), РасположениеКолец::Снаружи);
    EXPECT_EQ(rings.расположение(5, 0), РасположениеКолец::Совпадают);
    EXPECT_EQ(rings.расположение(6, 0), РасположениеКолец::Врозь);
}
