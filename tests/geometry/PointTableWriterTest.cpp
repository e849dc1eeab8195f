/*
 * Checks how contours of points become table rows: marker rows cut from the key, one row for each
 * point, and a closing row that repeats the first point of a ring. A test builds one flat point
 * array, the indices at which its contours start and a set of column numbers, calls the writer,
 * and reads the cells back as texts. Rows are appended after the data unless СТекущейСтроки is
 * set, when they overwrite from grid.row on. The last test also passes the table through number
 * normalisation, to show that two ways of writing coordinates end alike.
 */
#include <gtest/gtest.h>

#include "PointFixtures.h"
#include "geometry/PointTableWriter.h"
#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

namespace {
// A point grid with captions and one empty data row, as a cleared table stands.
TextGrid emptyTable(int cols = 6) {
    TextGrid grid(2, cols);
    for (int c = 1; c < cols; ++c)
        grid.setText(0, c, QString("c%1").arg(c));
    return grid;
}

// Rows 1.. as texts of columns 1..last joined with "|", trailing empty cells dropped.
QStringList rowsOf(const TextGrid& grid, int lastCol = 3) {
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= lastCol; ++c)
            cells << grid.text(r, c);
        // Only trailing cells are dropped: an empty row becomes an empty string, and a gap inside
        // a row stays visible as "||".
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        rows << cells.join('|');
    }
    return rows;
}

// No point repeats the first one, so the closing row in the expected texts has to come from the
// writer.
МассивТочек openTriangle(double x0, const QString& key) {
    return {Т(x0, 0, "1", key), Т(x0 + 1, 0, "2", key), Т(x0 + 1, 1, "3", key)};
}

// With the defaults, designation, X and Y go to columns 1 to 3, keys become marker rows, and no
// separator rows are asked for.
ГрафыЗаписиТочек plain() { return ГрафыЗаписиТочек{}; }
}  // namespace

TEST(PointTableWriter, MarkerPointAndClosingRowsForEachContour) {
    TextGrid grid = emptyTable();
    МассивТочек points = openTriangle(10, ":ЗУ1&&(1)");
    for (const auto& p : openTriangle(20, ":ЗУ1&&(2)"))
        points.push_back(p);
    // Starts 0 and 3 cut the six points into two rings. Both markers are written again for the
    // second, though only their last part differs: 2 * (2 markers + 3 points + 1 closing row) = 12
    // rows.
    ТочкиВТаблицу(grid, points, {0, 3}, plain());
    EXPECT_EQ(rowsOf(grid), QStringList({":ЗУ1", "(1)", "1|10|0", "2|11|0", "3|11|1", "1|10|0",
                                         ":ЗУ1", "(2)", "1|20|0", "2|21|0", "3|21|1", "1|20|0"}));
    EXPECT_EQ(grid.text(0, 1), "c1");  // captions untouched
    EXPECT_TRUE(grid.redraw());
}

TEST(PointTableWriter, SplitOffContourFollowsAnEmptyRowWithoutMarkers) {
    TextGrid grid = emptyTable();
    МассивТочек points = openTriangle(10, ":ЗУ1&&(1)");
    // The tail after "|||" marks a contour split off from the one with the same key. It gets one
    // empty row instead of markers, even with ПустаяСтрока off.
    for (const auto& p : openTriangle(20, ":ЗУ1&&(1)|||1"))
        points.push_back(p);
    ТочкиВТаблицу(grid, points, {0, 3}, plain());
    EXPECT_EQ(rowsOf(grid), QStringList({":ЗУ1", "(1)", "1|10|0", "2|11|0", "3|11|1", "1|10|0", "", "1|20|0",
                                         "2|21|0", "3|21|1", "1|20|0"}));
}

TEST(PointTableWriter, AnEmptyPointArrayLeavesTheGrid) {
    TextGrid grid = emptyTable();
    const TextGrid before = grid;
    grid.setRedraw(true);
    // Start 0 lies past the end of the empty array, so the writer has to stop before it reads a
    // first point.
    ТочкиВТаблицу(grid, {}, {0}, plain());
    EXPECT_EQ(grid, before);
    EXPECT_TRUE(grid.redraw());
}

TEST(PointTableWriter, AppendingFillsAnEmptyTableAndFollowsData) {
    const МассивТочек square{Т(0, 0, "1"), Т(0, 1, "2"), Т(1, 1, "3"), Т(1, 0, "4")};
    TextGrid grid = emptyTable();
    // The single empty data row takes the first point, so no gap is left under the captions.
    ТочкиВТаблицу(grid, square, {0}, plain());
    EXPECT_EQ(rowsOf(grid), QStringList({"1|0|0", "2|0|1", "3|1|1", "4|1|0", "1|0|0"}));

    // The same square already closed gives the same five rows, after the rows already there.
    МассивТочек closed = square;
    closed.push_back(square.front());
    ТочкиВТаблицу(grid, closed, {0}, plain());
    // One caption row and five rows from each call: 1 + 5 + 5 = 11. A ring that comes closed is
    // not closed a second time.
    EXPECT_EQ(grid.rows(), 11);
    EXPECT_EQ(rowsOf(grid).mid(5), QStringList({"1|0|0", "2|0|1", "3|1|1", "4|1|0", "1|0|0"}));

    // A grid without any data row gets one appended, never writing into the captions.
    TextGrid bare(1, 4);
    bare.setText(0, 1, "caption");
    // A lone point gets no closing row, although НеНормализовать is not set on it.
    ТочкиВТаблицу(bare, {Т(1, 2, "7")}, {0}, plain());
    EXPECT_EQ(bare.text(0, 1), "caption");
    EXPECT_EQ(rowsOf(bare), QStringList({"7|1|2"}));
}

TEST(PointTableWriter, FromCurrentRowOverwritesOnlyGivenColumns) {
    TextGrid grid(8, 6);
    for (int r = 1; r < 8; ++r)
        for (int c = 1; c < 6; ++c)
            grid.setText(r, c, QString("r%1c%2").arg(r).arg(c));
    grid.row = 5;
    ГрафыЗаписиТочек columns;
    // grid.row has to be set before the call; writing begins on that very row, not below it.
    columns.СТекущейСтроки = true;
    const МассивТочек points{Т(1, 1, "a"), Т(2, 2, "b"), Т(3, 3, "c"), Т(4, 4, "d")};
    ТочкиВТаблицу(grid, points, {0}, columns);
    // Points a..d in rows 5..8 and the closing row 9: the grid grew by two rows only.
    EXPECT_EQ(grid.rows(), 10);
    EXPECT_EQ(grid.text(4, 1), "r4c1");
    EXPECT_EQ(grid.text(5, 1), "a");
    EXPECT_EQ(grid.text(5, 4), "r5c4");  // not a given column
    EXPECT_EQ(grid.text(7, 1), "c");
    EXPECT_EQ(grid.text(8, 1), "d");
    EXPECT_EQ(grid.text(9, 1), "a");
}

TEST(PointTableWriter, OpenObjectsGetNoClosingRow) {
    TextGrid grid = emptyTable();
    МассивТочек circle{Т(5, 5, "1")};
    circle[0].НеНормализовать = true;
    МассивТочек line{Т(0, 0, "2"), Т(1, 1, "3")};
    // The flag on the first point is enough for the whole line. Without it even a contour of two
    // points is closed, and 2|0|0 would follow again.
    line[0].НеНормализовать = true;
    МассивТочек points = circle;
    points.insert(points.end(), line.begin(), line.end());
    ТочкиВТаблицу(grid, points, {0, 1}, plain());
    EXPECT_EQ(rowsOf(grid), QStringList({"1|5|5", "2|0|0", "3|1|1"}));
}

TEST(PointTableWriter, MarkersOfAKeyWithSeveralParts) {
    TextGrid grid = emptyTable();
    // Each part of the key gets its own marker row. The third point already closes the ring, so it
    // is not doubled.
    МассивТочек points{Т(0, 0, "1", "A&&B&&C"), Т(1, 1, "2", "A&&B&&C"), Т(0, 0, "1", "A&&B&&C"),
                       Т(5, 5, "3", "D&&E&&F"), Т(6, 6, "4", "D&&E&&F"), Т(5, 5, "3", "D&&E&&F")};
    ТочкиВТаблицу(grid, points, {0, 3}, plain());
    EXPECT_EQ(rowsOf(grid), QStringList({"A", "B", "C", "1|0|0", "2|1|1", "1|0|0", "D", "E", "F", "3|5|5", "4|6|6",
                                         "3|5|5"}));
}

TEST(PointTableWriter, SeparatorRowsBetweenContours) {
    auto twoContours = [](const QString& key1, const QString& key2) {
        return МассивТочек{Т(0, 0, "1", key1), Т(1, 1, "2", key1), Т(0, 0, "1", key1),
                           Т(5, 5, "3", key2), Т(6, 6, "4", key2), Т(5, 5, "3", key2)};
    };
    ГрафыЗаписиТочек columns;
    columns.ПустаяСтрока = true;
    struct Case {
        const char* name;
        QString key1, key2;
        QStringList rows;
    };
    // A separator row appears only where no marker row parts the contours: a changed key puts its
    // marker L there, while a repeated K is not written again and leaves an empty row.
    const Case cases[] = {
        {"no keys", "", "", {"1|0|0", "2|1|1", "1|0|0", "", "3|5|5", "4|6|6", "3|5|5"}},
        {"same key", "K", "K", {"K", "1|0|0", "2|1|1", "1|0|0", "", "3|5|5", "4|6|6", "3|5|5"}},
        {"different keys", "K", "L", {"K", "1|0|0", "2|1|1", "1|0|0", "L", "3|5|5", "4|6|6", "3|5|5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid grid = emptyTable();
        ТочкиВТаблицу(grid, twoContours(c.key1, c.key2), {0, 3}, columns);
        EXPECT_EQ(rowsOf(grid), c.rows);
    }

    // From the current row the separator row is passed over and keeps its content.
    TextGrid grid(9, 4);
    for (int r = 1; r < 9; ++r)
        grid.setText(r, 3, QString("old%1").arg(r));
    grid.row = 1;
    columns.СТекущейСтроки = true;
    // The first ring fills rows 1 to 3, so the separator falls on row 4 and the second ring begins
    // on row 5. Column 3 is a written one, so old4 survives only because the whole row is skipped.
    ТочкиВТаблицу(grid, twoContours("", ""), {0, 3}, columns);
    EXPECT_EQ(grid.text(4, 1), "");
    EXPECT_EQ(grid.text(4, 3), "old4");
    EXPECT_EQ(grid.text(5, 1), "3");
}

TEST(PointTableWriter, ContourColumnAndStyleCells) {
    TextGrid grid(2, 12);
    ГрафыЗаписиТочек columns;
    // With a contour column the key goes into every written row, the closing one included, and no
    // marker rows appear.
    columns.Контур = 1;
    columns.Обозначение = 2;
    columns.X = 3;
    columns.Y = 4;
    // Type and radius share column 5. The radius wins where a point has one, so the first row
    // shows 2.5 and the second, without a radius, its type.
    columns.ТипТочки = 5;
    columns.Радиус = 5;
    columns.ЦветТочки = 6;
    columns.ТипЛинии = 7;
    columns.ЦветЛинии = 8;
    columns.Курсив = 9;
    columns.Подчеркивание = 10;
    columns.Примечание = 11;
    МассивТочек points{Т(10.5, 20.25, "н1", ":ЗУ1"), Т(11, 21, "н2", ":ЗУ1")};
    points[0].Радиус = "2.5";
    points[0].ТипТочки = "окружн.";
    points[1].ТипТочки = "окружн.";
    points[0].ЦветТочки = "красный";
    points[0].Курсив = true;
    points[1].Подчеркнутая = true;
    points[0].Примечание = "заметка";
    grid.setText(1, 9, "+");  // emptied for a false flag
    // Column 10 belongs to Подчеркивание, which the first point lacks, so this old mark has to
    // vanish from row 1.
    grid.setText(1, 10, "+");
    grid.row = 1;
    columns.СТекущейСтроки = true;
    std::vector<std::pair<int, int>> painted;
    // The callback notes positions instead of painting. It is called for empty style cells too:
    // column 8 has no text in any row, yet (1, 8) and (3, 8) are reported.
    ТочкиВТаблицу(grid, points, {0}, columns, [&](TextGrid&, int r, int c) { painted.emplace_back(r, c); });
    ASSERT_EQ(grid.rows(), 4);
    // Coordinates written from numbers get a decimal comma here, while the radius is a text and
    // keeps its point.
    EXPECT_EQ(rowsOf(grid, 11), QStringList({":ЗУ1|н1|10,5|20,25|2.5|красный|||+||заметка",
                                             ":ЗУ1|н2|11|21|окружн.|||||+",
                                             ":ЗУ1|н1|10,5|20,25|2.5|красный|||+||заметка"}));
    // Four style cells in each of the three rows, in column order of the writing.
    ASSERT_EQ(painted.size(), 12u);
    EXPECT_EQ(painted[0], std::make_pair(1, 5));
    EXPECT_EQ(painted[3], std::make_pair(1, 8));
    EXPECT_EQ(painted[11], std::make_pair(3, 8));
}

TEST(PointTableWriter, CoordinateTextsWhenAsked) {
    TextGrid grid = emptyTable();
    МассивТочек points{Т(1, 2, "1")};
    points[0].XТекст = "1.00";
    points[0].YТекст = "2,000";
    ГрафыЗаписиТочек columns;
    // The stored texts are copied as they stand, with their own separator and trailing zeros; from
    // the numbers the cells would read 1 and 2.
    columns.ТекстКоординат = true;
    ТочкиВТаблицу(grid, points, {0}, columns);
    EXPECT_EQ(rowsOf(grid), QStringList({"1|1.00|2,000"}));
}

TEST(PointTableWriter, StyleCellsArePaintedByTheirColumnsCaptions) {
    TextGrid grid(2, 5);
    // No callback is passed here, so the writer does the painting itself and goes by these
    // captions, which have to stand before the call.
    grid.setText(0, 3, "Тип точки");
    grid.setText(0, 4, "Цвет точки");
    ГрафыЗаписиТочек columns;
    columns.Обозначение = 1;
    columns.X = 2;
    columns.Y = 0;
    columns.ТипТочки = 3;
    columns.ЦветТочки = 4;
    МассивТочек points{Т(1, 1, "1")};
    points[0].ТипТочки = "окружн.";
    points[0].ЦветТочки = "черный";
    points[0].НеНормализовать = true;
    ТочкиВТаблицу(grid, points, {0}, columns);
    EXPECT_EQ(grid.text(1, 4), "черный");
    EXPECT_EQ(grid.cell(1, 4).backColor, 1);  // black is stored as 1
    EXPECT_NE(grid.cell(1, 3).picture, -1);
    EXPECT_EQ(grid.cell(1, 1).backColor, -1);  // other cells stay unpainted
}

#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "support/FixtureDescriptions.h"

// Coordinates of a two-decimal column that have two decimals or fewer are written as the
// table's number normalisation leaves them ("5.40", "7.00"); others are left to it. Either way
// the normalised table is the same as after writing them plainly.
TEST(PointTableWriter, TwoDecimalCoordinatesAreWrittenAsNormalisingLeavesThem) {
    FixtureDescriptions d;
    const int table = d.addField(РазделИсходныеДанные, "ИДТочки", "Таблица", "Точки", "5");
    // Format "00" makes X and Y two-decimal columns; the name column has no number format.
    d.addColumns("ИДТочки", {{.key = "Имя", .width = "25"},
                             {.key = "X", .width = "20", .format = "00"},
                             {.key = "Y", .width = "20", .format = "00"}});
    const std::vector<double> numbers = {5.4,   7,         -0.5,      0,      1.234, 1e-7,
                                         -3.05, 6543210.1, 999999999, 12.999, 0.05,  -0.001};
    МассивТочек points;
    // X runs through the list forwards and Y backwards, so each value passes through both columns:
    // row 1 pairs 5.4 with -0.001, row 5 pairs 1.234 with 6543210.1.
    for (size_t i = 0; i < numbers.size(); ++i)
        points.push_back(Т(numbers[i], numbers[numbers.size() - 1 - i], QString("н%1").arg(i + 1)));
    // Each run gets its own plan, so neither sees the other's rows. The texts have to be copied
    // before normalising, which changes the grid in place.
    const auto written = [&](bool twoDecimals) {
        PlanDocument plan;
        TextGrid* grid = plan.createGrid(table, 2, 4);
        ГрафыЗаписиТочек columns;
        // Gives a decimal point, 5.4, in place of the comma seen in the style test.
        columns.КоординатыСТочкой = true;
        columns.КоординатыДвумяЗнаками = twoDecimals;
        ТочкиВТаблицу(*grid, points, {0}, columns);
        const QStringList before = rowsOf(*grid);
        НормализоватьЧислаТаблицы(plan, d, table);
        return std::make_pair(before, rowsOf(*grid));
    };
    const auto [plain, plainNormalised] = written(false);
    const auto [direct, directNormalised] = written(true);
    // This is the main demand. The texts before normalising are checked as well, because two runs
    // that wrote the same thing would pass here without proving anything.
    EXPECT_EQ(directNormalised, plainNormalised);
    EXPECT_EQ(plain.mid(0, 4), QStringList({"н1|5.4|-0.001", "н2|7|0.05", "н3|-0.5|12.999", "н4|0|999999999"}));
    // 7 is filled up to 7.00, zero stays a plain 0, and -0.001 has a third decimal and is left as
    // it is.
    EXPECT_EQ(direct.mid(0, 4),
              QStringList({"н1|5.40|-0.001", "н2|7.00|0.05", "н3|-0.50|12.999", "н4|0|999999999.00"}));
    // 1.234 and 1e-7 do not fit two decimals, so they are written in full, the latter in exponent
    // form; cutting them down is left to normalising.
    EXPECT_EQ(direct.mid(4, 3), QStringList({"н5|1.234|6543210.10", "н6|1E-07|-3.05", "н7|-3.05|1E-07"}));
    // 12.999 carries over to 13.00 and -0.001 loses its sign as 0.00. A cell that already reads 0
    // stays so, while 1E-07 becomes 0.00.
    EXPECT_EQ(plainNormalised.mid(0, 6), QStringList({"н1|5.40|0.00", "н2|7.00|0.05", "н3|-0.50|13.00",
                                                      "н4|0|999999999.00", "н5|1.23|6543210.10", "н6|0.00|-3.05"}));
}
