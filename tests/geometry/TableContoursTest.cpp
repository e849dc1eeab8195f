#include <gtest/gtest.h>

#include <tuple>

#include "geometry/TableContours.h"

#include "GridFixtures.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"

namespace {

// Columns: 1 designation of the contour, 2 point, 3 X, 4 Y, 5 mean square error.
const QStringList ПодписиКонтуров{"Обозначение", "Точка", "X, м", "Y, м", "Mt, м"};
constexpr int X = 3;
constexpr int Y = 4;
constexpr int Mt = 5;

QStringList Т(const QString& point, const QString& x, const QString& y, const QString& mt = {}) {
    return {"", point, x, y, mt};
}
QStringList Пусто(const QString& marker = {}) {
    return {marker, "", "", "", ""};
}

КонтурыТаблицы Прочитать(TextGrid* grid, Prompter& asker, const QString& def = ":ЗУ1", bool openEnds = false) {
    int x = X;
    int y = Y;
    ПараметрыКонтуров p;
    p.ОбозначениеПоУмолчанию = def;
    p.ОткрытыеКонцы = openEnds;
    return КонтурыИзТаблицы(grid, x, y, Mt, p, asker);
}

// Outer square 100 x 100, a triangular hole in it (area 50) and an island in the hole (0.5).
TextGrid Пример() {
    return Сетка(ПодписиКонтуров, {
        Т("1", "0", "0", "0.1"), Т("2", "0", "100", "0.2"), Т("3", "100", "100"), Т("4", "100", "0", "-"), Т("1", "0", "0"),
        Пусто(),
        Т("5", "10", "10"), Т("6", "10", "20"), Т("7", "20", "20"), Т("5", "10", "10"),
        Пусто(),
        Т("8", "200", "0"), Т("9", "200", "10"), Т("10", "210", "10"), Т("11", "210", "0"), Т("8", "200", "0"),
    });
}

TEST(TableContours, RenumbersOnYesAsTheExampleShows) {
    ScriptedPrompter asker;
    asker.answer(Answer::Yes);
    TextGrid grid = Пример();
    int x = X;
    int y = Y;
    ПараметрыКонтуров p;
    p.ОбозначениеПоУмолчанию = ":ЗУ1";
    p.ЗаголовокРаздела = "Уточ.уч (2)";
    p.ЗаголовокТаблицы = "Сведения о характерных точках";
    const auto entries = КонтурыИзТаблицы(&grid, x, y, Mt, p, asker);

    ASSERT_EQ(asker.shown().size(), 1);
    EXPECT_EQ(asker.shown()[0].text,
              "Порядок нумерации контуров, внутренних и внешних границ контуров нарушен в таблице "
              "\"Сведения о характерных точках\" в разделе \"Уточ.уч (2)\". Исправить?");
    EXPECT_EQ(asker.shown()[0].buttons, MessageButtons::YesNo);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Обозначение, ":ЗУ1(1)");
    EXPECT_EQ(entries[1].Обозначение, ":ЗУ1(1)");
    EXPECT_EQ(entries[2].Обозначение, ":ЗУ1(2)");
    // A row was inserted at row 1: every contour moved down by one.
    EXPECT_EQ(grid.rows(), 18);
    EXPECT_EQ(grid.text(1, 1), ":ЗУ1(1)");
    EXPECT_EQ(entries[0].ПерваяСтрока, 2);
    EXPECT_EQ(entries[0].ПоследняяСтрока, 6);
    EXPECT_EQ(entries[1].ПерваяСтрока, 8);
    EXPECT_EQ(grid.text(7, 1), "");
    EXPECT_EQ(grid.text(12, 1), ":ЗУ1(2)");
    EXPECT_EQ(grid.text(13, 2), "8");
    EXPECT_EQ(entries[0].Площадь, 10000);
    EXPECT_EQ(entries[1].Площадь, -50);
    EXPECT_EQ(entries[1].Внешний, 0);
    EXPECT_EQ(entries[2].Площадь, 100);
    EXPECT_EQ(entries[0].Погрешность, 0.2);
    EXPECT_EQ(entries[1].Погрешность, -2);
}

TEST(TableContours, NoLeavesTheTableAndTheQuestionWithoutLocationHasNone) {
    ScriptedPrompter asker;
    asker.answer(Answer::No);
    TextGrid grid = Пример();
    const TextGrid before = grid;
    const auto entries = Прочитать(&grid, asker);
    ASSERT_EQ(asker.texts(), QStringList{"Порядок нумерации контуров, внутренних и внешних границ контуров нарушен. Исправить?"});
    EXPECT_TRUE(grid == before);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].Обозначение, ":ЗУ1");
    EXPECT_EQ(entries[2].ПерваяСтрока, 12);
    EXPECT_EQ(entries[2].ПоследняяСтрока, 16);
}

TEST(TableContours, HoleIsNegativeAndIslandInItPositive) {
    ScriptedPrompter asker;
    TextGrid grid = Сетка(ПодписиКонтуров, {
        Пусто(":ЗУ1(1)"),
        Т("1", "0", "0"), Т("2", "0", "100"), Т("3", "100", "100"), Т("4", "100", "0"), Т("1", "0", "0"),
        Пусто(),
        Т("5", "10", "10"), Т("6", "10", "20"), Т("7", "20", "20"), Т("5", "10", "10"),
        Пусто(":ЗУ1(2)"),
        Т("8", "11", "15"), Т("9", "11", "16"), Т("10", "12", "16"), Т("8", "11", "15"),
    });
    const auto entries = Прочитать(&grid, asker);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Обозначение, ":ЗУ1(1)");
    EXPECT_EQ(entries[1].Обозначение, ":ЗУ1(1)");
    EXPECT_EQ(entries[1].Площадь, -50);
    EXPECT_EQ(entries[2].Площадь, 0.5);
    EXPECT_EQ(entries[2].Внешний, 1);
    EXPECT_TRUE(asker.shown().isEmpty());
}

// A hole typed (or imported) before the outer boundary of its contour is a hole all the same,
// enclosed by that boundary, and the order asks no question; a plot after it is no hole of it.
TEST(TableContours, AHoleBeforeItsOuterBoundaryIsAHole) {
    ScriptedPrompter asker;
    TextGrid grid = Сетка(ПодписиКонтуров, {
        Пусто(":ЗУ1"),
        Т("5", "10", "10"), Т("6", "10", "20"), Т("7", "20", "20"), Т("5", "10", "10"),
        Пусто(),
        Т("1", "0", "0"), Т("2", "0", "100"), Т("3", "100", "100"), Т("4", "100", "0"), Т("1", "0", "0"),
        Пусто(":ЗУ2"),
        Т("8", "200", "200"), Т("9", "200", "210"), Т("10", "210", "210"), Т("8", "200", "200"),
    });
    const auto entries = Прочитать(&grid, asker);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Площадь, -50);
    EXPECT_EQ(entries[0].Внешний, 0);
    EXPECT_EQ(entries[0].Охватывающий, 1);
    EXPECT_EQ(entries[1].Площадь, 10000);
    EXPECT_EQ(entries[1].Внешний, 1);
    EXPECT_EQ(entries[2].Площадь, 50);
    EXPECT_EQ(entries[2].Внешний, 1);
    EXPECT_TRUE(asker.shown().isEmpty());
}

TEST(TableContours, NumberingViolations) {
    struct Case {
        QString first;
        QString second;
        bool hole;
        bool asks;
    };
    const Case cases[] = {
        {":ЗУ1(1)", ":ЗУ1(1)", false, true},
        {":ЗУ1(1)", ":ЗУ1(2)", false, false},
        {":ЗУ1(1)", ":ЗУ1(2)", true, true},
        {":ЗУ2(1)", ":ЗУ1(2)", true, false},
    };
    for (const Case& c : cases) {
        ScriptedPrompter asker;
        asker.answer(Answer::No);
        // The second ring inside the first, or apart from it (a ring overlapping it is named instead).
        const QString x0 = c.hole ? "10" : "200", x1 = c.hole ? "20" : "210";
        TextGrid grid = Сетка(ПодписиКонтуров, {
            Пусто(c.first),
            Т("1", "0", "0"), Т("2", "0", "100"), Т("3", "100", "100"), Т("1", "0", "0"),
            Пусто(c.second),
            Т("5", x0, "20"), Т("6", x0, "30"), Т("7", x1, "30"), Т("5", x0, "20"),
        });
        Прочитать(&grid, asker);
        EXPECT_EQ(asker.shown().size(), c.asks ? 1 : 0) << c.first.toStdString() << " " << c.second.toStdString();
    }
}

TEST(TableContours, UnclosedContourEndsBeforeTheNextBlankRow) {
    ScriptedPrompter asker;
    TextGrid grid = Сетка(ПодписиКонтуров, {
        Т("1", "0", "0"), Т("2", "0", "10"), Т("3", "10", "10"),
        Пусто("(2)"),
        Т("4", "20", "0"), Т("5", "20", "10"), Т("6", "30", "10"), Т("4", "20", "0"),
        Пусто("(3)"),
        Т("7", "40", "0"), Т("8", "40", "10"), Т("9", "50", "10"), Т("7", "40", "0"),
    });
    const auto entries = Прочитать(&grid, asker);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].ПоследняяСтрока, 3);
    EXPECT_EQ(entries[0].Площадь, 50);
    EXPECT_EQ(entries[1].Обозначение, "(2)");
    EXPECT_EQ(entries[1].ПерваяСтрока, 5);
    EXPECT_EQ(entries[1].Площадь, 50);
    EXPECT_EQ(entries[2].Обозначение, "(3)");
    EXPECT_EQ(entries[2].ПоследняяСтрока, 13);
}

TEST(TableContours, ClosingComparesNumbersExactly) {
    // 100.5 closes a contour begun at 100.50; "1,5" equals "1.5"; 100.51 does not close it.
    TextGrid grid = Сетка(ПодписиКонтуров, {Т("1", "100.50", "1,5"), Т("2", "100.5", "20"), Т("3", "110", "20"),
                                    Т("1", "100.5", "1.5"), Т("4", "100.51", "1.5")});
    EXPECT_EQ(КонецКонтура(grid, X, Y, 1, false, false), 4);
    grid.setText(4, X, "100.500001");
    EXPECT_EQ(КонецКонтура(grid, X, Y, 1, false, false), 5);
}

TEST(TableContours, OpenEndsEndAtTheRowBeforeABlankRow) {
    TextGrid grid = Сетка(ПодписиКонтуров, {Т("1", "0", "0"), Т("2", "0", "10"), Пусто(), Т("3", "5", "5"), Т("1", "0", "0")});
    EXPECT_EQ(КонецКонтура(grid, X, Y, 1, false, true), 2);
    EXPECT_EQ(КонецКонтура(grid, X, Y, 4, false, true), 5);
}

TEST(TableContours, PairTableReadsTheChosenPairAndSkipsRowsWithoutIt) {
    // 1 designation, 2 point, 3/4 existing, 5/6 refined, 7 error.
    TextGrid grid = Сетка({"Обозначение", "Точка", "X сущ, м", "Y сущ, м", "X уточ, м", "Y уточ, м", "Mt"}, {
        {"", "1", "0", "0", "0", "0", "0.1"},
        {"", "2", "0", "10", "-", "-", "5"},
        {"", "н3", "-", "-", "10", "10", "0.2"},
        {"", "4", "10", "0", "10", "0", ""},
        {"", "1", "0", "0", "0", "0", ""},
    });
    ScriptedPrompter asker;
    int x = 1;
    int y = 2;
    ПараметрыКонтуров p;
    auto entries = КонтурыИзТаблицы(&grid, x, y, 7, p, asker);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Площадь, 50);
    // The error of the skipped row 2 is not looked at.
    EXPECT_EQ(entries[0].Погрешность, 0.2);

    p.СуществующаяПара = true;
    entries = КонтурыИзТаблицы(&grid, x, y, 7, p, asker);
    EXPECT_EQ((std::pair{x, y}), (std::pair{3, 4}));
    EXPECT_EQ(entries[0].Площадь, 50);
    EXPECT_EQ(entries[0].Погрешность, 5);
}

TEST(TableContours, EmptyAndMissingTablesGiveNoContour) {
    ScriptedPrompter asker;
    EXPECT_TRUE(Прочитать(nullptr, asker).empty());
    TextGrid blank = Сетка(ПодписиКонтуров, {Пусто()});
    EXPECT_TRUE(Прочитать(&blank, asker).empty());
    TextGrid markers = Сетка(ПодписиКонтуров, {Пусто(":ЗУ1"), Пусто("(2)"), Пусто("(3)")});
    EXPECT_TRUE(Прочитать(&markers, asker).empty());
    EXPECT_EQ(Столбец(markers, 1).first(), ":ЗУ1");
}

TEST(TableContours, LoneRowAndBadCoordinates) {
    ScriptedPrompter asker;
    TextGrid one = Сетка(ПодписиКонтуров, {Т("1", "5", "5")});
    auto entries = Прочитать(&one, asker);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Обозначение, ":ЗУ1");
    EXPECT_EQ(entries[0].ПерваяСтрока, 1);
    EXPECT_FALSE(entries[0].Прочитан);
    EXPECT_EQ(entries[0].СоотношениеСторон, 1);

    // Rows whose coordinates cannot be read are no points (never read as 0): nothing is left to
    // make a ring, which has no area.
    TextGrid bad = Сетка(ПодписиКонтуров, {Т("1", "abc", "5"), Т("2", "-", "7"), Т("3", "", "x"), Т("1", "abc", "5")});
    entries = Прочитать(&bad, asker);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Площадь, 0);
    EXPECT_EQ(entries[0].Внешний, 1);
    EXPECT_EQ(entries[0].Погрешность, -2);
}

// A row that cannot be read is no point of the contour and never splits it: a row of its Mt alone
// or of a designation and Mt is not read as (0, 0), a designation alone between the first point
// and the closing row is no marker. The square of 20 keeps its area of 400 and stays one contour.
TEST(TableContours, ARowThatCannotBeReadNeitherAddsAPointNorSplitsTheContour) {
    const QStringList odd[] = {{"", "", "", "", "0.10"}, {"", "н4", "", "", "0.10"}, {"", "н4", "", "", ""}};
    for (const QStringList& row : odd) {
        SCOPED_TRACE(row.join('|').toStdString());
        ScriptedPrompter asker;
        TextGrid grid = Сетка(ПодписиКонтуров, {Т("н1", "0", "0"), Т("н2", "0", "20"), row, Т("н3", "20", "20"),
                                                Т("н5", "20", "0"), Т("н1", "0", "0")});
        const auto entries = Прочитать(&grid, asker);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].ПерваяСтрока, 1);
        EXPECT_EQ(entries[0].ПоследняяСтрока, 6);
        EXPECT_EQ(entries[0].Площадь, 400);
        EXPECT_EQ(Строки(grid).size(), 6);
        EXPECT_TRUE(asker.shown().isEmpty());
    }
}

TEST(TableContours, TidyCollapsesBlankRowsAndSeparatesContours) {
    TextGrid grid = Сетка(ПодписиКонтуров, {
        Пусто(),
        Т("1", "0", "0"), Т("2", "0", "10"), Т("3", "10", "10"), Т("1", "0", "0"),
        Т("4", "20", "0"), Т("5", "20", "10"), Т("6", "30", "10"), Т("4", "20", "0"),
        Пусто(), Пусто(),
        Пусто(":А"), Пусто(":Б"),
        Т("7", "40", "0"), Т("8", "40", "10"), Т("9", "50", "10"), Т("7", "40", "0"),
        Пусто(),
    });
    РасставитьПустыеСтроки(&grid, X, Y);
    EXPECT_EQ(Столбец(grid, 2), (QStringList{"1", "2", "3", "1", "", "4", "5", "6", "4", "", "", "7", "8", "9", "7"}));
    EXPECT_EQ(Столбец(grid, 1), (QStringList{"", "", "", "", "", "", "", "", "", ":А", ":Б", "", "", "", ""}));
}

TEST(TableContours, RenumberingMarksThePlanChanged) {
    PlanDocument plan;
    TextGrid* grid = plan.createGrid(5, 1, 1);
    Заполнить(*grid, Пример());
    plan.УстановитьПланИзменен(false);
    ScriptedPrompter asker;
    asker.answer(Answer::Yes);
    Прочитать(grid, asker);
    EXPECT_TRUE(plan.ПланИзменен());
}

}  // namespace

// A blank row inside a ring (nothing in it, blanks, no-break spaces, a dash) is a gap: the ring is
// read whole across it and the row stays, nothing asked; the same row after a closed ring
// separates two contours of one designation, which the numbering question is about.
TEST(TableContours, AGapInsideARingNeitherSplitsItNorRaisesTheNumberingQuestion) {
    const QStringList blanks[] = {Пусто(), {" ", "\u00a0", "-", " ", "\u00a0"}};
    for (const QStringList& blank : blanks) {
        SCOPED_TRACE(blank.join('|').toStdString());
        ScriptedPrompter asker;
        TextGrid grid = Сетка(ПодписиКонтуров, {Т("н1", "0", "0"), Т("н2", "0", "20"), blank, Т("н3", "20", "20"),
                                                Т("н1", "0", "0")});
        const auto entries = Прочитать(&grid, asker);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].ПерваяСтрока, 1);
        EXPECT_EQ(entries[0].ПоследняяСтрока, 5);
        EXPECT_EQ(entries[0].Площадь, 200);
        EXPECT_EQ(grid.rows(), 6);
        EXPECT_TRUE(asker.shown().isEmpty());
    }
}

// The contours that enclose no area (two points, points on one line, one point on the last row)
// are named by their rows as the user sees them, before any tidying; a ring typed without its
// closing row is not.
TEST(TableContours, ContoursOfNoAreaAreNamedByTheirRows) {
    TextGrid grid = Сетка(ПодписиКонтуров, {Пусто(), Т("н1", "0", "0"), Т("н2", "0", "20"), Т("н3", "20", "20"),
                                            Пусто(), Пусто(), Т("н5", "50", "50"), Т("н6", "50", "60"), Пусто(),
                                            Т("н7", "70", "0"), Т("н8", "70", "10"), Т("н9", "70", "30"),
                                            Т("н7", "70", "0"), Пусто(), Т("н10", "90", "90")});
    const TextGrid before = grid;
    ПараметрыКонтуров p;
    const auto none = КонтурыБезПлощади(grid, X, Y, p);
    EXPECT_EQ(none, (std::vector<std::pair<int, int>>{{7, 8}, {10, 13}, {15, 15}}));
    EXPECT_EQ(Строки(grid), Строки(before));
}

// The contours of a table of closed rings that do not come back to their first point, named by
// their rows as the user sees them (nothing tidied): a ring typed without its closing row, a lone
// point, a chain whose first point comes back after an empty row (that row named: it may stand
// inside the ring) or after a marker (no empty row to name). Closed rings, a contour of rows that
// cannot be read, and a table read in open pieces have none.
TEST(TableContours, UnclosedContoursAreNamedByTheirRows) {
    struct Case {
        const char* name;
        QList<QStringList> rows;
        std::vector<std::tuple<int, int, int, int>> open;  // first, last, the row repeating the first point, the empty row
        bool pieces = false;
    };
    const Case cases[] = {
        {"closed rings", {Т("н1", "0", "0"), Т("н2", "0", "20"), Т("н3", "20", "20"), Т("н1", "0", "0")}, {}},
        {"a ring typed without its closing row", {Т("н1", "0", "0"), Т("н2", "0", "20"), Т("н3", "20", "20")},
         {{1, 3, -1, -1}}},
        {"a lone point after a closed ring",
         {Т("н1", "0", "0"), Т("н2", "0", "20"), Т("н3", "20", "20"), Т("н1", "0", "0"), Пусто(), Т("н9", "90", "90")},
         {{6, 6, -1, -1}}},
        {"a chain whose first point comes back after an empty row",
         {Т("н1", "0", "0"), Т("н2", "0", "20"), Т("н3", "20", "20"), Т("н4", "20", "0"), Пусто(), Т("н1", "0", "0"),
          Т("н5", "-20", "0"), Т("н6", "-20", "20")},
         {{1, 4, 6, 5}, {6, 8, -1, -1}}},
        {"a chain whose first point comes back after a marker",
         {Т("н1", "0", "0"), Т("н2", "0", "20"), Пусто(":ЗУ1(2)"), Т("н1", "0", "0"), Т("н3", "20", "20"),
          Т("н4", "20", "0"), Т("н1", "0", "0")},
         {{1, 2, 4, -1}}},
        {"a contour of rows that cannot be read",
         {Т("н1", "0", "0"), Т("н2", "0", "20"), Т("н3", "20", "20"), Т("н1", "0", "0"), Пусто(), Т("н5", "", "50")},
         {}},
        {"open pieces", {Т("н1", "0", "0"), Т("н2", "0", "20"), Пусто(), Т("н2", "0", "20"), Т("н3", "20", "20")}, {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid grid = Сетка(ПодписиКонтуров, {});
        for (const QStringList& cells : c.rows) {
            grid.setRows(grid.rows() + 1);
            for (int col = 0; col < cells.size(); ++col)
                grid.setText(grid.rows() - 1, col + 1, cells[col]);
        }
        const TextGrid before = grid;
        ПараметрыКонтуров p;
        p.ОткрытыеКонцы = c.pieces;
        std::vector<std::tuple<int, int, int, int>> open;
        for (const НезамкнутыйКонтур& k : НезамкнутыеКонтуры(grid, X, Y, p))
            open.emplace_back(k.первая, k.последняя, k.повтор, k.пустая);
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(Строки(grid), Строки(before));
    }
}

// The pieces of an adjacent plot read as the rings they form end to start (worked by hand: the
// hexagon is the rectangle 20 x 16 = 320 with a triangle of base 16 and height 5 on each short side,
// 2 x 40; the square 20 x 20): each is one ring with the area of the whole, the blank rows and the
// marker between its pieces read as breaks, nothing asked and the table as typed. Pieces that do not
// join end to start (a piece that starts elsewhere, as after a blank row inside a ring, one that runs
// the other way, one typed out of its order, a piece left out, the pieces of two rings mixed), a
// piece of one point, a piece ending where two already meet, or a chain that never comes back to its
// first point are named at the row that breaks the chain and give no ring (one entry over the
// chain's rows, marked as such). Read as open pieces (the boundary's sides), the same tables give a
// contour a piece and no numbering question either.
TEST(TableContours, PiecesOfAnAdjacentPlotReadAsTheRingsTheyForm) {
    struct Case {
        const char* name;
        QList<QStringList> rows;
        std::vector<double> areas;               // of the rings
        std::vector<ЦепочкаБезКольца> chains;    // chains of pieces that form no ring
        size_t pieces;                           // contours read as open pieces
    };
    using О = ОбрывЦепочки;
    const QStringList т1{Т("1", "0", "0")}, т2{Т("2", "-5", "8")}, т3{Т("3", "0", "16")}, т4{Т("4", "20", "16")},
        т5{Т("5", "25", "8")}, т6{Т("6", "20", "0")};
    const QStringList к1{Т("7", "50", "50")}, к2{Т("8", "50", "60")}, к3{Т("9", "60", "60")}, к4{Т("10", "60", "50")};
    const Case cases[] = {
        {"a hexagon in three pieces",
         {т1, т2, т3, Пусто(), т3, т4, т5, Пусто(), т5, т6, т1},
         {400}, {}, 3},
        {"the hexagon's pieces typed from another piece, the whole the other way",
         {т5, т4, т3, Пусто(), т3, т2, т1, Пусто(), т1, т6, т5},
         {400}, {}, 3},
        {"a piece out of its order",
         {т1, т2, Пусто(), т4, т5, Пусто(), т2, т3, т4, Пусто(), т5, т6, т1},
         {}, {{О::НачалоНеТам, 1, 13, 4, 2, 7}}, 4},
        {"a piece typed the other way",
         {т1, т2, т3, Пусто(), т5, т4, т3, Пусто(), т5, т6, т1},
         {}, {{О::Обратная, 1, 11, 5, 3, 0}}, 3},
        {"two pieces from one corner",
         {т1, т2, т3, т4, Пусто(), т1, т6, т5, т4},
         {}, {{О::Обратная, 1, 9, 6, 4, 0}}, 2},
        {"pieces shuffled and reversed",
         {т5, т4, Пусто(), т1, т6, т5, Пусто(), т4, т3, Пусто(), т1, т2, т3},
         {}, {{О::НачалоНеТам, 1, 6, 4, 2, 8}, {О::Обратная, 8, 13, 11, 9, 0}}, 4},
        {"the middle piece left out",
         {т1, т2, т3, Пусто(), т5, т6, т1},
         {}, {{О::НачалоНеТам, 1, 7, 5, 3, 0}}, 2},
        {"a ring of six points with a blank row after the third",
         {Т("1", "0", "0"), Т("2", "0", "60"), Т("3", "20", "60"), Пусто(), Т("4", "20", "40"), Т("5", "40", "40"),
          Т("6", "40", "0"), Т("1", "0", "0")},
         {}, {{О::НачалоНеТам, 1, 8, 5, 3, 0}}, 2},
        {"a square split by a marker",
         {Т("1", "0", "0"), Т("2", "0", "20"), Т("3", "20", "20"), Пусто("(2)"), Т("3", "20", "20"), Т("4", "20", "0"),
          Т("1", "0", "0")},
         {400}, {}, 2},
        {"two rings, each typed whole",
         {Т("1", "0", "0"), Т("2", "0", "20"), Т("3", "20", "20"), Т("1", "0", "0"), Пусто("(2)"), Т("5", "50", "50"),
          Т("6", "50", "60"), Т("7", "60", "60"), Т("8", "60", "50"), Т("5", "50", "50")},
         {200, 100}, {}, 2},
        {"pieces that never come back",
         {Т("1", "0", "0"), Т("2", "0", "20"), Т("3", "20", "20"), Пусто(), Т("3", "20", "20"), Т("4", "20", "0")},
         {}, {{О::НеВозвращается, 1, 6, 6, 1, 0}}, 2},
        {"a lone piece typed without its closing row",
         {Т("1", "0", "0"), Т("2", "0", "20"), Т("3", "20", "20"), Т("4", "20", "0")},
         {}, {{О::НеВозвращается, 1, 4, 4, 1, 0}}, 1},
        {"a piece starting at an earlier corner",
         {т1, т2, т3, Пусто(), т3, т4, т5, Пусто(), т3, т6, т1},
         {}, {{О::НачалоНеТам, 1, 11, 9, 7, 0}}, 3},
        {"a piece ending where two pieces already meet",
         {т1, т2, т3, Пусто(), т3, т4, т5, Пусто(), т5, т3, Пусто(), т3, т6, т1},
         {}, {{О::Развилка, 1, 14, 10, 3, 0}}, 4},
        {"a ring typed whole, then a piece of one point",
         {т1, т2, т3, т4, т5, т6, т1, Пусто(), т2},
         {400}, {{О::ОднаТочка, 9, 9, 9, 0, 0}}, 2},
        {"a point alone between two pieces",
         {т1, т2, т3, Пусто(), т3, Пусто(), т3, т4, т5, т6, т1},
         {}, {{О::ОднаТочка, 1, 11, 5, 0, 0}}, 3},
        {"the pieces of two rings mixed",
         {т1, т2, т3, Пусто(), к1, к2, к3, Пусто(), т3, т4, т5, т6, т1, Пусто(), к3, к4, к1},
         {}, {{О::НачалоНеТам, 1, 13, 5, 3, 9}, {О::НеВозвращается, 15, 17, 17, 15, 0}}, 4},
    };
    const auto сетка = [](const QList<QStringList>& rows) {
        TextGrid grid = Сетка(ПодписиКонтуров, {});
        for (const QStringList& cells : rows) {
            grid.setRows(grid.rows() + 1);
            for (int col = 0; col < cells.size(); ++col)
                grid.setText(grid.rows() - 1, col + 1, cells[col]);
        }
        return grid;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter asker;
        TextGrid grid = сетка(c.rows);
        const TextGrid before = grid;
        ПараметрыКонтуров p;
        p.ОбозначениеПоУмолчанию = ":1";
        p.КольцаИзЧастей = true;
        EXPECT_EQ(ЧастиБезКольца(grid, X, Y, p), c.chains);
        EXPECT_TRUE(КонтурыБезПлощади(grid, X, Y, p).empty());
        int x = X, y = Y;
        const auto entries = КонтурыИзТаблицы(&grid, x, y, Mt, p, asker);
        // The rings' areas; a chain that forms no ring is read whole over its rows, no ring.
        std::vector<double> areas;
        std::vector<std::pair<int, int>> chains, chainRows;
        for (const КонтурТаблицы& k : entries)
            if (k.БезКольца)
                chains.emplace_back(k.ПерваяСтрока, k.Прочитан ? k.ПоследняяСтрока : k.ПерваяСтрока);
            else
                areas.push_back(k.Площадь);
        for (const ЦепочкаБезКольца& chain : c.chains)
            chainRows.emplace_back(chain.первая, chain.последняя);
        EXPECT_EQ(areas, c.areas);
        EXPECT_EQ(chains, chainRows);
        EXPECT_TRUE(asker.shown().isEmpty());
        EXPECT_EQ(Строки(grid), Строки(before));
        ScriptedPrompter openAsker;
        TextGrid open = сетка(c.rows);
        EXPECT_EQ(Прочитать(&open, openAsker, ":1", true).size(), c.pieces);
        EXPECT_TRUE(openAsker.shown().isEmpty());
        EXPECT_EQ(Строки(open), Строки(before));
    }
}
