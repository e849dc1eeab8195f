/*
 * Checks the renumbering of a range of table rows: a row on a known point takes that point's
 * designation, and a new point takes the next free number. Each test starts from План, whose н15
 * makes 16 the first free number, and passes the grid with its first row, last row and designation
 * column. A ScriptedPrompter answers the question put before numbering; with no answer scripted
 * the numbering goes ahead.
 */
#include <gtest/gtest.h>

#include "geometry/PointRenumbering.h"

#include "FakePlan.h"
#include "GridFixtures.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"

namespace {

const QString Вопрос = "Пронумеровать точки? (отмена будет невозможна)";

// A plan whose drawing table holds н15 at (100, 100): the next free number is 16.
struct План : FakePlan {
    План() {
        addTab("ОбразуемыеУчастки", 1);
        addTab("ЧертежУчастков", 1);
        addTable(1, "ЧУТочки", {{":ЗУ1", "н15", "100", "100"}});
    }
};

TEST(PointRenumbering, NewPointsFromTheNextFreeNumberAndTheClosingRowRepeats) {
    План plan;
    // The fourth row lies on the place of the first, so it gets н16 again and uses up no number.
    // The result 4 counts rows written, not distinct points.
    TextGrid& grid = plan.addTable(1, "ОУТочкиЗемУч", {{"", "0", "0"}, {"", "0", "10"}, {"", "10", "10"}, {"", "0", "0"}}, 4);
    ScriptedPrompter asker;
    EXPECT_EQ(ПеренумероватьТочки("ОУТочкиЗемУч", grid, 1, 4, 1, plan, "ОбразуемыеУчастки", asker), 4);
    EXPECT_EQ(Столбец(grid, 1), (QStringList{"н16", "н17", "н18", "н16"}));
    EXPECT_EQ(asker.texts(), QStringList{Вопрос});
    EXPECT_EQ(asker.shown()[0].buttons, MessageButtons::YesNo);
}

TEST(PointRenumbering, PrefixFollowsTheFirstDesignationAndKnownPointsKeepTheirs) {
    struct Case {
        QString first;
        QStringList expected;
    };
    // The first row keeps its designation; a bare 12 makes the new ones bare, and either case of
    // the letter gives a small н. Numbers still run from 16, not from 13 or 4, and the last row
    // takes н15 from the drawing with its prefix, even among bare ones.
    const Case cases[] = {
        {"12", {"12", "16", "17", "н15"}},
        {"Н3", {"Н3", "н16", "н17", "н15"}},
        {"н3", {"н3", "н16", "н17", "н15"}},
    };
    for (const Case& c : cases) {
        План plan;
        TextGrid& grid = plan.addTable(1, "ОУТочкиЗемУч", {{c.first, "1", "1"}, {"", "2", "2"}, {"", "3", "3"}, {"", "100", "100"}}, 4);
        ScriptedPrompter asker;
        ПеренумероватьТочки("ОУТочкиЗемУч", grid, 1, 4, 1, plan, "ОбразуемыеУчастки", asker);
        EXPECT_EQ(Столбец(grid, 1), c.expected) << c.first.toStdString();
    }
}

TEST(PointRenumbering, NothingAfterNoOrForATableOutsideTheList) {
    План plan;
    TextGrid& grid = plan.addTable(1, "ОУТочкиЗемУч", {{"", "1", "1"}}, 4);
    ScriptedPrompter asker;
    asker.answer(Answer::No);
    EXPECT_EQ(ПеренумероватьТочки("ОУТочкиЗемУч", grid, 1, 1, 1, plan, "ОбразуемыеУчастки", asker), 0);
    TextGrid& act = plan.addTable(1, "АСТочки", {{"", "1", "1"}}, 6);
    EXPECT_EQ(ПеренумероватьТочки("АСТочки", act, 1, 1, 1, plan, "ОбразуемыеУчастки", asker), 0);
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(act.text(1, 1), "");
}

TEST(PointRenumbering, RowsWithoutPositionOrWithABlankDesignationStay) {
    План plan;
    // The third row's single blank counts as a designation and stays. Skipped rows use up no
    // number, so the last row gets н17.
    TextGrid& grid = plan.addTable(1, "ОУТочкиЗемУч", {{"", "1", "1"}, {"", "-", ""}, {" ", "2", "2"}, {"", "", ""}, {"", "3", "3"}}, 4);
    ScriptedPrompter asker;
    ПеренумероватьТочки("ОУТочкиЗемУч", grid, 1, 5, 1, plan, "ОбразуемыеУчастки", asker);
    EXPECT_EQ(Столбец(grid, 1), (QStringList{"н16", "", " ", "", "н17"}));
}

TEST(PointRenumbering, RefinedTableSearchesByTheRefinedPairWhenItIsFilled) {
    План plan;
    plan.addTab("УточняемыеУчастки", 1);
    // 1 designation, 2 refined designation, 3/4 existing, 5/6 refined.
    TextGrid& grid = plan.addTable(1, "УУТочки", {{"1", "", "5", "5", "100", "100"}, {"2", "", "7", "7", "-", "-"}, {"3", "", "7", "7", "8", "8"}}, 8);
    ScriptedPrompter asker;
    // Rows 2 and 3 share the existing place (7, 7); row 2 gets 2 because the first record on a
    // place wins.
    ПеренумероватьТочки("УУТочки", grid, 1, 3, 2, plan, "УточняемыеУчастки", asker);
    // Row 1 finds н15 by its refined pair; row 2, whose refined pair is "-", finds point 2 of
    // this section by its existing pair; row 3 is new by its refined pair although its existing
    // pair is that of point 2.
    EXPECT_EQ(Столбец(grid, 2), (QStringList{"н15", "2", "н16"}));
}

TEST(PointRenumbering, NumberingMarksThePlanChanged) {
    План plan;
    PlanDocument document;
    // The plan passed below is the separate FakePlan, so the change mark can reach this document
    // only through its own grid.
    TextGrid* grid = document.createGrid(7, 1, 1);
    Заполнить(*grid, Сетка({"О", "X", "Y"}, {{"", "1", "1"}}));
    // Cleared after the filling, so that a mark left by the preparation cannot satisfy the last
    // check.
    document.УстановитьПланИзменен(false);
    ScriptedPrompter asker;
    ПеренумероватьТочки("ОУТочкиЗемУч", *grid, 1, 1, 1, plan, "ОбразуемыеУчастки", asker);
    EXPECT_EQ(grid->text(1, 1), "н16");
    EXPECT_TRUE(document.ПланИзменен());
}

}  // namespace
