#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "extractimport/contours/ContourIslands.h"
#include "geometry/PointSet.h"

namespace {

// A closed square ring of a contour: four corners and the first again.
void кольцо(МассивТочек& points, const QString& key, int ring, double x0, double y0, double side) {
    const double xs[] = {x0, x0 + side, x0 + side, x0, x0}, ys[] = {y0, y0, y0 + side, y0 + side, y0};
    for (int k = 0; k < 5; ++k) {
        ТочкаЧертежа p;
        p.X = xs[k];
        p.Y = ys[k];
        p.КлючКонтура = key;
        p.НомерКольца = ring;
        points.push_back(p);
    }
}

// The contour keys in order, each once a run.
QStringList ключи(const МассивТочек& points) {
    QStringList keys;
    for (const ТочкаЧертежа& p : points)
        if (keys.isEmpty() || keys.back() != p.КлючКонтура)
            keys << p.КлючКонтура;
    return keys;
}

}  // namespace

// An island in a hole goes after its contour under the next number the object's contours of its
// base leave free; a contour without a number becomes "(1)"; a contour without a key takes the
// object's number; rings side by side and plain holes stay as they are.
TEST(ContourIslands, AnIslandTakesTheNextFreeNumberOfItsBase) {
    struct Случай {
        const char* name;
        МассивТочек points;
        QStringList keys;
        QStringList remarks;
    };
    std::vector<Случай> cases(4);
    cases[0].name = "numbered contours";
    кольцо(cases[0].points, "N(1)", 0, 0, 0, 100);
    кольцо(cases[0].points, "N(1)", 1, 20, 20, 60);
    кольцо(cases[0].points, "N(1)", 2, 40, 40, 20);
    кольцо(cases[0].points, "N(2)", 0, 200, 0, 10);
    cases[0].keys = {"N(1)", "N(3)", "N(2)"};
    cases[0].remarks = {"В контуре \"N(1)\" кольцо внутри внутренней границы записано отдельным контуром \"N(3)\"."};
    cases[1].name = "one contour without a key";
    кольцо(cases[1].points, "", 0, 0, 0, 100);
    кольцо(cases[1].points, "", 1, 20, 20, 60);
    кольцо(cases[1].points, "", 2, 40, 40, 20);
    cases[1].keys = {"50:1:2:3(1)", "50:1:2:3(2)"};
    cases[1].remarks = {"В контуре кольцо внутри внутренней границы записано отдельным контуром \"50:1:2:3(2)\"."};
    cases[2].name = "a hole and a ring beside";
    кольцо(cases[2].points, "N", 0, 0, 0, 100);
    кольцо(cases[2].points, "N", 1, 20, 20, 60);
    кольцо(cases[2].points, "N", 2, 300, 300, 20);
    cases[2].keys = {"N"};
    cases[3].name = "two islands, the second with a hole";
    кольцо(cases[3].points, "N", 0, 0, 0, 100);
    кольцо(cases[3].points, "N", 1, 10, 10, 80);
    кольцо(cases[3].points, "N", 2, 20, 20, 20);
    кольцо(cases[3].points, "N", 3, 50, 50, 30);
    кольцо(cases[3].points, "N", 4, 60, 60, 10);
    cases[3].keys = {"N(1)", "N(2)", "N(3)"};
    cases[3].remarks = {"В контуре \"N\" кольца внутри внутренних границ записаны отдельными контурами \"N(2)\", \"N(3)\"."};
    for (Случай& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t count = c.points.size();
        EXPECT_EQ(ОстроваОтдельно(c.points, "50:1:2:3"), c.remarks);
        EXPECT_EQ(ключи(c.points), c.keys);
        EXPECT_EQ(c.points.size(), count);
    }
}

// Two islands in a hole, their own holes listed after both of them: each hole goes with the
// island it lies in, not with the island read last.
TEST(ContourIslands, AHoleOfAnIslandGoesWithTheIslandThatHoldsIt) {
    МассивТочек points;
    кольцо(points, "N", 0, 0, 0, 300);
    кольцо(points, "N", 1, 10, 10, 280);
    кольцо(points, "N", 2, 20, 20, 100);  // island A
    кольцо(points, "N", 3, 150, 150, 100);  // island B
    кольцо(points, "N", 4, 40, 40, 20);  // A's hole
    кольцо(points, "N", 5, 170, 170, 10);  // B's hole
    ОстроваОтдельно(points, "50:1:2:3");
    // Each ring by its first corner, under the key it went to.
    QStringList rings;
    for (size_t i = 0; i < points.size(); i += 5)
        rings << QString("%1@%2").arg(points[i].КлючКонтура).arg(points[i].X);
    EXPECT_EQ(rings, (QStringList{"N(1)@0", "N(1)@10", "N(2)@20", "N(2)@40", "N(3)@150", "N(3)@170"}));
}
