/*
 * Pins down what callers may rely on in the text table: bounds, row and column changes, reports to
 * the change handler, equality, and how long a view of a text stays good. Row 0 holds the captions
 * and column 0 the row numbers, and several operations spare them. The handler gets the row and
 * column of a change, or -1, -1 when it concerns more than one cell. The largest test drives a
 * grid and a plain model through the same random steps, taking texts from текстЯчейки and
 * comparing both with ожидатьРавными after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

TEST(TextGrid, CellsOutsideTheGridReadEmptyAndRefuseWrites) {
    TextGrid grid(3, 4);
    EXPECT_TRUE(grid.setText(2, 3, "12.50"));
    EXPECT_EQ(grid.text(2, 3), "12.50");
    // With 3 rows the last index is 2, so row 3 is the first to be refused.
    EXPECT_FALSE(grid.setText(3, 0, "x"));
    EXPECT_FALSE(grid.setText(-1, 0, "x"));
    EXPECT_EQ(grid.text(3, 0), "");
}

TEST(TextGrid, GrowingKeepsCellsAndReportsChanges) {
    TextGrid grid(2, 3);
    grid.setText(1, 2, "a");
    int changes = 0;
    grid.setChangeHandler([&](int, int) { ++changes; });
    grid.setRows(41);
    EXPECT_EQ(grid.rows(), 41);
    EXPECT_EQ(grid.text(1, 2), "a");
    grid.setText(40, 2, "b");
    grid.setText(40, 2, "b");  // the same text is no change
    // Growing to 41 rows is one report, however many rows it adds, and the first "b" is the other.
    EXPECT_EQ(changes, 2);
}

TEST(TextGrid, RowsAreInsertedAndRemovedBelowTheCaptions) {
    TextGrid grid(3, 2);
    grid.setText(0, 1, "caption");
    grid.setText(1, 1, "first");
    grid.setText(2, 1, "second");
    // Nothing may be inserted above the captions, and further down their row cannot be removed
    // either.
    EXPECT_FALSE(grid.insertRow(0));
    // Inserting before row 2 makes 4 rows and moves "second" to row 3; removing row 1 then brings
    // the count back to 3.
    EXPECT_TRUE(grid.insertRow(2));
    EXPECT_EQ(grid.text(2, 1), "");
    EXPECT_EQ(grid.text(3, 1), "second");
    EXPECT_FALSE(grid.removeRow(0));
    EXPECT_TRUE(grid.removeRow(1));
    EXPECT_EQ(grid.text(0, 1), "caption");
    EXPECT_EQ(grid.rows(), 3);
    // Row 1 is now the empty row inserted above, so the colour gives clearData() something to take
    // off.
    grid.setBackColor(1, 1, 65535);
    grid.clearData();
    EXPECT_EQ(grid.cell(1, 1), TextGrid::Cell());
    EXPECT_EQ(grid.text(0, 1), "caption");
}

TEST(TextGrid, ChangesWhileRedrawIsOffAreReportedOnceWhenItIsOnAgain) {
    TextGrid grid(3, 3);
    std::vector<std::pair<int, int>> reports;
    grid.setChangeHandler([&](int r, int c) { reports.emplace_back(r, c); });
    // Two changes of different kinds are held back here, a cell and the number of rows. No single
    // cell describes both, so the one report that follows carries -1, -1.
    grid.setRedraw(false);
    grid.setText(1, 1, "a");
    grid.setRows(10);
    EXPECT_TRUE(reports.empty());
    grid.setRedraw(true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front(), std::make_pair(-1, -1));
    grid.setRedraw(false);
    grid.setRedraw(true);  // nothing changed meanwhile: nothing to report
    EXPECT_EQ(reports.size(), 1u);
}

TEST(TextGrid, ABatchOfRowsIsInsertedAsOneChange) {
    struct Case {
        int row, count;
        bool done;
        int rows;           // rows afterwards
        int firstRow;       // where "first" stands afterwards
        int secondRow;      // where "second" stands afterwards
        size_t reports;
    };
    // Inserting 3 rows before row 1 gives 3 + 3 = 6 rows and moves "first" from 1 to 4 and
    // "second" from 2 to 5. Row 3 equals the number of rows and means appending, while row 4 is
    // refused. A count of 0 succeeds without a report. The largest int is refused, as adding it to
    // 3 would overflow.
    for (const Case& c : {Case{1, 3, true, 6, 4, 5, 1}, Case{2, 2, true, 5, 1, 4, 1}, Case{3, 4, true, 7, 1, 2, 1},
                          Case{1, 0, true, 3, 1, 2, 0}, Case{0, 1, false, 3, 1, 2, 0}, Case{4, 1, false, 3, 1, 2, 0},
                          Case{1, -1, false, 3, 1, 2, 0}, Case{3, std::numeric_limits<int>::max(), false, 3, 1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "before " << c.row << ", " << c.count << " rows");
        TextGrid grid(3, 3);
        grid.setText(0, 1, "caption");
        grid.setText(1, 1, "first");
        grid.setText(2, 1, "second");
        // A colour in the row of "second" shows that looks move together with the text.
        grid.setBackColor(2, 2, 255);
        std::vector<std::pair<int, int>> reports;
        grid.setChangeHandler([&](int r, int col) { reports.emplace_back(r, col); });
        EXPECT_EQ(grid.insertRows(c.row, c.count), c.done);
        EXPECT_EQ(grid.rows(), c.rows);
        EXPECT_EQ(grid.text(0, 1), "caption");
        EXPECT_EQ(grid.text(c.firstRow, 1), "first");
        EXPECT_EQ(grid.text(c.secondRow, 1), "second");
        EXPECT_EQ(grid.cell(c.secondRow, 2).backColor, 255);
        ASSERT_EQ(reports.size(), c.reports);
        if (c.reports > 0) {
            EXPECT_EQ(reports.front(), std::make_pair(-1, -1));
        }
        // The inserted rows are empty and as wide as the grid.
        for (int r = c.row; c.done && r < c.row + c.count; ++r) {
            for (int col = 0; col < grid.cols(); ++col) {
                EXPECT_EQ(grid.cell(r, col), TextGrid::Cell()) << r << ", " << col;
            }
        }
        // The last column of the last row must take a text, whether or not rows were added.
        EXPECT_TRUE(grid.setText(c.rows - 1, 2, "last"));
    }
}

namespace {

// A grid as plain rows of cells, to follow what the grid's operations must do.
using Модель = std::vector<std::vector<TextGrid::Cell>>;

// Reads each cell in three ways, because cell(), textView() and isEmpty() must agree with one
// another as well as with the model. The sizes are compared first so that the indexes stay inside
// the model, which needs at least one row for front(). A failed ASSERT leaves only this function,
// and the caller goes on.
void ожидатьРавными(const TextGrid& grid, const Модель& model) {
    ASSERT_EQ(grid.rows(), static_cast<int>(model.size()));
    ASSERT_EQ(grid.cols(), static_cast<int>(model.front().size()));
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            const TextGrid::Cell& expected = model[static_cast<size_t>(r)][static_cast<size_t>(c)];
            ASSERT_EQ(grid.cell(r, c), expected) << r << ", " << c;
            ASSERT_EQ(grid.textView(r, c), expected.text) << r << ", " << c;
            ASSERT_EQ(grid.isEmpty(r, c), expected.text.isEmpty()) << r << ", " << c;
        }
}

// Texts of every length the store keeps apart: empty, short, a few thousand characters, and
// longer than a cell's length field holds.
QString текстЯчейки(std::mt19937& random, int& written) {
    // Half of the draws give a short text, a quarter a repeated one, an eighth a very long one and
    // an eighth none. The counter makes every text that is not empty different within a round, so
    // a cell that lands in the wrong place is noticed.
    switch (random() % 8) {
    case 0:
        return {};
    case 1:
        return QString(70000 + static_cast<int>(random() % 3), QChar(u'ж')) + QString::number(++written);
    case 2:
    case 3:
        return QStringLiteral("т%1;").arg(++written).repeated(1 + static_cast<int>(random() % 400));
    default:
        return QStringLiteral("т%1").arg(++written);
    }
}

}  // namespace

// Texts, colours and pictures stay with their rows through every change of rows and columns:
// inserting and removing in the middle, growing and cutting, widening and narrowing, reordering
// (with the row numbers moving or staying), emptying the data.
TEST(TextGrid, CellsWithTheirLooksFollowTheirRowsThroughEveryChange) {
    // The fixed seed makes a run of the same build repeat its steps. One generator serves all 60
    // rounds, so a late round can only be reached through the earlier ones.
    std::mt19937 random(84);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        TextGrid grid(1 + static_cast<int>(random() % 5), 1 + static_cast<int>(random() % 4));
        // The model starts with default cells, which is what a new grid must hold.
        Модель model(static_cast<size_t>(grid.rows()), std::vector<TextGrid::Cell>(static_cast<size_t>(grid.cols())));
        int written = 0;
        for (int step = 0; step < 120; ++step) {
            const int rows = grid.rows();
            const int cols = grid.cols();
            const int r = static_cast<int>(random() % static_cast<unsigned>(rows));
            const int c = static_cast<int>(random() % static_cast<unsigned>(cols));
            // The reference is lost once rows of the model are inserted, erased or resized, so
            // only the cases that write a single cell use it.
            auto& row = model[static_cast<size_t>(r)];
            switch (random() % 9) {
            case 0:
                if (random() % 5 == 0) {
                    // A part of a cell of this very grid, its own included, written into a cell.
                    const int from = static_cast<int>(random() % static_cast<unsigned>(cols));
                    const TextGrid::TextView source = grid.textView(r, from);
                    const QStringView part = random() % 2 ? source.mid(1) : source.left(source.size() / 2);
                    // The expected text is copied before the write, because a view into this grid
                    // may not be read after its texts change.
                    const QString expected = part.toString();
                    ASSERT_TRUE(grid.setText(r, c, part));
                    row[static_cast<size_t>(c)].text = expected;
                    break;
                }
                if (random() % 2) {
                    const QString text = текстЯчейки(random, written);
                    ASSERT_TRUE(grid.setText(r, c, text));
                    row[static_cast<size_t>(c)].text = text;
                    break;
                }
                // Two in five of the draws of case 0 get here and write a whole cell instead.
                [[fallthrough]];
            case 1: {
                // The values after the text are the background, the text colour and the picture,
                // in that order, with -1 for none.
                TextGrid::Cell cell{текстЯчейки(random, written), -1, -1, -1};
                if (random() % 2)
                    cell.backColor = static_cast<int>(random() % 0xFFFFFF);
                if (random() % 3 == 0)
                    cell.foreColor = 0xFFFFFF;
                if (random() % 3 == 0)
                    cell.picture = static_cast<int>(random() % 16);
                grid.setCell(r, c, cell);
                row[static_cast<size_t>(c)] = cell;
                break;
            }
            case 2: {
                const int count = static_cast<int>(random() % 3);
                // The row runs from 1 to rows, where rows itself appends at the end. A count of 0
                // must be accepted and change nothing.
                const int at = 1 + static_cast<int>(random() % static_cast<unsigned>(rows));
                ASSERT_TRUE(grid.insertRows(at, count));
                model.insert(model.begin() + at, static_cast<size_t>(count), std::vector<TextGrid::Cell>(static_cast<size_t>(cols)));
                break;
            }
            case 3:
                // Row 0 cannot be removed, so the grid never loses its last row and the random
                // draws above never divide by zero.
                if (r >= 1) {
                    ASSERT_TRUE(grid.removeRow(r));
                    model.erase(model.begin() + r);
                }
                break;
            case 4: {
                // Cutting drops rows from the end and growing adds empty ones, just as resize()
                // does with the model.
                const int newRows = 1 + static_cast<int>(random() % 9);
                grid.setRows(newRows);
                model.resize(static_cast<size_t>(newRows), std::vector<TextGrid::Cell>(static_cast<size_t>(cols)));
                break;
            }
            case 5: {
                const int newCols = 1 + static_cast<int>(random() % 6);
                grid.setCols(newCols);
                for (auto& cells : model)
                    cells.resize(static_cast<size_t>(newCols));
                break;
            }
            case 6:
            case 7: {
                // The order lists the data rows 1 to rows - 1. When only the captions are left the
                // list is empty, and the call must still succeed.
                std::vector<int> order(static_cast<size_t>(rows - 1));
                std::iota(order.begin(), order.end(), 1);
                std::shuffle(order.begin(), order.end(), random);
                const bool numbersStay = random() % 2;
                ASSERT_TRUE(grid.переставитьСтроки(order, numbersStay));
                // Entry k names the old row that moves to row k + 1. The rows are read from the
                // untouched model, since moving them within one copy would overwrite rows still to
                // be read.
                Модель moved = model;
                for (size_t k = 0; k < order.size(); ++k) {
                    moved[k + 1] = model[static_cast<size_t>(order[k])];
                    // When the numbers stay, column 0 gets back the cell of its own position,
                    // looks included.
                    if (numbersStay)
                        moved[k + 1][0] = model[k + 1][0];
                }
                model = std::move(moved);
                break;
            }
            case 8:
                // Room made for more rows changes nothing that shows.
                if (random() % 4 == 1)
                    grid.reserveRows(rows + static_cast<int>(random() % 50));
                // This draw is independent of the one above, so a step may reserve, clear, do both
                // or do neither.
                if (random() % 4 == 0) {
                    grid.clearData();
                    for (size_t k = 1; k < model.size(); ++k)
                        for (size_t col = 1; col < model[k].size(); ++col)
                            model[k][col] = TextGrid::Cell();
                }
                break;
            }
            ожидатьРавными(grid, model);
            // A copy is a grid of its own: writing into it leaves this one as it was.
            TextGrid copy = grid;
            ASSERT_TRUE(copy == grid);
            // The added sign makes sure that the text differs, since writing the same text would
            // be no change and prove nothing.
            copy.setText(r, c, copy.text(r, c) + QStringLiteral("+"));
            copy.setText(0, 0, QStringLiteral("к"));
            ожидатьРавными(grid, model);
        }
    }
}

// Emptying the data takes texts, colours and pictures off the data cells; the captions and the
// row numbers keep theirs, and a grid that had colours only there equals one that never had any.
TEST(TextGrid, ClearingTheDataKeepsCaptionsAndRowNumbersWithTheirColours) {
    // The caption gets a colour and the row number a picture, so that each kind of look is seen to
    // survive next to data cells that lose theirs.
    TextGrid grid(4, 3);
    grid.setText(0, 1, "caption");
    grid.setBackColor(0, 1, 255);
    grid.setText(2, 0, "2");
    grid.setPicture(2, 0, 4);
    grid.setCell(2, 2, {"x", 65280, 1, 7});
    grid.setCell(3, 1, {"y", -1, -1, 2});
    grid.clearData();
    EXPECT_EQ(grid.cell(0, 1), (TextGrid::Cell{"caption", 255, -1, -1}));
    EXPECT_EQ(grid.cell(2, 0), (TextGrid::Cell{"2", -1, -1, 4}));
    EXPECT_EQ(grid.cell(2, 2), TextGrid::Cell());
    EXPECT_EQ(grid.cell(3, 1), TextGrid::Cell());

    TextGrid plain(4, 3);
    plain.setText(2, 2, "x");
    plain.setPicture(2, 2, 3);
    plain.clearData();
    EXPECT_TRUE(plain == TextGrid(4, 3)) << "no colour left anywhere";
}

// Grids are equal by their texts, colours and pictures, whether or not one of them ever held
// colours.
TEST(TextGrid, EqualityWithAndWithoutColours) {
    TextGrid a(3, 3);
    TextGrid b(3, 3);
    a.setText(1, 1, "a");
    b.setText(1, 1, "a");
    b.setBackColor(1, 2, 255);
    // Equality is asked from both sides, as only one of the two grids has ever held a colour.
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b == a);
    b.setBackColor(1, 2, -1);  // a colour taken off again: the same look as never having had one
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b == a);
    a.setPicture(2, 1, 3);
    b.setPicture(2, 1, 4);
    EXPECT_FALSE(a == b);
    b.setPicture(2, 1, 3);
    EXPECT_TRUE(a == b);
    b.setText(2, 2, "b");
    EXPECT_FALSE(a == b);
}

// A reorder names every data row once; any other list changes nothing and reports nothing.
TEST(TextGrid, AReorderThatIsNoOrderOfTheDataRowsIsRefused) {
    TextGrid grid(4, 2);
    // Text and background both carry the row's number, so a reorder that moved only one of them
    // would show.
    for (int r = 1; r < 4; ++r)
        grid.setCell(r, 1, {QString::number(r), r, -1, -1});
    const TextGrid before = grid;
    int reports = 0;
    grid.setChangeHandler([&](int, int) { ++reports; });
    // The lists are in turn empty, too short, too long, with a row named twice, with the caption
    // row 0, with row 4 past the end, with a negative row and with another repeat.
    for (const std::vector<int>& wrong : std::vector<std::vector<int>>{
             {}, {1, 2}, {1, 2, 3, 3}, {1, 1, 2}, {0, 1, 2}, {1, 2, 4}, {-1, 2, 3}, {3, 2, 2}}) {
        EXPECT_FALSE(grid.переставитьСтроки(wrong)) << testing::PrintToString(wrong);
        EXPECT_TRUE(grid == before);
    }
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(grid.переставитьСтроки({1, 2, 3}));
    EXPECT_EQ(reports, 0) << "the same order is no change";
    // Row 1 takes old row 3, row 2 takes old row 1 and row 3 takes old row 2, all in one report.
    EXPECT_TRUE(grid.переставитьСтроки({3, 1, 2}));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(grid.cell(1, 1), (TextGrid::Cell{"3", 3, -1, -1}));
    EXPECT_EQ(grid.cell(2, 1), (TextGrid::Cell{"1", 1, -1, -1}));
    EXPECT_EQ(grid.cell(3, 1), (TextGrid::Cell{"2", 2, -1, -1}));
}

// A view of a cell's text, read after the grid's texts changed, stops the program where it is
// read (debug and sanitizer builds give such views from textView()); the changes that leave the
// texts where they stood keep it good.
TEST(TextGridDeathTest, AViewReadAfterTheTextsChangedStopsTheProgram) {
    // In this style the child process starts the test program anew and runs this test up to the
    // statement that must die, instead of going on from a forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<void(TextGrid&)> change;
        // Whether a view taken before the change may still be read after it.
        bool keepsViews;
    };
    // The first change matters most: the shorter text may lie where the old one did, and the old
    // view must be refused all the same. Writing an equal text, changing looks or inserting a row
    // leaves the stored texts in place.
    const std::vector<Case> cases = {
        {"the same cell written shorter, in place", [](TextGrid& g) { g.setText(1, 1, "65"); }, false},
        {"the same cell written longer", [](TextGrid& g) { g.setText(1, 1, "6543210.10 м"); }, false},
        {"another cell written", [](TextGrid& g) { g.setText(2, 2, "н1"); }, false},
        {"the row removed", [](TextGrid& g) { g.removeRow(1); }, false},
        {"the data cleared", [](TextGrid& g) { g.clearData(); }, false},
        {"the grid cut to fewer columns", [](TextGrid& g) { g.setCols(1); }, false},
        {"another grid's texts given to it", [](TextGrid& g) { g = TextGrid(3, 3); }, false},
        {"its texts moved away", [](TextGrid& g) { TextGrid taken(std::move(g)); }, false},
        {"the same text written again", [](TextGrid& g) { g.setText(1, 1, "6543210.10"); }, true},
        {"a colour, a picture and a width", [](TextGrid& g) {
             g.setBackColor(1, 1, 255);
             g.setPicture(1, 1, 2);
             g.setColWidth(1, 900);
         }, true},
        {"a row inserted above", [](TextGrid& g) { g.insertRow(1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextGrid grid(3, 3);
        grid.setText(1, 1, "6543210.10");
        grid.setText(1, 2, "1234567.20");
        // Asking for the checked view by name keeps the test meaningful in builds where textView()
        // returns a plain one.
        const CheckedTextView view = grid.checkedTextView(1, 1);
        EXPECT_EQ(view, u"6543210.10");
        c.change(grid);
        // The fatal read happens in a child process whose error output must contain the message,
        // so the loop goes on with the next case.
        if (c.keepsViews)
            EXPECT_EQ(view.toString(), "6543210.10");
        else
            EXPECT_DEATH((void)view.toString(), "read after the table's texts changed");
    }
}
