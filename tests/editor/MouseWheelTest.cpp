/*
 * Checks how wheel deltas become scroll steps and where a step leads in a grid or on a page.
 * WheelTurns adds up deltas until they make a notch of 120, and a negative delta gives direction
 * -1. The latest direction is shared between WheelTurns objects, so tests set it before they
 * start.
 */
#include <gtest/gtest.h>

#include "editor/MouseWheel.h"

TEST(MouseWheel, NotchesSetTheDirection) {
    УстановитьНаправлениеКолеса(0);
    WheelTurns turns;
    for (int delta : {-120, -240, -360}) {
        // A large delta is still one step: -360 gives direction -1, not -3.
        const auto step = turns.take(delta, false);
        EXPECT_TRUE(step.act);
        EXPECT_EQ(step.direction, -1);
        EXPECT_EQ(НаправлениеКолеса(), -1);
    }
    const auto away = turns.take(240, false);
    EXPECT_TRUE(away.act);
    EXPECT_EQ(away.direction, 1);
}

TEST(MouseWheel, AHeldKeyMovesInThePreviousDirection) {
    УстановитьНаправлениеКолеса(0);
    WheelTurns turns;
    // The very first such turn of a run scrolls away from the user.
    auto step = turns.take(-120, true);
    EXPECT_TRUE(step.act);
    EXPECT_EQ(step.direction, 1);
    // This turn sets -1, so the held turn after it answers -1 despite its positive delta.
    turns.take(-120, false);
    step = turns.take(120, true);
    EXPECT_EQ(step.direction, -1);
    EXPECT_EQ(НаправлениеКолеса(), -1);
}

TEST(MouseWheel, SmallStepsCountOnceTheyMakeANotch) {
    УстановитьНаправлениеКолеса(1);
    WheelTurns turns;
    EXPECT_FALSE(turns.take(-40, false).act);
    EXPECT_FALSE(turns.take(-40, false).act);
    const auto step = turns.take(-40, false);
    EXPECT_TRUE(step.act);
    EXPECT_EQ(step.direction, -1);
    // A turn back starts counting afresh.
    EXPECT_FALSE(turns.take(-60, false).act);
    // The -60 is dropped on reversal, so 60 + 60 makes the notch.
    EXPECT_FALSE(turns.take(60, false).act);
    EXPECT_TRUE(turns.take(60, false).act);
    EXPECT_EQ(НаправлениеКолеса(), 1);
    EXPECT_FALSE(turns.take(0, false).act);
}

TEST(MouseWheel, GridRows) {
    struct Case {
        int rows, row, direction, expected;
    };
    // Rows stay within 1 to rows - 1.
    for (const Case& c : {Case{2, 1, -1, 1}, Case{2, 1, 1, 1}, Case{5, 1, -1, 2}, Case{5, 4, -1, 4},
                          Case{5, 1, 1, 1}, Case{5, 2, 1, 1}, Case{5, 4, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, row " << c.row << ", direction " << c.direction);
        EXPECT_EQ(СтрокаПослеКолеса(c.rows, c.row, c.direction), c.expected);
    }
}

TEST(MouseWheel, PageScroll) {
    EXPECT_EQ(ПрокруткаПослеКолеса(0, 0, 5, -1), 1);
    EXPECT_EQ(ПрокруткаПослеКолеса(5, 0, 5, -1), 5);
    EXPECT_EQ(ПрокруткаПослеКолеса(5, 0, 5, 1), 4);
    EXPECT_EQ(ПрокруткаПослеКолеса(0, 0, 5, 1), 0);
}
