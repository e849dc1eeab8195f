/*
 * Checks the calculation of side lengths in the act's table, where the fourth column of a point's
 * row receives the distance to the next point of its contour. The last point of a contour is
 * measured back to its first. Rows without usable coordinates separate the contours. If the column
 * already holds something, the user is asked first, and the scripted prompter both answers and
 * records that question.
 */
#include <gtest/gtest.h>

#include "geometry/ActSideLengths.h"

#include "GridFixtures.h"
#include "geometry/PlaneGeometry.h"
#include "platform/ScriptedPrompter.h"

namespace {

const QStringList ПодписиАкта{"Наименование межевого знака", "X", "Y", "S, м", "Закрепление межевых  знаков"};

// Uses the library's own distance and the table's two decimals, so an expected length is rounded
// as the calculated one is.
QString Д(double x1, double y1, double x2, double y2) {
    return QString::number(Расстояние(x1, y1, x2, y2), 'f', 2);
}

TEST(ActSideLengths, EveryContourIsWalkedAndClosed) {
    // The first contour is a 3-4-5 triangle: its third row gets 5.00, the way from (4, 3) back to
    // (0, 0). The second is a rectangle of 1.5 by 2, closed in the same way by its last row.
    TextGrid grid = Сетка(ПодписиАкта, {{"1", "0", "0"}, {"2", "0", "3"}, {"3", "4", "3"}, {"", "", ""},
                                    {"5", "10", "10"}, {"6", "10", "11.5"}, {"7", "12", "11.5"}, {"8", "12", "10"}});
    ScriptedPrompter asker;
    ASSERT_TRUE(РассчитатьРасстояния(grid, asker));
    EXPECT_TRUE(asker.shown().isEmpty());
    EXPECT_EQ(Столбец(grid, 4), (QStringList{"3.00", "4.00", "5.00", "", "1.50", "2.00", "1.50", "2.00"}));

    // Coordinates written with "," give the same lengths; Да empties and recomputes.
    TextGrid comma = Сетка(ПодписиАкта, {{"1", "0", "0"}, {"2", "0", "3"}, {"3", "4", "3"}, {"", "", "", "7"},
                                     {"5", "10", "10"}, {"6", "10", "11,5"}, {"7", "12", "11,5"}, {"8", "12", "10"}});
    // The 7 in the separating row is enough for the column to count as calculated, so the question
    // comes and needs an answer ready. After Yes that 7 is gone too.
    asker.answer(Answer::Yes);
    ASSERT_TRUE(РассчитатьРасстояния(comma, asker));
    EXPECT_EQ(Столбец(comma, 4), Столбец(grid, 4));
    EXPECT_EQ(asker.texts(), QStringList{"Расстояние между соседними точками уже рассчитано. Очистить графу?"});
}

TEST(ActSideLengths, LonePointsBreaksAndAnswerNo) {
    // Points 1 and 3 stand alone between breaks. Points 5, 6 and 7 form one contour: 5 to 6 has no
    // length, 6 to 7 is 5.5 - 2 = 3.50, and 7 closes back to 5 with the same length.
    TextGrid grid = Сетка(ПодписиАкта, {{"Знаки"}, {"1", "0", "0"}, {"2", "-", "5"}, {"3", "1", "1"}, {"4", "abc", "1"},
                                    {"5", "2", "2"}, {"6", "2", "2"}, {"7", "5.5", "2"}});
    ScriptedPrompter asker;
    ASSERT_TRUE(РассчитатьРасстояния(grid, asker));
    // A lone point closes on itself; "-" and text are breaks; equal neighbours give "-".
    EXPECT_EQ(Столбец(grid, 4), (QStringList{"", "-", "", "-", "", "-", "3.50", Д(5.5, 2, 2, 2)}));

    const TextGrid before = grid;
    // The column is filled by now, so the question is asked; No makes the call return false and
    // leaves the grid as it was.
    asker.answer(Answer::No);
    EXPECT_FALSE(РассчитатьРасстояния(grid, asker));
    EXPECT_TRUE(grid == before);
}

}  // namespace
