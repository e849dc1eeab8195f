#include <gtest/gtest.h>

#include <QList>

#include "editor/ColumnWidths.h"
#include "plan/TextGrid.h"

TEST(ColumnWidths, BuildWidthsRoundHalvesToEven) {
    EXPECT_EQ(ШиринаНомеровСтрок(9000), 900);
    EXPECT_EQ(ШиринаГрафыВТвипах(15, 9000), 1350);
    EXPECT_EQ(ШиринаНомеровСтрок(9005), 900);  // 900.5
    EXPECT_EQ(ШиринаНомеровСтрок(9015), 902);  // 901.5
    EXPECT_EQ(ШиринаГрафыВТвипах(0, 9000), 0);
}

namespace {
struct Shares {
    QList<double> percent;  // by data column, index col - 1
    std::function<double(int)> get() {
        return [this](int col) { return percent[col - 1]; };
    }
    std::function<void(int, double)> set() {
        return [this](int col, double p) { percent[col - 1] = p; };
    }
};
}  // namespace

// The worked case: a 20 % column of a 9000-twip grid is 1800 twips; dragged to 2700 and
// the grid grown to 12000, it keeps its 30 % and becomes 3600, the row numbers 1200.
TEST(ColumnWidths, ResizeKeepsTheDraggedShare) {
    TextGrid grid(2, 3);
    Shares shares{{20, 65}};
    ПересчитатьШириныГраф(grid, 9000, true, 0, shares.get(), shares.set());
    EXPECT_EQ(grid.colWidth(1), 1800);
    EXPECT_EQ(grid.colWidth(2), 5850);
    EXPECT_EQ(grid.colWidth(0), 900);

    grid.setColWidth(1, 2700);  // the user drags the border
    ПересчитатьШириныГраф(grid, 12000, false, 9000, shares.get(), shares.set());
    EXPECT_EQ(shares.percent[0], 30);
    EXPECT_EQ(grid.colWidth(1), 3600);
    EXPECT_EQ(shares.percent[1], 65);
    EXPECT_EQ(grid.colWidth(2), 7800);
    EXPECT_EQ(grid.colWidth(0), 1200);
}

TEST(ColumnWidths, HiddenAndUnsizedColumns) {
    TextGrid grid(2, 4);
    grid.setColWidth(3, 777);
    Shares shares{{0, 85, -1}};
    ПересчитатьШириныГраф(grid, 9000, true, 0, shares.get(), shares.set());
    EXPECT_EQ(grid.colWidth(1), 0) << "a 0 % column stays hidden";
    EXPECT_EQ(grid.colWidth(3), 777) << "a -1 column keeps its width in every pass";
    // The rescaling skips the hidden column (no width) and leaves -1 alone.
    ПересчитатьШириныГраф(grid, 12000, false, 9000, shares.get(), shares.set());
    EXPECT_EQ(grid.colWidth(1), 0);
    EXPECT_EQ(shares.percent[0], 0);
    EXPECT_EQ(grid.colWidth(3), 777);
    EXPECT_EQ(shares.percent[2], -1);
    EXPECT_EQ(grid.colWidth(0), 1200);
}

TEST(ColumnWidths, WithoutAResizeOrDescriptionColumnsKeepTheirWidths) {
    TextGrid grid(2, 2);
    grid.setColWidth(1, 4321);
    Shares shares{{20}};
    ПересчитатьШириныГраф(grid, 9000, false, 0, shares.get(), shares.set());
    EXPECT_EQ(grid.colWidth(1), 4321);
    EXPECT_EQ(shares.percent[0], 20);
    EXPECT_EQ(grid.colWidth(0), 900);
    // A share that rounds to 0 leaves the column as it is.
    grid.setColWidth(1, 40);
    ПересчитатьШириныГраф(grid, 12000, false, 9000, shares.get(), shares.set());
    EXPECT_EQ(grid.colWidth(1), 40);
    EXPECT_EQ(shares.percent[0], 20);
}
