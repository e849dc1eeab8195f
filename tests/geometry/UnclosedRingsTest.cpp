#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "geometry/UnclosedRings.h"

#include "GridFixtures.h"
#include "support/QtPrinters.h"

namespace {

const QStringList ПодписиНезамкнутых{"Обозначение", "X, м", "Y, м", "Mt, м"};
QStringList угол(const char* name, int x, int y) { return {name, QString::number(x), QString::number(y), "0.1"}; }
const QStringList пустая{"", "", "", ""};

}  // namespace

// A contour typed without its closing row whose first point comes back after an empty row, inside a
// ring the rows after it close: a pentagon н1-н2-н3-н4-н5 of 500 m² with an empty row after н3, and
// the rectangle н4-н6-н7-н5 of 400 m² beside it typed straight after from н4 (the table also reads
// as three contours of 700 m²). Named, with the row of its first point and the empty row. A ring
// typed without its closing row
// and the next starting at its first point (closed or not) is none: taking the empty row out would
// leave that next one short of its first point; nor are rings that close.
TEST(UnclosedRings, AContourWhoseFirstPointComesBackInsideALaterRingIsNamed) {
    struct Case {
        const char* name;
        std::vector<QStringList> rows;
        std::vector<std::tuple<int, int, int, int>> named;  // first, last, the first point again, the empty row
    };
    const Case cases[] = {
        {"the pentagon with an empty row, the rectangle straight after",
         {угол("н1", 0, 0), угол("н2", 0, 20), угол("н3", 10, 30), пустая, угол("н4", 20, 20), угол("н5", 20, 0), угол("н1", 0, 0),
          угол("н4", 20, 20), угол("н6", 40, 20), угол("н7", 40, 0), угол("н5", 20, 0), угол("н4", 20, 20)},
         {{1, 3, 7, 4}}},
        {"a ring without its closing row, the next starting at its first point",
         {угол("н1", 0, 0), угол("н2", 0, 20), угол("н3", 20, 20), пустая, угол("н1", 0, 0), угол("н4", -20, 0), угол("н5", -20, -20),
          угол("н1", 0, 0)},
         {}},
        {"a ring without its closing row, then its first point and two more",
         {угол("н1", 0, 0), угол("н2", 0, 20), угол("н3", 20, 20), угол("н4", 20, 0), пустая, угол("н1", 0, 0),
          угол("н5", -20, 0), угол("н6", -20, 20)},
         {}},
        {"closed rings touching at a corner",
         {угол("н1", 0, 0), угол("н2", 0, 20), угол("н3", 20, 20), угол("н1", 0, 0), пустая, угол("н3", 20, 20), угол("н4", 40, 20),
          угол("н5", 40, 40), угол("н3", 20, 20)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid grid = Сетка(ПодписиНезамкнутых, {});
        for (const QStringList& cells : c.rows) {
            grid.setRows(grid.rows() + 1);
            for (int col = 0; col < cells.size(); ++col)
                grid.setText(grid.rows() - 1, col + 1, cells[col]);
        }
        std::vector<std::tuple<int, int, int, int>> named;
        for (const НезамкнутыйКонтур& k : НезамкнутыеПередПустой(grid, 2, 3, {}))
            named.emplace_back(k.первая, k.последняя, k.повтор, k.пустая);
        EXPECT_EQ(named, c.named);
    }
}
