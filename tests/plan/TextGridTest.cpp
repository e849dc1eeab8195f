#include <gtest/gtest.h>

#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

#include <limits>
#include <vector>

TEST(TextGrid, CellsOutsideTheGridReadEmptyAndRefuseWrites) {
    TextGrid grid(3, 4);
    EXPECT_TRUE(grid.setText(2, 3, "12.50"));
    EXPECT_EQ(grid.text(2, 3), "12.50");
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
    EXPECT_EQ(changes, 2);
}

TEST(TextGrid, RowsAreInsertedAndRemovedBelowTheCaptions) {
    TextGrid grid(3, 2);
    grid.setText(0, 1, "caption");
    grid.setText(1, 1, "first");
    grid.setText(2, 1, "second");
    EXPECT_FALSE(grid.insertRow(0));
    EXPECT_TRUE(grid.insertRow(2));
    EXPECT_EQ(grid.text(2, 1), "");
    EXPECT_EQ(grid.text(3, 1), "second");
    EXPECT_FALSE(grid.removeRow(0));
    EXPECT_TRUE(grid.removeRow(1));
    EXPECT_EQ(grid.text(0, 1), "caption");
    EXPECT_EQ(grid.rows(), 3);
    grid.setBackColor(1, 1, 65535);
    grid.clearData();
    EXPECT_EQ(grid.cell(1, 1), TextGrid::Cell());
    EXPECT_EQ(grid.text(0, 1), "caption");
}

TEST(TextGrid, ChangesWhileRedrawIsOffAreReportedOnceWhenItIsOnAgain) {
    TextGrid grid(3, 3);
    std::vector<std::pair<int, int>> reports;
    grid.setChangeHandler([&](int r, int c) { reports.emplace_back(r, c); });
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
    for (const Case& c : {Case{1, 3, true, 6, 4, 5, 1}, Case{2, 2, true, 5, 1, 4, 1}, Case{3, 4, true, 7, 1, 2, 1},
                          Case{1, 0, true, 3, 1, 2, 0}, Case{0, 1, false, 3, 1, 2, 0}, Case{4, 1, false, 3, 1, 2, 0},
                          Case{1, -1, false, 3, 1, 2, 0}, Case{3, std::numeric_limits<int>::max(), false, 3, 1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "before " << c.row << ", " << c.count << " rows");
        TextGrid grid(3, 3);
        grid.setText(0, 1, "caption");
        grid.setText(1, 1, "first");
        grid.setText(2, 1, "second");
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
        EXPECT_TRUE(grid.setText(c.rows - 1, 2, "last"));
    }
}
