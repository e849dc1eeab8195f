// The neighbours of an imported parcel: boundary rows merged into the neighbour table, and
// the fragments of the specified parcels' table.

#include <gtest/gtest.h>

#include <QStringList>

#include "extractimport/generations/ParcelNeighbours.h"
#include "plan/TextGrid.h"
#include "support/QtPrinters.h"

namespace {

namespace parcel_neighbours_test {

// A grid of the given data rows (cells from column 1 on) and `cols` columns besides column 0.
TextGrid сетка(const QList<QStringList>& rows, int cols) {
    // The grid has at least two rows even for an empty list, so there is always one blank data row
    // under row 0. Row 0 and column 0 stay unset: one data row and 7 columns give a grid of 2 by
    // 8, with the first cell at (1, 1).
    TextGrid grid(std::max<int>(2, static_cast<int>(rows.size()) + 1), cols + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setText(r + 1, c + 1, rows[r][c]);
    return grid;
}

// Every row from 1 down is returned, blank ones included, so a comparison with the expected list
// also checks the number of rows. Columns past `cols` are left out and go unchecked.
QList<QStringList> данные(const TextGrid& grid, int cols) {
    QList<QStringList> rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= cols; ++c)
            cells << grid.text(r, c);
        rows << cells;
    }
    return rows;
}

}  // namespace parcel_neighbours_test

TEST(ParcelNeighbours, BoundaryPartsMergeIntoNeighbourRows) {
    using namespace parcel_neighbours_test;
    struct Case {
        const char* name;
        QList<QStringList> границы;  // from, to, -, -, numbers
        QList<QStringList> до;
        QList<QStringList> после;    // designations, numbers
    };
    // In the second case the boundary cell lists two numbers. The existing row holds the first, so
    // it gains "н3-н4"; the second has no row, and the new row takes the whole cell, not the
    // missing number alone. That is why in the third case a later part with only 50:01:01:12
    // extends both rows.
    const Case cases[] = {
        {"two parts of one neighbour use the blank row",
         {{"н1", "н2", "", "", "50:01:01:12"}, {"н2", "н3", "", "", "50:01:01:12"}},
         {{"", ""}},
         {{"н1-н2,н2-н3", "50:01:01:12"}}},
        {"a second number gets a row of the whole cell",
         {{"н3", "н4", "", "", "50:01:01:12, 50:01:01:13"}},
         {{"н1-н2", "50:01:01:12"}},
         {{"н1-н2,н3-н4", "50:01:01:12"}, {"н3-н4", "50:01:01:12, 50:01:01:13"}}},
        {"a later part matches both rows",
         {{"н3", "н4", "", "", "50:01:01:12, 50:01:01:13"}, {"н5", "н6", "", "", "50:01:01:12"}},
         {{"н1-н2", "50:01:01:12"}},
         {{"н1-н2,н3-н4,н5-н6", "50:01:01:12"}, {"н3-н4,н5-н6", "50:01:01:12, 50:01:01:13"}}},
        {"an empty from point extends nothing and names a new row by its to point",
         {{"", "н2", "", "", "50:01:01:12"}, {"", "н9", "", "", "50:01:01:99"}},
         {{"н1-н5", "50:01:01:12"}},
         {{"н1-н5", "50:01:01:12"}, {"-н9", "50:01:01:99"}}},
        {"a designation is present only as a whole item",
         {{"н1", "н2", "", "", "50:01:01:12"}},
         {{"н1-н23", "50:01:01:12"}},
         {{"н1-н23,н1-н2", "50:01:01:12"}}},
        {"numbers compare trimmed",
         {{"н1", "н2", "", "", " 50:01:01:12"}},
         {{"н7-н8", "50:01:01:12 "}},
         {{"н7-н8,н1-н2", "50:01:01:12 "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextGrid границы = сетка(c.границы, 7);
        TextGrid смежные = сетка(c.до, 4);
        ПарыСмежных(&границы, &смежные);
        EXPECT_EQ(данные(смежные, 2), c.после);
    }
    // Null tables must be accepted: the call passes by returning, as there is nothing to compare.
    ПарыСмежных(nullptr, nullptr);
}

TEST(ParcelNeighbours, FragmentsOfTheSpecifiedParcels) {
    using namespace parcel_neighbours_test;
    // Column 4 of the first row starts with old text that the full comparison below requires to be
    // replaced. Rows shorter than four cells leave the rest unset, and the fourth row has neither
    // designation nor number.
    TextGrid смежные = сетка({{"н1-н2", "50:01:01:12", "", "старый"}, {"", "50:01:01:13"}, {"н3-н4", ""}, {"", ""},
                              {"н5&н6", "<1>"}},
                             4);
    СмежныеXML(&смежные);
    EXPECT_EQ(смежные.text(1, 4), "<ParcelNeighbours><Definition>н1-н2</Definition><ParcelNeighbour><Cadastral_Number>"
                                  "50:01:01:12</Cadastral_Number></ParcelNeighbour></ParcelNeighbours>");
    // Without a designation the Definition element is left out altogether, not written empty.
    EXPECT_EQ(смежные.text(2, 4), "<ParcelNeighbours><ParcelNeighbour><Cadastral_Number>50:01:01:13</Cadastral_Number>"
                                  "</ParcelNeighbour></ParcelNeighbours>");
    EXPECT_EQ(смежные.text(3, 4), "<ParcelNeighbours><Definition>н3-н4</Definition></ParcelNeighbours>")
        << "a row without a number gets a closed element";
    EXPECT_EQ(смежные.text(4, 4), "");
    // Designation and number are both escaped, so "н5&н6" and "<1>" stay text inside the stored
    // fragment.
    EXPECT_EQ(смежные.text(5, 4), "<ParcelNeighbours><Definition>н5&amp;н6</Definition><ParcelNeighbour>"
                                  "<Cadastral_Number>&lt;1&gt;</Cadastral_Number></ParcelNeighbour></ParcelNeighbours>");
}

}  // namespace
