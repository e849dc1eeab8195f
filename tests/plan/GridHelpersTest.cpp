/*
 * Checks the helpers that decide whether a grid, or a part of a row, holds data, and those that
 * select, normalise and clear its cells. Row 0 is the header and column 0 holds row numbers, so
 * data starts at cell (1, 1). The emptiness tests differ in the columns they read, in whether a
 * lone dash counts as data, and in their answer for a missing grid or a cell outside it; the cases
 * pin these differences. The later tests use a described table, because normalising depends on
 * each column's format.
 */
#include <gtest/gtest.h>

#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"

namespace {
// A grid of `rows` x `cols` whose data cells are given row by row (row 1 first, column 1 on).
TextGrid gridOf(int rows, int cols, std::initializer_list<std::initializer_list<const char*>> data = {}) {
    TextGrid grid(rows, cols);
    for (int c = 1; c < cols; ++c)
        grid.setText(0, c, QStringLiteral("Графа %1").arg(c));
    // The row numbers are needed by the wrapping test below, where one of them is read as data.
    for (int r = 1; r < rows; ++r)
        grid.setText(r, 0, QString::number(r));
    // Rows shorter than the grid leave their remaining cells empty.
    int r = 1;
    for (const auto& line : data) {
        int c = 1;
        for (const char* text : line)
            grid.setText(r, c++, QString::fromUtf8(text));
        ++r;
    }
    return grid;
}
}  // namespace

TEST(GridHelpers, AGridWithOnlyTheHeaderRowIsEmptyForEveryTableTest) {
    const TextGrid grid = gridOf(1, 5);
    EXPECT_TRUE(ТаблицаПустая(&grid, 0));
    EXPECT_TRUE(ТаблицаПустая(&grid, 3));
    EXPECT_TRUE(ТаблицаПустаяДоСтолбца(&grid, 4));
}

TEST(GridHelpers, ADashIsDataOnlyForTheWholeTableTest) {
    const TextGrid grid = gridOf(3, 6, {{"", "", "-", "-", ""}, {"", "", "", "", ""}});
    // From column 0 the whole table is tested and the dash in column 3 is data; with a start
    // column the same dash counts as empty.
    EXPECT_FALSE(ТаблицаПустая(&grid, 0));
    EXPECT_TRUE(ТаблицаПустая(&grid, 3));
    EXPECT_TRUE(ТаблицаПустаяДоСтолбца(&grid, 5));
    // The value stands in row 2, column 3. A start at 3 sees it and a start at 4 does not; a limit
    // of 2 misses it and a limit of 3 includes it, so both bounds are inclusive.
    const TextGrid filled = gridOf(3, 6, {{"", "", "", "", ""}, {"", "", "512.1", "", ""}});
    EXPECT_FALSE(ТаблицаПустая(&filled, 3));
    EXPECT_TRUE(ТаблицаПустая(&filled, 4));
    EXPECT_TRUE(ТаблицаПустаяДоСтолбца(&filled, 2));
    EXPECT_FALSE(ТаблицаПустаяДоСтолбца(&filled, 3));
}

TEST(GridHelpers, MissingGrids) {
    // The answers for a missing grid are not uniform: СтрокаПустая and СтрокаПустаяКоординат say
    // "not empty", the others "empty". Replacing one helper by another can therefore change what a
    // caller does without a grid.
    EXPECT_TRUE(ТаблицаПустая(nullptr));
    EXPECT_TRUE(ТаблицаПустаяДоСтолбца(nullptr, 3));
    EXPECT_FALSE(СтрокаПустая(nullptr, 1));
    EXPECT_TRUE(СтрокаПустаяСКолонки(nullptr, 1, false));
    EXPECT_TRUE(СтрокаПустаяВСтолбцах(nullptr, 1, true, false, 3));
    EXPECT_FALSE(СтрокаПустаяКоординат(nullptr, 1, 1));
}

TEST(GridHelpers, RowTests) {
    // Row 1 has a dash in column 2, row 2 a designation in column 1, and row 3 an "x" in column 5,
    // the column that several variants leave out.
    const TextGrid grid = gridOf(4, 6, {{"", "-", "", "", ""}, {"н1", "", "", "", ""}, {"", "", "", "", "x"}});
    struct Case {
        const char* name;
        bool result, expected;
    };
    // A row outside the grid counts as not empty. In СтрокаПустаяВСтолбцах the first flag makes a
    // dash count as data, and the second fixes the range to four columns, so the limit 99 is
    // ignored and the "x" in column 5 of row 3 is not seen.
    const Case cases[] = {
        {"row of a dash is empty", СтрокаПустая(&grid, 1), true},
        {"row with a designation", СтрокаПустая(&grid, 2), false},
        {"row index equal to rows", СтрокаПустаяСКолонки(&grid, 4, false), false},
        {"columns 2..4 of row 2", СтрокаПустаяСКолонки(&grid, 2, true), true},
        {"columns 2..5 of row 3", СтрокаПустаяСКолонки(&grid, 3, false), false},
        {"columns 2..4 of row 3", СтрокаПустаяСКолонки(&grid, 3, true), true},
        {"strict: the dash is data", СтрокаПустаяВСтолбцах(&grid, 1, true, false, 5), false},
        {"not strict: the dash is empty", СтрокаПустаяВСтолбцах(&grid, 1, false, false, 5), true},
        {"up to column 4 of row 3", СтрокаПустаяВСтолбцах(&grid, 3, true, false, 4), true},
        {"four columns of row 3", СтрокаПустаяВСтолбцах(&grid, 3, true, true, 99), true},
        {"row outside", СтрокаПустаяВСтолбцах(&grid, -1, true, true, 3), false},
        {"coordinates: the dash is data", СтрокаПустаяКоординат(&grid, 1, 1), false},
        {"coordinates of row 3 up to 4", СтрокаПустаяКоординат(&grid, 3, 1), true},
        {"coordinates of row 3, every column", СтрокаПустаяКоординат(&grid, 3, 0), false},
        {"coordinates outside", СтрокаПустаяКоординат(&grid, 4, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST(GridHelpers, LinearCellsWrapToTheNextRow) {
    // Columns 4 and 5 of a 5-column grid: column 5 is column 0 of the next row, which holds
    // the row number; past the last row the cell is outside and counts as data.
    const TextGrid grid = gridOf(3, 5);
    EXPECT_FALSE(ТаблицаПустая(&grid, 4));
    TextGrid narrow = gridOf(2, 4);
    EXPECT_FALSE(СтрокаПустаяКоординат(&narrow, 1, 1)) << "column 4 is outside the last row";
    // Not linear: a cell outside the grid is data.
    EXPECT_FALSE(СтрокаПустаяСКолонки(&narrow, 1, true));
}

TEST(GridHelpers, SelectingARangeSkipsValuesOutsideTheGrid) {
    TextGrid grid = gridOf(5, 4);
    ВыделитьДиапазон(grid, 2, 1, 4, 3);
    EXPECT_EQ(grid.row, 2);
    EXPECT_EQ(grid.col, 1);
    EXPECT_EQ(grid.rowSel, 4);
    EXPECT_EQ(grid.colSel, 3);
    // Each of the four values is judged alone. Row 9 and column -1 are outside, so row stays 2 and
    // colSel stays 3, while col becomes 2 and rowSel 1; the selection may then end above its
    // start.
    ВыделитьДиапазон(grid, 9, 2, 1, -1);
    EXPECT_EQ(grid.row, 2);
    EXPECT_EQ(grid.col, 2);
    EXPECT_EQ(grid.rowSel, 1);
    EXPECT_EQ(grid.colSel, 3);
}

#include "plan/PlanDocument.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

TEST(GridHelpers, NormalisingTheNumbersOfATable) {
    FixtureDescriptions d;
    const int table = d.addField(РазделИсходныеДанные, "ИДТочки", "Таблица", "Точки", "5");
    // The four columns cover the formats: none leaves numbers alone, "00" writes two decimals,
    // "-2" rounds to a whole number, and "-1" just turns the comma into a point.
    d.addColumns("ИДТочки", {{.key = "Имя", .width = "25"},
                             {.key = "X", .width = "20", .format = "00"},
                             {.key = "Площадь", .width = "20", .format = "-2"},
                             {.key = "Y", .width = "20", .format = "-1"}});
    PlanDocument plan;
    // Nine rows: the header and one for each of the eight cases below.
    TextGrid* grid = plan.createGrid(table, 9, 5);
    struct Row {
        const char *name, *x, *area, *y;
        const char *nameAfter, *xAfter, *areaAfter, *yAfter;
    };
    // Halves round away from zero: 12,5 becomes 13 and -2.5 becomes -3. With "00" a zero gets no
    // added decimals, so "0" stays and "0,0" becomes "0.0". Text that is no number stays, and a
    // cell of dashes and blanks shrinks to a single "-".
    const Row rows[] = {
        {"н1", "12,3", "12.7", "12,345", "н1", "12.30", "13", "12.345"},
        {"--", "7", "12,5", "-", "-", "7.00", "13", "-"},
        {" - ", "0", "12.0", "0,0", "-", "0", "12", "0.0"},
        {"", "-", "-2.5", "abc", "", "-", "-3", "abc"},
        {"", "0,0", "2.49", "", "", "0.0", "2", ""},
        {"12,5", "1,234", "", "7", "12,5", "1.23", "", "7"},
        // Numbers already in the two-decimal form stay; others of nearly that form are rewritten.
        {"- -\r\n", "05.00", "", "-3.10", "-", "5.00", "", "-3.10"},
        {"", "-3.10", "", "", "", "-3.10", "", ""},
    };
    for (int r = 0; r < 8; ++r) {
        grid->setText(r + 1, 1, rows[r].name);
        grid->setText(r + 1, 2, rows[r].x);
        grid->setText(r + 1, 3, rows[r].area);
        grid->setText(r + 1, 4, rows[r].y);
    }
    НормализоватьЧислаТаблицы(plan, d, table);
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r + 1);
        EXPECT_EQ(grid->text(r + 1, 1), rows[r].nameAfter);
        EXPECT_EQ(grid->text(r + 1, 2), rows[r].xAfter);
        EXPECT_EQ(grid->text(r + 1, 3), rows[r].areaAfter);
        EXPECT_EQ(grid->text(r + 1, 4), rows[r].yAfter);
    }
    // Normalising must leave the grid's redrawing switched on.
    EXPECT_TRUE(grid->redraw());

    // The columns whose commas become points are those a writer may give points at once.
    for (int col = 1; col <= 4; ++col)
        grid->setText(1, col, QStringLiteral("1,5"));
    НормализоватьЧислаТаблицы(plan, d, table);
    for (int col = 0; col <= 5; ++col) {
        SCOPED_TRACE(col);
        // After the second run "1,5" reads 1,5 in column 1, 1.50 in column 2, 2 in column 3 and
        // 1.5 in column 4. So points are expected in columns 2 to 4 and two decimals in column 2
        // alone. The bounds on col come first, so that cell text is not asked for at column 5,
        // outside the grid.
        EXPECT_EQ(ЧислаГрафыСТочкой(d, table, col), col >= 1 && col <= 4 && !grid->text(1, col).contains(u','));
        // And those whose numbers it writes with two decimals.
        EXPECT_EQ(ЧислаГрафыДвумяЗнаками(d, table, col), col >= 1 && col <= 4 && grid->text(1, col) == u"1.50");
    }
    EXPECT_FALSE(ЧислаГрафыСТочкой(d, -1, 2));
    EXPECT_FALSE(ЧислаГрафыДвумяЗнаками(d, -1, 2));

    // Element -1 and an element without a grid do nothing.
    НормализоватьЧислаТаблицы(plan, d, -1);
    НормализоватьЧислаТаблицы(plan, d, table + 1000);
}

TEST(GridHelpers, ClearingATableLeavesOneEmptyNumberedRow) {
    FixtureDescriptions d;
    const int table = d.addField(РазделИсходныеДанные, "ИДТочки", "Таблица", "Точки", "5");
    d.addColumns("ИДТочки", {{.key = "Имя"}, {.key = "X"}});
    PlanDocument plan;
    TextGrid* grid = plan.createGrid(table, 5, 3);
    grid->setText(0, 1, "Имя");
    grid->setText(1, 1, "н1");
    // A picture is set as well, since clearing texts alone would leave it in the row that remains.
    grid->setPicture(1, 2, 3);
    grid->setText(4, 2, "512.1");
    ОчиститьТаблицу(*grid, table, d);
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(0, 1), "Имя");
    EXPECT_EQ(grid->text(1, 1), "");
    EXPECT_EQ(grid->cell(1, 2).picture, -1);
    // The remaining row is numbered, and the check below shows that this number does not count as
    // data.
    EXPECT_EQ(grid->text(1, 0), "1");
    EXPECT_TRUE(ТаблицаПустая(grid, 0));
}
