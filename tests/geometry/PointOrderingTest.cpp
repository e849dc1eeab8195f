/*
 * Checks УпорядочитьТочки, which rewrites a table in place so that a point's row of existing
 * coordinates and its row of refined coordinates become one row. Headings split the table into
 * contours that are ordered separately, new points stay behind the point they follow, and note
 * rows keep their place. Each test builds a grid, orders it and compares the rows read back. When
 * there is nothing to order, the call returns false and leaves the grid as it was.
 */
#include <gtest/gtest.h>

#include "geometry/PointOrdering.h"

#include "GridFixtures.h"

namespace {

// Column numbers in the tests count from 1 in this list: 3 and 4 hold the existing pair, 5 and 6
// the refined pair, 7 the Mt. Column 0 holds the row number.
const QStringList ПодписиУточнения{"Обозначение", "Уточ.", "X сущ, м", "Y сущ, м", "X уточ, м", "Y уточ, м", "Mt", "Закрепление"};

// A row with only the existing pair; one value serves as both X and Y to keep the tables short.
QStringList С(const QString& d, const QString& v, const QString& acc = {}) {
    return {d, "", v, v, "", "", acc, ""};
}
// A row with only the refined pair, with an Mt of 0.1 unless the test gives another.
QStringList У(const QString& d, const QString& v, const QString& acc = "0.1") {
    return {d, "", "", "", v, v, acc, ""};
}
// A contour heading: text in the first column and nothing else.
QStringList Заголовок(const QString& d) {
    return {d, "", "", "", "", "", "", ""};
}

// The merged rows keep the refined point's Mt, whichever block stands first.
const QList<QStringList> Упорядочено{
    {"1", "1", "10", "10", "10.5", "10.5", "0.1", ""},
    {"н1", "н1", "-", "-", "15", "15", "0.1", ""},
    {"2", "2", "20", "20", "20.5", "20.5", "0.1", ""},
    {"н2", "н2", "-", "-", "25", "25", "0.1", ""},
    {"3", "3", "30", "30", "30.5", "30.5", "0.1", ""},
};

TEST(PointOrdering, ExistingAndRefinedBlocksMergeInEitherOrder) {
    // 20,5 and 30.50 are entered in other spellings on purpose; the merged rows write them as 20.5
    // and 30.5.
    TextGrid grid = Сетка(ПодписиУточнения, {С("1", "10"), С("2", "20"), С("3", "30"), У("1", "10.5"), У("н1", "15"), У("2", "20,5"),
                                    У("н2", "25"), У("3", "30.50")});
    ASSERT_TRUE(УпорядочитьТочки(grid));
    EXPECT_EQ(Строки(grid), Упорядочено);
    // The row numbers in column 0 are renewed, so the fifth and last row shows 5 although its data
    // came from rows 3 and 8.
    EXPECT_EQ(grid.text(5, 0), "5");

    // With the refined block first, the new points н1 and н2 must still land behind points 1 and
    // 2.
    TextGrid reversed = Сетка(ПодписиУточнения, {У("1", "10.5"), У("н1", "15"), У("2", "20.5"), У("н2", "25"),
                                        У("3", "30.5"), С("1", "10"), С("2", "20"), С("3", "30")});
    ASSERT_TRUE(УпорядочитьТочки(reversed));
    EXPECT_EQ(Строки(reversed), Упорядочено);
}

TEST(PointOrdering, ContoursUnderTheirHeadings) {
    // The second contour lists its refined row before the existing ones, and point 6 has no
    // refined row at all.
    TextGrid grid = Сетка(ПодписиУточнения, {Заголовок(":ЗУ1(1)"), С("1", "1"), У("1", "2"), Заголовок(":ЗУ1(2)"), У("5", "6"),
                                    С("5", "5"), С("6", "7")});
    ASSERT_TRUE(УпорядочитьТочки(grid));
    EXPECT_EQ(Столбец(grid, 1), (QStringList{":ЗУ1(1)", "1", ":ЗУ1(2)", "5", "6"}));
    EXPECT_EQ(Строки(grid)[3], (QStringList{"5", "5", "5", "5", "6", "6", "0.1", ""}));
    // The missing refined pair is written as dashes and the empty Mt as 0.
    EXPECT_EQ(Строки(grid)[4], (QStringList{"6", "6", "7", "7", "-", "-", "0", ""}));
    EXPECT_EQ(Строки(grid)[0], Заголовок(":ЗУ1(1)"));
}

TEST(PointOrdering, NoRowIsLost) {
    // Two heading rows one above the other, then a contour whose rows already hold both pairs,
    // then a second contour to order.
    TextGrid grid = Сетка(ПодписиУточнения, {Заголовок(":ЗУ1"), Заголовок("(1)"), {"1", "1", "1", "1", "2", "2", "0.1", ""},
                                    {"2", "2", "3", "3", "-", "-", "0.1", ""}, Заголовок("(2)"), С("7", "7"), У("7", "8")});
    // Only the last contour has rows to merge; the headings and the two finished rows must come
    // through beside it.
    ASSERT_TRUE(УпорядочитьТочки(grid));
    EXPECT_EQ(Столбец(grid, 1), (QStringList{":ЗУ1", "(1)", "1", "2", "(2)", "7"}));
    EXPECT_EQ(Строки(grid)[5], (QStringList{"7", "7", "7", "7", "8", "8", "0.1", ""}));
}

TEST(PointOrdering, TablesWithNothingToOrderStayUntouched) {
    // Both rows already hold both pairs. The 1.50 shows that the grid is not rewritten: a written
    // value would come out as 1.5.
    TextGrid ordered = Сетка(ПодписиУточнения, {{"1", "1", "1.50", "1", "2", "2", "", ""}, {"2", "2", "3", "3", "-", "-", "", ""}});
    const TextGrid before = ordered;
    // Starts at the opposite value, so the check below proves that the call sets it.
    ИтогУпорядочения итог = ИтогУпорядочения::Упорядочено;
    EXPECT_FALSE(УпорядочитьТочки(ordered, &итог));
    EXPECT_TRUE(ordered == before);
    EXPECT_EQ(итог, ИтогУпорядочения::НечегоУпорядочить);
    TextGrid blank = Сетка(ПодписиУточнения, {Заголовок("")});
    EXPECT_FALSE(УпорядочитьТочки(blank));
}

TEST(PointOrdering, NoteRowsKeepTheirPlaceAndRowsMergeAcrossThem) {
    // A note row has text in the last column only: no designation and no coordinates.
    const QStringList note{"", "", "", "", "", "", "", "знак утрачен"};
    // The rows in these cases have an empty Mt, which merging writes as 0.
    const QStringList merged{"1", "1", "10", "10", "10.5", "10.5", "0", ""};
    struct Case {
        const char* name;
        QList<QStringList> rows;
        QList<QStringList> expected;
    };
    // In the third case the wholly empty row disappears while the note stays. The rows of point 1
    // merge across the note, and the merged row takes the place of the first of them, above it.
    const QList<Case> cases{
        {"between the two rows of one point", {С("1", "10"), note, У("1", "10.5", "")}, {merged, note}},
        {"above the table", {note, С("1", "10"), У("1", "10.5", "")}, {note, merged}},
        {"inside a contour under its heading",
         {Заголовок(":ЗУ1(1)"), С("1", "10"), note, У("1", "10.5", ""), {"", "", "", "", "", "", "", ""},
          Заголовок(":ЗУ1(2)"), С("5", "5"), У("5", "6", "")},
         {Заголовок(":ЗУ1(1)"), merged, note, Заголовок(":ЗУ1(2)"), {"5", "5", "5", "5", "6", "6", "0", ""}}},
        {"between a point and its new points",
         {С("1", "10"), У("1", "10.5", ""), note, У("н1", "15")},
         {merged, note, {"н1", "н1", "-", "-", "15", "15", "0.1", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid grid = Сетка(ПодписиУточнения, {});
        for (const QStringList& row : c.rows) {
            // The grid starts with its caption row alone and grows by one row at a time, so the
            // new row is the last one, rows() - 1.
            grid.setRows(grid.rows() + 1);
            for (int col = 0; col < row.size(); ++col)
                grid.setText(grid.rows() - 1, col + 1, row[col]);
        }
        ASSERT_TRUE(УпорядочитьТочки(grid));
        EXPECT_EQ(Строки(grid), c.expected);
    }
}

TEST(PointOrdering, NewPointLetterInColumnTwoCountsInBothAlphabets) {
    // The first mark is Cyrillic, the other two are Latin letters; all must be recognised as new
    // points.
    for (const QString& mark : {QString("н4"), QString("H4"), QString("h4")}) {
        // The refined rows have their designation only in column 2. The second of them, 1, must
        // still find the existing point 1 named in column 1.
        TextGrid grid = Сетка(ПодписиУточнения, {С("1", "1"), {"", mark, "", "", "5", "5", "", ""}, {"", "1", "", "", "2", "2", "", ""}});
        ASSERT_TRUE(УпорядочитьТочки(grid)) << mark.toStdString();
        // The new point gets no key: it is copied, not merged with anything.
        EXPECT_EQ(Столбец(grid, 2), (QStringList{"1", mark})) << mark.toStdString();
        EXPECT_EQ(Строки(grid)[0], (QStringList{"1", "1", "1", "1", "2", "2", "0", ""}));
    }
}

TEST(PointOrdering, DuplicatesCompareFullValues) {
    // A second refined row of merged point 1: dropped when it repeats the refined pair, kept when
    // its refined pair differs in the decimals.
    TextGrid grid = Сетка(ПодписиУточнения, {С("1", "10"), У("1", "10.25"), У("1", "10.25")});
    ASSERT_TRUE(УпорядочитьТочки(grid));
    // All three rows describe one point, and the repeated refined row adds nothing, so one row
    // remains.
    EXPECT_EQ(Строки(grid).size(), 1);
    // 10.25 and 10.75 share the whole part 10; a comparison of whole numbers would drop the third
    // row.
    TextGrid kept = Сетка(ПодписиУточнения, {С("1", "10"), У("1", "10.25"), У("1", "10.75")});
    ASSERT_TRUE(УпорядочитьТочки(kept));
    EXPECT_EQ(Строки(kept).size(), 2);
}

TEST(PointOrdering, ColumnNineRidesAlongWhenTheGridHasIt) {
    // The ninth column is optional: the other tests use grids without it, so it is added to a copy
    // of the captions.
    QStringList captions = ПодписиУточнения;
    captions << "Вид";
    TextGrid grid = Сетка(captions, {{"1", "", "1", "1", "", "", "", "", "колышек"}, {"1", "", "", "", "2", "2", "", "", ""}});
    ASSERT_TRUE(УпорядочитьТочки(grid));
    // The value stood only in the existing row; the empty cell of the refined row must not erase
    // it.
    EXPECT_EQ(grid.text(1, 9), "колышек");
}

// A merged row takes each column from the row of the point it describes: Mt and the fixing
// from the refined row, column 9 from the existing row where it holds the existing accuracy and
// from the refined row where it holds the kind of fixing; where only one row holds a value,
// that value. Both blocks in either order.
TEST(PointOrdering, MergedRowsTakeEachColumnFromItsOwnPoint) {
    QStringList captions = ПодписиУточнения;
    captions << "Девятая";
    struct Case {
        const char* name;
        Графа9 ninth;
        QStringList existing;
        QStringList refined;
        QStringList merged;
    };
    // The two rows mostly differ in columns 7 to 9, so the merged row shows its source. In the
    // first case 0.1 and штырь come from the refined row and 0.3 from the existing one; in the
    // second, column 9 holds 2 from the refined row.
    const QList<Case> cases{
        {"existing accuracy in column 9", Графа9::ТочностьСуществующей,
         {"1", "", "1", "1", "", "", "0.5", "", "0.3"},
         {"1", "", "", "", "2", "2", "0.1", "штырь", "0.7"},
         {"1", "1", "1", "1", "2", "2", "0.1", "штырь", "0.3"}},
        {"the kind of fixing in column 9", Графа9::Закрепления,
         {"1", "", "1", "1", "", "", "0.5", "колышек", "1"},
         {"1", "", "", "", "2", "2", "0.1", "штырь", "2"},
         {"1", "1", "1", "1", "2", "2", "0.1", "штырь", "2"}},
        {"only the existing row holds them", Графа9::ТочностьСуществующей,
         {"1", "", "1", "1", "", "", "0.5", "колышек", "0.3"},
         {"1", "", "", "", "2", "2", "", "", ""},
         {"1", "1", "1", "1", "2", "2", "0.5", "колышек", "0.3"}},
        {"only the refined row holds column 9", Графа9::ТочностьСуществующей,
         {"1", "", "1", "1", "", "", "", "", ""},
         {"1", "", "", "", "2", "2", "0.1", "штырь", "0.3"},
         {"1", "1", "1", "1", "2", "2", "0.1", "штырь", "0.3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source of a value must depend on which pair a row holds, not on which row stands
        // first.
        for (bool existingFirst : {true, false}) {
            SCOPED_TRACE(existingFirst ? "existing first" : "refined first");
            TextGrid grid = existingFirst ? Сетка(captions, {c.existing, c.refined}) : Сетка(captions, {c.refined, c.existing});
            // The outcome is not asked for, so null is passed; the last argument tells what column
            // 9 means in this table.
            ASSERT_TRUE(УпорядочитьТочки(grid, nullptr, c.ninth));
            EXPECT_EQ(Строки(grid), QList<QStringList>{c.merged});
        }
    }
}

}  // namespace
