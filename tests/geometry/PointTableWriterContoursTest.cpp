// The point table writer fed one contour at a time gives exactly the rows of the whole-array
// call: the cases cover what carries from one contour to the next.
#include <gtest/gtest.h>

#include "PointFixtures.h"
#include "geometry/PointTableWriter.h"
#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

namespace {

// Every cell text of the grid, row by row, cells joined with "|".
QStringList cellsOf(const TextGrid& grid) {
    QStringList rows;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.text(r, c);
        rows << cells.join('|');
    }
    return rows;
}

// A ring of three points and its closing point, or an open line of three.
МассивТочек ring(double x0, const QString& key, bool closed = true) {
    МассивТочек points{Т(x0, 0, "a", key), Т(x0 + 1, 0, "b", key), Т(x0 + 1, 1, "c", key)};
    if (closed)
        points.push_back(Т(x0, 0, "a", key));
    return points;
}

// A grid of captions and one empty row, or of eight filled rows standing on row 3.
TextGrid startGrid(bool filled) {
    TextGrid grid(filled ? 9 : 2, 6);
    for (int c = 1; c < 6; ++c)
        grid.setText(0, c, QString("c%1").arg(c));
    if (filled) {
        for (int r = 1; r < 9; ++r)
            for (int c = 1; c < 6; ++c)
                grid.setText(r, c, QString("r%1c%2").arg(r).arg(c));
        grid.row = 3;
    }
    return grid;
}

struct Contours {
    const char* name;
    std::vector<МассивТочек> contours;  // an empty one stands where the starts hold an empty contour
};

}  // namespace

TEST(PointTableWriterContours, ContourByContourGivesTheRowsOfTheWholeArray) {
    МассивТочек open = ring(30, "", false);
    open[0].НеНормализовать = true;
    МассивТочек openKeyed = ring(40, "L3", false);
    openKeyed[0].НеНормализовать = true;
    const std::vector<Contours> sets = {
        {"one closed contour", {ring(0, "")}},
        {"several contours without keys", {ring(0, ""), ring(10, ""), ring(20, "")}},
        {"an open contour among closed ones", {ring(0, ""), open, ring(20, "")}},
        {"unclosed contours get their closing row", {ring(0, "", false), ring(10, "", false)}},
        {"marker rows from && keys", {ring(0, ":ЗУ1&&(1)"), ring(10, ":ЗУ1&&(2)"), ring(20, ":ЗУ2")}},
        {"one key over two contours", {ring(0, "K"), ring(10, "K"), openKeyed}},
        {"a split-off contour |||", {ring(0, ":ЗУ1&&(1)"), ring(10, ":ЗУ1&&(1)|||1"), ring(20, ":ЗУ1&&(2)")}},
        {"an empty contour first", {{}, ring(0, "A"), ring(10, "B")}},
        {"an empty contour between", {ring(0, "A"), {}, {}, ring(10, "A")}},
        {"an empty contour last", {ring(0, ""), ring(10, ""), {}}},
        {"single points", {{Т(1, 1, "1")}, {Т(2, 2, "2", "K")}, {Т(3, 3, "3", "K")}}},
    };
    int nonTrivial = 0;
    for (const Contours& set : sets) {
        МассивТочек points;
        МассивНачал starts;
        for (const МассивТочек& contour : set.contours) {
            starts.push_back(static_cast<int>(points.size()));
            points.insert(points.end(), contour.begin(), contour.end());
        }
        for (const bool emptyRow : {false, true})
            for (const bool fromCurrent : {false, true})
                for (const int contourColumn : {0, 5})
                    for (const bool filled : {false, true}) {
                        SCOPED_TRACE(std::string(set.name) + (emptyRow ? ", empty row" : "") +
                                     (fromCurrent ? ", from the current row" : "") +
                                     (contourColumn ? ", contour column" : "") + (filled ? ", filled table" : ""));
                        ГрафыЗаписиТочек columns;
                        columns.ПустаяСтрока = emptyRow;
                        columns.СТекущейСтроки = fromCurrent;
                        columns.Контур = contourColumn;
                        TextGrid whole = startGrid(filled);
                        ТочкиВТаблицу(whole, points, starts, columns);
                        TextGrid fed = startGrid(filled);
                        fed.setRedraw(true);
                        {
                            ЗаписьТочекВТаблицу writer(fed, columns);
                            EXPECT_FALSE(fed.redraw());
                            for (const МассивТочек& contour : set.contours)
                                writer.Контур(contour);
                        }
                        EXPECT_TRUE(fed.redraw());
                        EXPECT_EQ(cellsOf(fed), cellsOf(whole));
                        EXPECT_EQ(fed.rows(), whole.rows());
                        nonTrivial += cellsOf(whole) != cellsOf(startGrid(filled));
                    }
    }
    // Every case wrote something.
    EXPECT_EQ(nonTrivial, static_cast<int>(sets.size()) * 16);
}

// The rows themselves for the cases where contours meet: separator rows, marker rows and a
// leading empty contour, contour by contour.
TEST(PointTableWriterContours, SeparatorAndMarkerRowsBetweenContours) {
    struct Case {
        const char* name;
        std::vector<МассивТочек> contours;
        QStringList rows;  // columns 1..3 of rows 1.., trailing empty cells dropped
    };
    const std::vector<Case> cases = {
        {"two contours", {ring(0, ""), ring(10, "")}, {"a|0|0", "b|1|0", "c|1|1", "a|0|0", "", "a|10|0", "b|11|0",
                                                       "c|11|1", "a|10|0"}},
        {"an empty contour first leaves the first row empty",
         {{}, {Т(1, 1, "1")}},
         {"", "1|1|1"}},
        {"marker rows", {{Т(1, 1, "1", "A&&B")}, {Т(2, 2, "2", "C")}}, {"A", "B", "1|1|1", "C", "2|2|2"}},
        {"a split-off contour", {{Т(1, 1, "1", "A")}, {Т(2, 2, "2", "A|||1")}}, {"A", "1|1|1", "", "2|2|2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid grid = startGrid(false);
        ГрафыЗаписиТочек columns;
        columns.ПустаяСтрока = true;
        {
            ЗаписьТочекВТаблицу writer(grid, columns);
            for (const МассивТочек& contour : c.contours)
                writer.Контур(contour);
        }
        QStringList rows;
        for (int r = 1; r < grid.rows(); ++r) {
            QStringList cells{grid.text(r, 1), grid.text(r, 2), grid.text(r, 3)};
            while (!cells.isEmpty() && cells.back().isEmpty())
                cells.removeLast();
            rows << cells.join('|');
        }
        EXPECT_EQ(rows, c.rows);
    }
}
