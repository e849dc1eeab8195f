#include <gtest/gtest.h>

#include "geometry/NeighbourPoints.h"
#include "plan/TextGrid.h"

namespace {

// The points a row of adjacent plots names: single designations and both ends of ranges, each
// once; those a plot's table does not hold.
TEST(NeighbourPoints, TheNamedPointsAndThoseOutsideThePlotsTable) {
    struct Case {
        const char* text;
        QStringList named;
        QStringList outside;
    };
    TextGrid points(6, 4);
    const char* names[] = {"1", "н1", "н2", "2", "1"};
    for (int r = 1; r <= 5; ++r)
        points.setText(r, 1, QString::fromUtf8(names[r - 1]));
    for (const Case& c : {Case{"1-н1", {"1", "н1"}, {}},
                          Case{"13-12,12-11", {"13", "12", "11"}, {"13", "12", "11"}},
                          Case{" н2 , 40 ", {"н2", "40"}, {"40"}},
                          Case{"1-5-2", {"1", "2"}, {}},
                          Case{"-", {}, {}},
                          Case{"", {}, {}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ТочкиСмежнойГраницы(QString::fromUtf8(c.text)), c.named);
        EXPECT_EQ(ТочкиВнеТаблицы(QString::fromUtf8(c.text), points), c.outside);
    }
}

}  // namespace
