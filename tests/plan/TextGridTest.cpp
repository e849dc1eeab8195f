#include <gtest/gtest.h>

#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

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
