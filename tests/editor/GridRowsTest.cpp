/*
 * Checks inserting and deleting rows or blocks of cells in a TextGrid, including the questions
 * asked on the way. A test selects cells, queues answers in the ScriptedPrompter, calls
 * ВставитьСтроки or УдалитьСтроки, and then compares both the prompts shown and the resulting
 * grid. The answers decide between whole rows, just the selected columns, and no change, so they
 * must be queued before the call and in the order of the questions. The table index passed along
 * selects the description, which tells the code which columns carry styles or documents. Further
 * tests cover the search and shift functions for a single column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/Globals.h"
#include "editor/GridRows.h"
#include "model/SectionTable.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

using namespace СтрокиТаблицы;

namespace {

// A table "ЧУТочки" with the point table's columns, and a one-column table "СДПриложения".
class GridRows : public testing::Test {
protected:
    // The editor code "3" makes the fourth point column a colour column, which the block delete
    // has to repaint. The attachments table has one column, so a single selected cell there
    // already spans a whole row.
    void SetUp() override {
        points = f.addField(РазделЧертежУчастков, "ЧУТочки", "Таблица", {}, "5");
        f.addColumns("ЧУТочки", {{.key = "ЧУТИмяУчастка", .caption = "Обозначение земельного участка"},
                                 {.key = "ЧУТИмя", .caption = "Обозначение точки"},
                                 {.key = "ЧУТX", .caption = "X"},
                                 {.key = "ЧУТЦвет", .caption = "Цвет точки", .editor = "3"}});
        attachments = f.addField(РазделСодержание, "СДПриложения", "Таблица", {}, "3");
        f.addColumns("СДПриложения", {{.key = "СДПИмя", .caption = "Наименование"}});
    }
    // A grid of `rows` data rows of the point table, cell (r, c) holding "rc".
    static TextGrid pointGrid(int rows) {
        // Column 4 stays empty in the data rows because it is the colour column; tests that need a
        // colour fill it themselves. Cell 2, 3 reads "23", which makes it easy to see where a
        // moved cell came from.
        TextGrid g(rows + 1, 5);
        for (int c = 1; c < 5; ++c)
            g.setText(0, c, c == 4 ? "Цвет точки" : "графа");
        for (int r = 1; r <= rows; ++r) {
            g.setText(r, 0, QString::number(r));
            for (int c = 1; c < 4; ++c)
                g.setText(r, c, QString::number(r) + QString::number(c));
        }
        return g;
    }
    // The first pair is the current cell and the second the opposite end of the selection, so
    // equal pairs mean a single cell.
    static void select(TextGrid& g, int r1, int c1, int r2, int c2) {
        g.row = r1;
        g.col = c1;
        g.rowSel = r2;
        g.colSel = c2;
    }

    FixtureDescriptions f;
    ScriptedPrompter prompter;
    int points = -1;
    int attachments = -1;
};

}  // namespace

TEST_F(GridRows, TheGridInUseFollowsTheFocus) {
    // A grid name, in either letter case, yields its own index from the second argument.
    EXPECT_EQ(ТаблицаВРаботе("FG3_12", 60012, 5), 60012);
    EXPECT_EQ(ТаблицаВРаботе("fg1", 7, 5), 7);
    // These editors float over a cell, so the answer is the grid from the third argument instead
    // of their own -1.
    for (const char* editor : {"CmU2", "ICm1", "txtEdit", "CmT"})
        EXPECT_EQ(ТаблицаВРаботе(editor, -1, 5), 5) << editor;
    EXPECT_EQ(ТаблицаВРаботе("TextFile", -1, 5), -1);
    // "txtEdit" counts but "txtEdit2" does not, so a longer name with the same beginning is not
    // enough.
    EXPECT_EQ(ТаблицаВРаботе("txtEdit2", -1, 5), -1);
}

TEST_F(GridRows, EmptyForDeletionIgnoresTheWordsNoAndBlack) {
    // The two words may be repeated, joined or in any letter case. "Интернет" below ends in "нет"
    // but has more letters in front, so it is content.
    for (const char* text : {"", "  ", "нет", "НЕТ черный", "нетчерный", "Черный  нет нет"})
        EXPECT_TRUE(ПустаДляУдаления(text)) << text;
    for (const char* text : {"Интернет", "a", "-", "белый"})
        EXPECT_FALSE(ПустаДляУдаления(text)) << text;
}

TEST_F(GridRows, AppendingARowNumbersItAndMakesItsFirstCellCurrent) {
    TextGrid g = pointGrid(2);
    // The picture in the old last row shows that the new row starts clean and copies nothing from
    // the row above it.
    g.setPicture(2, 4, 3);
    ДобавитьСтрокуВКонец(g, points, f);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(3, 0), "3");
    EXPECT_EQ(g.text(3, 1), "");
    EXPECT_EQ(g.cell(3, 4).picture, -1);
    EXPECT_EQ(std::make_pair(g.row, g.col), std::make_pair(3, 1));
    EXPECT_EQ(std::make_pair(g.rowSel, g.colSel), std::make_pair(3, 1));
}

TEST_F(GridRows, InsertOnOneCellOfAOneColumnTableAsksTwice) {
    TextGrid g(3, 2);
    g.setText(1, 1, "a");
    g.setText(2, 1, "b");
    select(g, 1, 1, 1, 1);
    // Cancel on the first question does not end the insert here. It leads on to the question about
    // the row, whose Ok then inserts it.
    prompter.answer(Answer::Cancel);
    prompter.answer(Answer::Ok);
    EXPECT_TRUE(ВставитьСтроки(&g, attachments, f));
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(prompter.shown()[1].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(prompter.texts()[1], "Вставить строку - нажмите \"Ok\", не выполнять вставку - нажмите \"Отмена\"?");
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(1, 1), "");
    EXPECT_EQ(g.text(2, 1), "a");
    // Column 0 was never filled by this test, so the "3" proves that the insert numbers the rows
    // again.
    EXPECT_EQ(g.text(3, 0), "3");
}

TEST_F(GridRows, InsertingSeveralSelectedRowsIsOneChangeOfTheRows) {
    TextGrid g = pointGrid(4);
    // Columns 1 to 4 are the full width, so whole rows are meant and one Ok is enough. Three rows
    // are selected, so three empty ones go in at row 2 and the old row 2 lands on row 5.
    select(g, 2, 1, 4, 4);
    // The row count each change report sees.
    std::vector<int> rowsSeen;
    // The handler reads the size of the grid at the moment of each report. Inserting row by row
    // would show 6 and 7 before 8.
    g.setChangeHandler([&](int, int) { rowsSeen.push_back(g.rows()); });
    prompter.answer(Answer::Ok);
    EXPECT_TRUE(ВставитьСтроки(&g, points, f));
    ASSERT_EQ(g.rows(), 8);
    EXPECT_EQ(g.text(1, 1), "11");
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(g.text(r, 1), "") << r;
    EXPECT_EQ(g.text(5, 1), "21");
    EXPECT_EQ(g.text(7, 3), "43");
    EXPECT_EQ(g.text(7, 0), "7");
    // The three rows arrive at once: no report sees the grid with only some of them.
    ASSERT_FALSE(rowsSeen.empty());
    EXPECT_EQ(std::count(rowsSeen.begin(), rowsSeen.end(), 8), static_cast<long>(rowsSeen.size()));
}

TEST_F(GridRows, UnderTheSubDocumentRulesAOneColumnTableAsksOnce) {
    TextGrid g(3, 2);
    g.setText(1, 1, "a");
    // The selection is the same as in the test that asks twice, and only the rules argument
    // differs. The single queued Ok must therefore be enough.
    select(g, 1, 1, 1, 1);
    prompter.answer(Answer::Ok);
    EXPECT_TRUE(ВставитьСтроки(&g, attachments, f, Правила::Поддокумента()));
    EXPECT_EQ(prompter.texts(), QStringList{"Вставить строку - нажмите \"Ok\", не выполнять вставку - нажмите \"Отмена\"?"});
    EXPECT_EQ(g.text(2, 1), "a");
}

TEST_F(GridRows, TheColumnsOfACellShiftUnderEachRules) {
    const int table = f.addField(РазделЧертежУчастков, "ЧУДокументы", "Таблица", {}, "5");
    f.addColumns("ЧУДокументы", {{.key = "ЧУДНомер", .caption = "Номер"},
                                 {.key = "ЧУДНаим", .caption = "Документ", .editor = "20"},
                                 {.key = "ЧУДXML", .caption = "", .width = "0"},
                                 {.key = "ЧУДПрим", .caption = "Примечание"}});
    const TextGrid g(3, 5);
    struct Case {
        int c1, c2;
        std::pair<int, int> main, subdoc;
    };
    // Column 2 is a document column and column 3 its hidden neighbour. Under the main rules the
    // range stays as selected. Under the sub-document rules a range touching either takes in both:
    // 2..2 and 3..3 become 2..3, 1..2 becomes 1..3, and 3..4 becomes 2..4.
    for (const Case& c : {Case{2, 2, {2, 2}, {2, 3}}, Case{3, 3, {3, 3}, {2, 3}}, Case{1, 2, {1, 2}, {1, 3}},
                          Case{3, 4, {3, 4}, {2, 4}}, Case{2, 3, {2, 3}, {2, 3}}, Case{1, 1, {1, 1}, {1, 1}},
                          Case{4, 4, {4, 4}, {4, 4}}}) {
        SCOPED_TRACE(testing::Message() << c.c1 << ".." << c.c2);
        EXPECT_EQ(ГрафыСдвига(g, table, f, c.c1, c.c2, Правила::Главного()), c.main);
        EXPECT_EQ(ГрафыСдвига(g, table, f, c.c1, c.c2, Правила::Поддокумента()), c.subdoc);
    }
}

TEST_F(GridRows, TheAttachmentsTableOfGenerationsTwoAndThreeIsLeftAlone) {
    TextGrid g(3, 2);
    select(g, 1, 1, 1, 1);
    for (int v : {2, 3}) {
        f.setVersion(v);
        EXPECT_FALSE(ВставитьСтроки(&g, attachments, f));
        EXPECT_FALSE(УдалитьСтроки(&g, attachments, f, false));
    }
    // The refusal comes before any question, which is why no answer was queued.
    EXPECT_TRUE(prompter.shown().isEmpty());
    // The point table is used here so that the false result is due to the null grid and not to the
    // attachments rule.
    EXPECT_FALSE(ВставитьСтроки(nullptr, points, f));
}

TEST_F(GridRows, ABlockInsertShiftsTheSelectedColumnsDown) {
    TextGrid g = pointGrid(3);
    select(g, 3, 2, 3, 3);
    // No chooses the block instead of whole rows. Only columns 2 and 3 move, so "32" goes from row
    // 3 to row 4 while "31" stays, and the grid grows by one row to hold what was pushed down.
    prompter.answer(Answer::No);
    EXPECT_TRUE(ВставитьСтроки(&g, points, f));
    EXPECT_EQ(prompter.texts().first().left(16), "Вставить строки ");
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(3, 2), "");
    EXPECT_EQ(g.text(4, 2), "32");
    EXPECT_EQ(g.text(4, 3), "33");
    EXPECT_EQ(g.text(3, 1), "31") << "other columns do not move";
    EXPECT_EQ(g.text(4, 1), "");
    EXPECT_EQ(g.text(4, 0), "4");
}

TEST_F(GridRows, DeletingEveryRowLeavesRowOneWithoutColours) {
    TextGrid g = pointGrid(3);
    g.setBackColor(1, 4, 255);
    g.setForeColor(1, 4, 0xFFFFFF);
    select(g, 1, 1, 3, 4);
    prompter.answer(Answer::Ok);
    int hidden = 0, left = 0;
    // The hooks for hiding and for leaving run once for the whole deletion, not once per row. The
    // third hook is left empty.
    EXPECT_TRUE(УдалитьСтроки(&g, points, f, false, {[&] { ++hidden; }, [&](int) { ++left; }, {}}));
    EXPECT_EQ(prompter.texts(), QStringList{"Удалить строки - нажмите \"Ok\", не выполнять удаление - нажмите \"Отмена\"?"});
    // One data row always remains after deleting everything selected. It is emptied, numbered 1,
    // and its colours go back to -1, the value for no colour of its own.
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.text(1, 0), "1");
    for (int c = 1; c < 5; ++c) {
        EXPECT_EQ(g.text(1, c), "");
        EXPECT_EQ(g.cell(1, c).backColor, -1);
        EXPECT_EQ(g.cell(1, c).foreColor, -1);
    }
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(left, 1);
}

TEST_F(GridRows, DeleteWithContentsAsksToClearAndCountsNoAndBlackAsEmpty) {
    TextGrid g = pointGrid(3);
    // Both texts consist only of the ignored words, so the selection counts as empty and the
    // question is about deleting rows, not about clearing.
    g.setText(1, 4, "нет черный");
    g.setText(2, 4, "НЕТ");
    select(g, 1, 4, 2, 4);
    prompter.answer(Answer::Cancel);
    EXPECT_FALSE(УдалитьСтроки(&g, points, f, true));
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts().first().startsWith("Удалить строки - нажмите \"Да\""));

    // Forgets the first dialogue, so that the list checked next holds just the question about
    // clearing.
    prompter.clear();
    // One cell with real content is enough to change the question. Yes then empties the selected
    // cells, the one holding "нет черный" included, and the row count stays at 4.
    g.setText(2, 4, "Интернет");
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(УдалитьСтроки(&g, points, f, true));
    EXPECT_EQ(prompter.texts(), QStringList{"Очистить выделенные ячейки?"});
    EXPECT_EQ(prompter.shown().first().icon, MessageIcon::Warning);
    EXPECT_EQ(g.text(1, 4), "");
    EXPECT_EQ(g.text(2, 4), "");
    EXPECT_EQ(g.rows(), 4);

    // A single cell with the contents check: nothing.
    prompter.clear();
    select(g, 1, 1, 1, 1);
    EXPECT_FALSE(УдалитьСтроки(&g, points, f, true));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Regression: a block delete moved the texts up and left the old colours behind.
TEST_F(GridRows, ABlockDeleteMovesCellsUpAndRepaintsTheStyleColumns) {
    TextGrid g = pointGrid(3);
    g.setText(1, 4, "красный");
    g.setBackColor(1, 4, 255);
    // The cell gets a text but no background, so the colour of row 1 after the move has to be
    // worked out from "синий" and cannot come along with the cell.
    g.setText(2, 4, "синий");
    g.setText(3, 4, "");
    g.setPicture(2, 2, 5);
    select(g, 1, 2, 1, 4);
    // No keeps the rows and closes the gap within columns 2 to 4. Row 2 moves to row 1, and the
    // last row ends up empty in those columns.
    prompter.answer(Answer::No);
    EXPECT_TRUE(УдалитьСтроки(&g, points, f, false));
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(1, 2), "22");
    EXPECT_EQ(g.cell(1, 2).picture, 5) << "a moved picture stays with its text";
    EXPECT_EQ(g.text(1, 4), "синий");
    EXPECT_NE(g.cell(1, 4).backColor, 255);
    EXPECT_EQ(g.text(1, 1), "11") << "other columns do not move";
    EXPECT_EQ(g.text(3, 2), "");
    EXPECT_EQ(g.cell(3, 4).backColor, -1);
}

TEST_F(GridRows, ShiftDeleteOnOneCellAsksOneQuestion) {
    // In the one-column table a cell is a row, so the short Ok question is asked. The four-column
    // table below gets the longer wording, and Cancel ends both at once.
    TextGrid narrow(3, 2);
    select(narrow, 1, 1, 1, 1);
    prompter.answer(Answer::Cancel);
    EXPECT_FALSE(УдалитьСтроки(&narrow, attachments, f, false));
    EXPECT_EQ(prompter.texts(), QStringList{"Удалить строку - нажмите \"Ok\", не выполнять удаление - нажмите \"Отмена\"?"});
    prompter.clear();
    TextGrid wide = pointGrid(2);
    select(wide, 1, 2, 1, 2);
    prompter.answer(Answer::Cancel);
    EXPECT_FALSE(УдалитьСтроки(&wide, points, f, false));
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts().first().startsWith("Удалить одну строку"));
    EXPECT_EQ(wide.rows(), 3);
}

TEST_F(GridRows, ColumnOperations) {
    TextGrid g(4, 3);
    g.setText(1, 1, "a");
    g.setText(2, 1, "b");
    g.setText(3, 1, "");
    g.setText(1, 2, "x");
    // Two blanks push "a" from row 1 to row 3 and "b" from row 2 to row 4. The empty cell that
    // ended the column needs no place of its own, so the grid grows by one row, not two. Column 2
    // does not move.
    ВставитьВСтолбец(g, 1, 1, 2);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(1, 1), "");
    EXPECT_EQ(g.text(2, 1), "");
    EXPECT_EQ(g.text(3, 1), "a");
    EXPECT_EQ(g.text(4, 1), "b");
    EXPECT_EQ(g.text(1, 2), "x");

    // The result is a row number. 0 can mean not found because row 0 holds captions. A last
    // argument outside the grid and a null grid give 0 as well.
    EXPECT_EQ(НайтиВСтолбце(&g, 1, "b", 1), 4);
    EXPECT_EQ(НайтиВСтолбце(&g, 1, "B", 1), 0) << "letter case counts";
    EXPECT_EQ(НайтиВСтолбце(&g, 1, "b", 9), 0);
    EXPECT_EQ(НайтиВСтолбце(nullptr, 1, "b", 1), 0);

    TextGrid r(4, 4);
    for (int c = 1; c <= 3; ++c) {
        r.setText(1, c, QString::number(c));
        r.setText(3, c, QString::number(c));
    }
    // Compares data rows 1 and 3 over the given number of columns; the empty row 2 plays no part.
    // With 0 columns there is nothing to differ, so the rows count as equal.
    EXPECT_TRUE(ПерваяИПоследняяСтрокиРавны(&r, 3));
    EXPECT_TRUE(ПерваяИПоследняяСтрокиРавны(&r, 0));
    r.setText(3, 2, "x");
    EXPECT_FALSE(ПерваяИПоследняяСтрокиРавны(&r, 3));
    EXPECT_FALSE(ПерваяИПоследняяСтрокиРавны(nullptr, 3));
    // Without data rows there is no first or last row to compare, and the answer is false.
    TextGrid captionsOnly(1, 3);
    EXPECT_FALSE(ПерваяИПоследняяСтрокиРавны(&captionsOnly, 1));
}
