/*
 * Runs the contour sort on whole grids and reads the cells back, from the confirming question to
 * the renumbered rows. The sorting tests fill a grid, pass it with a key naming the kind of table,
 * and compare columns or full rows afterwards. The scripted prompter answers for the user and
 * records what was shown, so a test can also tell which refusals came with a message. The grid is
 * changed in place, so the refusal test compares it with a copy taken before.
 */
#include <gtest/gtest.h>

#include "geometry/ContourSort.h"

#include "GridFixtures.h"
#include "plan/DrawingStyles.h"
#include "plan/StyleCells.h"
#include "platform/ScriptedPrompter.h"

namespace {

// Captions start at column 1, since column 0 holds the row number; Mt is therefore column 4.
const QStringList Плоская{"Обозначение", "X, м", "Y, м", "Mt", "Тип точки", "Тип линии"};
const QStringList Чертеж{"Обозначение земельного участка", "Обозначение характерных точек границы", "X, м", "Y, м",
                         "Тип точки", "Цвет точки", "Тип линии", "Цвет линии", "Курсив", "Подчеркивание", "Примечание"};

// Passes БезКраски, so the test of style cells calls SortContours directly to have them painted.
bool Сортировать(TextGrid& grid, const QString& key, ScriptedPrompter& asker, int version = 8) {
    return SortContours(grid, key, version, asker, БезКраски);
}

TEST(ContourSort, MarkerRowsComeBackWithTheirContoursInOrder) {
    TextGrid grid = Сетка(Плоская, {{":ЗУ2"}, {"1", "12.50", "1", "0.10"}, {"2", "13", "1"}, {"3", "13", "2"}, {"1", "12.50", "1", "0.10"},
                                    {}, {}, {":ЗУ1"}, {"4", "0", "0"}, {"5", "0", "1"}, {"6", "1", "1"}, {"4", "0", "0"}});
    ScriptedPrompter asker;
    ASSERT_TRUE(Сортировать(grid, "ОУТочкиЗемУч", asker));
    EXPECT_EQ(asker.texts(), QStringList{"Сортировать контуры по обозначению?"});
    // The two blank rows between the contours are gone: 12 rows went in and 10 come out.
    EXPECT_EQ(Столбец(grid, 1), (QStringList{":ЗУ1", "4", "5", "6", "4", ":ЗУ2", "1", "2", "3", "1"}));
    // Contour :ЗУ1 fills rows 1 to 5 and the :ЗУ2 marker is row 6, so row 7 is the first point of
    // :ЗУ2.
    EXPECT_EQ(grid.text(7, 2), "12.50");
    EXPECT_EQ(grid.text(7, 4), "0.10");
    EXPECT_EQ(grid.text(10, 0), "10");
}

TEST(ContourSort, JoinedMarkerRowsStayTogether) {
    TextGrid grid = Сетка(Плоская, {{":ЗУ1"}, {"(2)"}, {"1", "5", "5"}, {"2", "5", "6"}, {"1", "5", "5"}, {"(1)"}, {"3", "0", "0"},
                                    {"4", "0", "1"}, {"3", "0", "0"}});
    ScriptedPrompter asker;
    ASSERT_TRUE(Сортировать(grid, "ОУТочкиЗемУч", asker));
    // The adjacent marker rows `:ЗУ1` and `(2)` head the same contour, so both move down with
    // points 1, 2, 1, behind contour `(1)`.
    EXPECT_EQ(Столбец(grid, 1), (QStringList{"(1)", "3", "4", "3", ":ЗУ1", "(2)", "1", "2", "1"}));
}

TEST(ContourSort, DrawingTableContoursSeparatedAndTypedNegativeKeysKept) {
    TextGrid grid = Сетка(Чертеж, {{":ЗУ2", "1", "0", "0", "", "", "", "", "+", " "}, {":ЗУ2", "2", "0", "1"}, {"", "3", "1", "1"},
                                   {":ЗУ1", "н4", "5", "5"}, {":ЗУ1", "н5", "5", "6"}, {"-5", "7", "9", "9"}});
    ScriptedPrompter asker;
    ASSERT_TRUE(Сортировать(grid, "ЧУТочки", asker));
    // A row with an empty key belongs to the contour above it, so point 3 moves with :ЗУ2 and its
    // key cell stays empty. The empty entries at rows 3 and 7 are separator rows put between
    // contours.
    EXPECT_EQ(Столбец(grid, 1), (QStringList{":ЗУ1", ":ЗУ1", "", ":ЗУ2", ":ЗУ2", "", "", "-5"}));
    EXPECT_EQ(Столбец(grid, 2), (QStringList{"н4", "н5", "", "1", "2", "3", "", "7"}));
    EXPECT_EQ(grid.text(4, 9), "+");
    // The single space typed in this cell comes back as empty text.
    EXPECT_EQ(grid.text(4, 10), "");
}

// The look of a style cell comes from its text: after the sort the pictures and colours stand
// on the rows the texts moved to; other cells and the separator row between the contours have
// none.
TEST(ContourSort, StyleCellsKeepTheLookTheirTextsNameOnTheRowsTheyMovedTo) {
    TextGrid grid = Сетка(Чертеж, {{":ЗУ2", "1", "0", "0", "окружн.", "", "сплошная", "КРАСНЫЙ"},
                                   {":ЗУ2", "2", "0", "1", "точка", "ЗЕЛЕНЫЙ"},
                                   {":ЗУ1", "3", "5", "5", "", "", "пунктирная"}});
    for (int r = 1; r < grid.rows(); ++r) {
        // Painted before the sort, so that the rows carry looks which would be wrong if they
        // stayed at their old row numbers.
        ПреобразоватьСтилиТаблицы(grid, r, 5);
        // Old looks of cells that are no style cells do not come along.
        grid.setBackColor(r, 2, 0x00FF00);
        grid.setPicture(r, 11, 3);
    }
    ScriptedPrompter asker;
    ASSERT_TRUE(SortContours(grid, "ЧУТочки", 8, asker));
    ASSERT_EQ(Столбец(grid, 2), (QStringList{"3", "", "1", "2"}));
    struct Look {
        int row, col, back, picture;
    };
    // Colours keep red in the low byte: КРАСНЫЙ is 255 and ЗЕЛЕНЫЙ is 65280 (255 * 256). The empty
    // line colour beside пунктирная gives 1, not the -1 of an unpainted cell.
    for (const Look& look : {Look{1, 5, -1, -1}, Look{1, 7, -1, КодСтиля(u"пунктирная", true)}, Look{1, 8, 1, -1},
                             Look{3, 5, -1, КодСтиля(u"окружн.", false)}, Look{3, 7, -1, КодСтиля(u"сплошная", true)},
                             Look{3, 8, 255, -1}, Look{4, 5, -1, КодСтиля(u"точка", false)}, Look{4, 6, 65280, -1}}) {
        EXPECT_EQ(grid.cell(look.row, look.col).backColor, look.back) << look.row << ", " << look.col;
        EXPECT_EQ(grid.cell(look.row, look.col).picture, look.picture) << look.row << ", " << look.col;
    }
    // If this style code were -1, the picture check above would pass on a cell with no picture.
    EXPECT_NE(КодСтиля(u"окружн.", false), -1);
    EXPECT_EQ(grid.cell(2, 0), (TextGrid::Cell{"2", -1, -1, -1}));
    for (int c = 1; c < grid.cols(); ++c)
        EXPECT_EQ(grid.cell(2, c), TextGrid::Cell()) << c;
    // Row 2 is the separator, checked above, and columns 5 to 8 are left out because they hold the
    // style cells.
    for (const int r : {1, 3, 4})
        for (const int c : {0, 1, 2, 3, 4, 9, 10, 11}) {
            EXPECT_EQ(grid.cell(r, c).backColor, -1) << r << ", " << c;
            EXPECT_EQ(grid.cell(r, c).picture, -1) << r << ", " << c;
        }
}

TEST(ContourSort, RefinedTableKeepsEveryColumn) {
    const QStringList captions{"Обозначение", "Уточ.", "X сущ, м", "Y сущ, м", "X уточ, м", "Y уточ, м", "Mt", "Закрепление", "Вид"};
    TextGrid grid = Сетка(captions, {{":ЗУ2"}, {"1", "1", "1.00", "2.00", "1.10", "2.10", "0.1", "колышек", "а"},
                                     {":ЗУ1"}, {"2", "н2", "-", "-", "3.10", "4.10", "0.2", "труба", "б"}});
    ScriptedPrompter asker;
    ASSERT_TRUE(Сортировать(grid, "УУТочки", asker));
    EXPECT_EQ(Строки(grid), (QList<QStringList>{{":ЗУ1", "", "", "", "", "", "", "", ""},
                                                 {"2", "н2", "-", "-", "3.10", "4.10", "0.2", "труба", "б"},
                                                 {":ЗУ2", "", "", "", "", "", "", "", ""},
                                                 {"1", "1", "1.00", "2.00", "1.10", "2.10", "0.1", "колышек", "а"}}));
    // Generation 4 leaves columns 6 and 9 out of its plan; they ride along all the same.
    TextGrid g4 = Сетка(captions, {{":ЗУ2"}, {"1", "1", "1.00", "2.00", "1.10", "2.10", "0.1", "колышек", "а"},
                                   {":ЗУ1"}, {"2", "н2", "-", "-", "3.10", "4.10", "0.2", "труба", "б"}});
    ASSERT_TRUE(Сортировать(g4, "УУТочки", asker, 4));
    // Index 1 is the second row below the captions; its 4.10 and б stand in columns 6 and 9.
    EXPECT_EQ(Строки(g4)[1], (QStringList{"2", "н2", "-", "-", "3.10", "4.10", "0.2", "труба", "б"}));
}

TEST(ContourSort, RefusalsLeaveTheTable) {
    ScriptedPrompter asker;
    TextGrid markers = Сетка(Плоская, {{":ЗУ2"}, {":ЗУ1"}});
    const TextGrid markersBefore = markers;
    EXPECT_FALSE(Сортировать(markers, "ОУТочкиЗемУч", asker));
    EXPECT_TRUE(markers == markersBefore);

    TextGrid grid = Сетка(Плоская, {{":ЗУ2"}, {"1", "1", "1"}, {":ЗУ1"}, {"2", "2", "2"}});
    const TextGrid before = grid;
    // Used up by the confirming question of the next call.
    asker.answer(Answer::No);
    EXPECT_FALSE(Сортировать(grid, "ОУТочкиЗемУч", asker));
    // This key, and the grid with no designations below, are refused with nothing shown, so they
    // add nothing to the count at the end.
    EXPECT_FALSE(Сортировать(grid, "АСТочки", asker));
    TextGrid noColumn1 = Сетка(Плоская, {{"", "1", "1"}});
    EXPECT_FALSE(Сортировать(noColumn1, "ОУТочкиЗемУч", asker));
    EXPECT_TRUE(grid == before);
    EXPECT_EQ(asker.shown().size(), 2);  // the marker-only table and the No
}

TEST(ContourSort, SelectionOfColumnOne) {
    TextGrid grid = Сетка(Плоская, {{"1"}, {"2"}});
    grid.row = 1;
    grid.col = 1;
    grid.rowSel = 2;
    grid.colSel = 1;
    EXPECT_TRUE(ВыделенСтолбецОбозначений(grid));
    // One cell of column 1 is not enough: the selection has to span more than one row.
    grid.rowSel = 1;
    EXPECT_FALSE(ВыделенСтолбецОбозначений(grid));
}

}  // namespace
