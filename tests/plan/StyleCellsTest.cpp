/*
 * Checks how the style cells of a drawing-point table turn their text into a colour or a picture.
 * One painter is given only a row and a column and runs on the captioned grid of pointGrid(); the
 * other is also told an editor code and runs on a grid without captions. The cases write a text,
 * call a painter and read the cell's looks back, where -1 means none. The last test watches the
 * global loading flag while the grid reports its changes.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "plan/StyleCells.h"
#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

namespace {
// A drawing point table's grid: designation, name, X, Y and the four style columns.
TextGrid pointGrid() {
    TextGrid grid(3, 9);
    const char* captions[] = {"", "Обозначение земельного участка", "Обозначение характерных точек границы",
                              "X, м", "Y, м", "Тип точки", "Цвет точки", "Тип линии", "Цвет линии"};
    for (int c = 0; c < 9; ++c)
        grid.setText(0, c, QString::fromUtf8(captions[c]));
    return grid;
}
}  // namespace

TEST(StyleCells, ColourCellsGetTheirColourAndAContrastingText) {
    // Colours keep red in the lowest byte: 255 is red, and 65535 is 255 + 255 * 256, red with
    // green, so yellow. The text colour is white (16777215) on dark grounds and black (0) on light
    // ones. A number is taken as it stands, but "-5", a number beyond the range of int and
    // "фиолетовый" all end as 1, the value of "черный".
    const struct {
        const char* text;
        int back;
        int fore;
    } cases[] = {
        {"черный", 1, 16777215}, {"желтый", 65535, 0},     {"красный", 255, 16777215},
        {"голубой", 16763904, 0}, {"т.зеленый", 26112, 16777215}, {"фиолетовый", 1, 16777215},
        {"16711680", 16711680, 16777215}, {"-5", 1, 16777215}, {"99999999999", 1, 16777215},
    };
    for (int column : {6, 8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(column));
            TextGrid grid = pointGrid();
            grid.setText(1, column, QString::fromUtf8(c.text));
            grid.setPicture(1, column, 4);
            ПреобразоватьСтилиТаблицы(grid, 1, column);
            EXPECT_EQ(grid.cell(1, column).backColor, c.back);
            EXPECT_EQ(grid.cell(1, column).foreColor, c.fore);
            EXPECT_EQ(grid.cell(1, column).picture, -1);
            // The call leaves grid.row and grid.col at the painted cell, so a caller that needs
            // its old position has to keep it.
            EXPECT_EQ(grid.row, 1);
            EXPECT_EQ(grid.col, column);
        }
    }
}

TEST(StyleCells, LineTypeAndSymbolCellsGetThePictureOfTheirCode) {
    // A width such as "0,5", "нет", a bare number and the empty text must end with -1, not with
    // the 3 set beforehand.
    const struct {
        int column;
        const char* text;
        int picture;
    } cases[] = {
        {7, "сплошная", 1},       {7, "Стрелка вправо", 10},  {7, "0,5", -1}, {7, "нет", -1},
        {5, "окружн. зал. 3 мм", 12}, {5, "окруж. 2 мм с точкой", 16}, {5, "5", -1}, {5, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextGrid grid = pointGrid();
        grid.setText(2, c.column, QString::fromUtf8(c.text));
        grid.setPicture(2, c.column, 3);  // an earlier picture always goes
        ПреобразоватьСтилиТаблицы(grid, 2, c.column);
        EXPECT_EQ(grid.cell(2, c.column).picture, c.picture);
        EXPECT_EQ(grid.cell(2, c.column).backColor, -1);
    }
}

// Column 3 holds X, so even the name of a colour stays plain text there.
TEST(StyleCells, OtherColumnsOnlyLoseTheirPicture) {
    TextGrid grid = pointGrid();
    grid.setText(1, 3, "черный");
    grid.setPicture(1, 3, 2);
    ПреобразоватьСтилиТаблицы(grid, 1, 3);
    EXPECT_EQ(grid.cell(1, 3).picture, -1);
    EXPECT_EQ(grid.cell(1, 3).backColor, -1);
    EXPECT_EQ(grid.cell(1, 3).foreColor, -1);
    EXPECT_EQ(grid.text(1, 3), "черный");
}

TEST(StyleCells, CellsOutsideTheGridAndCaptionsAreLeftAlone) {
    TextGrid grid = pointGrid();
    const TextGrid before = grid;
    // Rows run from 0 to 2 and columns from 0 to 8, so row 3 and column 9 are the first ones
    // outside.
    ПреобразоватьСтилиТаблицы(grid, 3, 6);
    ПреобразоватьСтилиТаблицы(grid, 1, 9);
    ПреобразоватьСтилиТаблицы(grid, 0, 6);
    EXPECT_TRUE(grid == before);
}

TEST(StyleCells, ThePlanReaderPaintsByTheColumnsEditor) {
    const struct {
        int editor;
        const char* text;
        int picture;
        int back;
        int fore;
    } cases[] = {
        {1, "окружн. зал. 3 мм", 12, -1, -1},
        {1, "Окружн. зал. 3 мм", -1, -1, -1},  // the item's text exactly
        {1, "радиус...", -1, -1, -1},
        {2, "шир.пунктир", 6, -1, -1},
        {2, "нет", -1, -1, -1},
        {3, "черный", -1, 1, 16777215},
        {3, "желтый", -1, 65535, 0},
        {0, "черный", -1, -1, -1},
        {4, "черный", -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with editor " + std::to_string(c.editor));
        TextGrid grid(3, 4);  // any captions: the editor decides
        grid.setText(2, 3, QString::fromUtf8(c.text));
        ПокраситьЯчейкуПоРедактору(grid, 2, 3, c.editor);
        EXPECT_EQ(grid.cell(2, 3).picture, c.picture);
        EXPECT_EQ(grid.cell(2, 3).backColor, c.back);
        EXPECT_EQ(grid.cell(2, 3).foreColor, c.fore);
    }
}

TEST(StyleCells, GridEventsDuringPaintingSeeTheLoadingFlag) {
    // Starting from both values tells restoring the flag apart from merely clearing it.
    for (bool before : {false, true}) {
        SCOPED_TRACE(before);
        TextGrid grid = pointGrid();
        grid.setText(1, 6, "красный");
        std::vector<bool> seen;
        grid.setChangeHandler([&](int, int) { seen.push_back(ИдетЗагрузка); });
        ИдетЗагрузка = before;
        ПреобразоватьСтилиТаблицы(grid, 1, 6);
        // Without a single report the loop below would check nothing.
        ASSERT_FALSE(seen.empty());
        for (bool flag : seen)
            EXPECT_TRUE(flag);
        EXPECT_EQ(ИдетЗагрузка, before);  // a load in progress goes on
        // The flag is global and would stay set for later tests after the second round.
        ИдетЗагрузка = false;
    }
}
