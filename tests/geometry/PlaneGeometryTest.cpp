/*
 * Checks the plane geometry of drawing points: direction angles, distances and their text,
 * distance to a segment, ring area, inclusion, bounding box and side ratio. X runs north and Y
 * east, so angles grow from +X towards +Y. Functions on rings take the first and last index of a
 * range within a point array, both included. Where two functions promise the same answer, such as
 * a distance and its text, they are also compared with each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PointFixtures.h"
#include "geometry/PlaneGeometry.h"
#include "support/QtPrinters.h"

TEST(PlaneGeometry, DirectionAnglesRunClockwiseFromNorth) {
    struct Case {
        double x, y, expected;
    };
    // A step of (0, 10) is due east and gives a quarter turn; (-10, -10) is south-west and gives
    // 5/4 of ПИ. Due north must come out as 0, not as a full turn.
    const Case cases[] = {
        {10, 0, 0},           {0, 10, ПИ / 2},     {-10, 0, ПИ},        {0, -10, 3 * ПИ / 2},
        {-10, -10, 5 * ПИ / 4}, {10, 10, ПИ / 4}, {-10, 10, 3 * ПИ / 4}, {10, -10, 7 * ПИ / 4},
        {0, 0, ПИ / 2},  // coincident points
    };
    const std::vector<std::vector<double>> table{{0, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("to (%1, %2)").arg(c.x).arg(c.y).toStdString());
        const double angle = ДирУгол(Т(0, 0), Т(c.x, c.y));
        EXPECT_NEAR(angle, c.expected, 1e-12);
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 2 * ПИ);
        // The array form takes one row of X and one row of Y, with a column for each point.
        const std::vector<std::vector<double>> xy{{0, c.x}, {0, c.y}};
        EXPECT_EQ(ДирУголМассив(xy, 0, 1), angle);  // both forms agree exactly
    }
    // This is the same answer as for coincident points, so a caller cannot tell the two apart.
    EXPECT_EQ(ДирУголМассив(table, 0, 5), ПИ / 2);  // an index outside the table
}

// The written length is the rounded distance written with two decimals, whatever the size.
TEST(PlaneGeometry, DistanceTextIsTheRoundedDistanceWithTwoDecimals) {
    struct Case {
        double x1, y1, x2, y2;
        const char* text;
    };
    // 0.125 and 0.375 are exact ties and go to the even hundredth. NaN and infinity are written as
    // 0.00. The lengths from about 1e9 up have more hundredths than a 32-bit integer can count.
    const Case cases[] = {
        {0, 0, 3, 4, "5.00"},       {0, 0, 0.125, 0, "0.12"},    {0, 0, 0, 0.375, "0.38"},
        {0, 0, 1, 1, "1.41"},       {7, 9, 7, 9, "0.00"},        {0, 0, NAN, 0, "0.00"},
        {0, 0, INFINITY, 0, "0.00"}, {0, 0, 2e12, 0, "2000000000000.00"}, {0, 0, 999999999.995, 0, "1000000000.00"}, {0, 0, 999999999.25, 0, "999999999.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ТекстРасстояния(c.x1, c.y1, c.x2, c.y2), QString::fromLatin1(c.text));
        EXPECT_EQ(ТекстРасстояния(c.x1, c.y1, c.x2, c.y2), QString::number(Расстояние(c.x1, c.y1, c.x2, c.y2), 'f', 2));
    }
    // The fixed seed repeats the same generator sequence on each run, so a failure can be
    // reproduced.
    std::mt19937 random(140);
    std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        const double x1 = std::round(coordinate(random) * 100) / 100, y1 = std::round(coordinate(random) * 100) / 100;
        // Offsets go in thousandths, up to 1000 along each axis, while the start lies on
        // hundredths; this gives many lengths that need rounding in the third decimal.
        const double x2 = x1 + std::round(coordinate(random)) / 1000, y2 = y1 + std::round(coordinate(random)) / 1000;
        // ASSERT stops at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(ТекстРасстояния(x1, y1, x2, y2), QString::number(Расстояние(x1, y1, x2, y2), 'f', 2));
    }
}

TEST(PlaneGeometry, DistancesRoundHalvesToTheEvenNeighbour) {
    EXPECT_EQ(Расстояние(0, 0, 3, 4), 5);
    EXPECT_EQ(Расстояние(0, 0, 0.125, 0), 0.12);
    EXPECT_EQ(Расстояние(0, 0, 0, 0.375), 0.38);
    EXPECT_EQ(Расстояние(0, 0, 1, 1), 1.41);
    EXPECT_EQ(Расстояние(0, 0, NAN, 0), 0);
    ЛинияЧертежа line;
    line.X1 = line.X2 = 7;
    line.Y1 = line.Y2 = 9;
    EXPECT_EQ(ДлинаЛинии(line), 0);
    // Offsets of 3 and 4 make the length 5.
    line.X2 = 10;
    line.Y2 = 13;
    EXPECT_EQ(ДлинаЛинии(line), 5);
}

TEST(PlaneGeometry, PointToSegment) {
    // Only the second end is set; the test relies on the first one starting at (0, 0).
    ЛинияЧертежа diagonal;
    diagonal.X2 = 10;
    diagonal.Y2 = 10;
    // The foot of the perpendicular is (5, 5), so the distance is the root of 25 + 25.
    EXPECT_NEAR(РасстояниеДоЛинии(diagonal, Т(0, 10)), std::sqrt(50.0), 1e-12);
    // The foot would be (20.25, 20.25), past (10, 10). The result is then the fixed miss value,
    // not the distance to the nearer end.
    EXPECT_EQ(РасстояниеДоЛинии(diagonal, Т(20, 20.5)), РасстояниеМимо);  // foot beyond the end
    EXPECT_NEAR(РасстояниеДоЛинии(diagonal, Т(10, 10)), 0, 1e-12);         // foot at an end
    // Vertical and horizontal segments take the foot without a slope.
    EXPECT_EQ(РасстояниеДоОтрезка(0, 0, 0, 10, Т(3, 4)), 3);
    EXPECT_EQ(РасстояниеДоОтрезка(0, 0, 10, 0, Т(4, -2)), 2);
    EXPECT_EQ(РасстояниеДоОтрезка(0, 0, 10, 0, Т(4, 11)), 11);
    // A zero-length segment: 1e9 unless the point shares its Y.
    EXPECT_EQ(РасстояниеДоОтрезка(5, 5, 5, 5, Т(8, 6)), РасстояниеМимо);
    EXPECT_EQ(РасстояниеДоОтрезка(5, 5, 5, 5, Т(8, 5)), 3);
}

TEST(PlaneGeometry, RingAreaIgnoresDirectionAndClosingPoint) {
    const МассивТочек clockwise = Точки({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // This ring runs the other way and repeats its first point at the end; neither may change the
    // area or its sign.
    const МассивТочек anticlockwise = Точки({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_EQ(ПлощадьКонтура(clockwise, 0, 3), 1);
    EXPECT_EQ(ПлощадьКонтура(anticlockwise, 0, 4), 1);
    // A range of one or two points, or one whose start lies after its end, has no area.
    EXPECT_EQ(ПлощадьКонтура(clockwise, 0, 0), 0);
    EXPECT_EQ(ПлощадьКонтура(clockwise, 0, 1), 0);
    EXPECT_EQ(ПлощадьКонтура(clockwise, 3, 1), 0);
    const МассивТочек triangle = Точки({{0, 0}, {4, 0}, {0, 3}});
    EXPECT_EQ(ПлощадьКонтура(triangle, 0, 2), 6);
}

TEST(PlaneGeometry, PointsOnTheBoundaryCountAsInside) {
    const МассивТочек square = Точки({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    struct Case {
        double x, y;
        bool inside;
    };
    // Points on edges and corners are inside, while 0.001 beyond an edge is already outside, so no
    // wider tolerance is applied.
    const Case cases[] = {{5, 5, true},  {15, 5, false}, {0, 5, true},  {10, 10, true},
                          {0, 0, true},  {5, 10, true},  {-0.001, 5, false}, {5, 10.001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("(%1, %2)").arg(c.x).arg(c.y).toStdString());
        EXPECT_EQ(ТочкаВнутриКонтура(square, Т(c.x, c.y), 0, 3), c.inside);
    }
    // A last index of -1 is an empty range here; it does not mean "up to the last point" as it
    // does for ГабаритыТочек.
    EXPECT_FALSE(ТочкаВнутриКонтура(square, Т(5, 5), 0, -1));
    EXPECT_FALSE(ТочкаВнутриКонтура({}, Т(5, 5), 0, -1));
}

TEST(PlaneGeometry, BoundingBoxWidensByRadiusWrittenInPointType) {
    МассивТочек empty;
    int last = -1;
    // With no points the box stays inverted, minimum above maximum, which is how a caller can
    // recognise it.
    Габариты box = ГабаритыТочек(empty, 0, last);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(box.minX, 1e15);
    EXPECT_EQ(box.minY, 1e15);
    EXPECT_EQ(box.maxX, -1e15);
    EXPECT_EQ(box.maxY, -1e15);

    struct Case {
        QString type;
        double minX, maxX, minY, maxY;
    };
    // A positive number in the type is a radius: 2,5 around X = 100 gives 97.5 to 102.5. Words,
    // negative numbers and empty text widen nothing.
    const Case cases[] = {
        {"2,5", 97.5, 102.5, 197.5, 202.5},
        {"2.5", 97.5, 102.5, 197.5, 202.5},
        {"окружн. зал.", 100, 100, 200, 200},
        {"-3", 100, 100, 200, 200},
        {"", 100, 100, 200, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        МассивТочек points{Т(100, 200)};
        points[0].ТипТочки = c.type;
        // The call writes the resolved index back through last, so it has to be -1 again before
        // each case.
        last = -1;
        box = ГабаритыТочек(points, 0, last);
        EXPECT_EQ(last, 0);
        EXPECT_EQ(box.minX, c.minX);
        EXPECT_EQ(box.maxX, c.maxX);
        EXPECT_EQ(box.minY, c.minY);
        EXPECT_EQ(box.maxY, c.maxY);
    }
}

TEST(PlaneGeometry, AspectRatio) {
    struct Case {
        const char* name;
        МассивТочек points;
        double k;
    };
    // The ratio is the longer side over the shorter, so 20 by 10 and 10 by 20 both give 2. A side
    // of zero gives 0 instead of a division by zero, also when 0.004 only becomes zero by
    // rounding; an empty array gives 1.
    const Case cases[] = {
        {"20 by 10", Точки({{0, 0}, {20, 10}}), 2},
        {"10 by 20", Точки({{0, 0}, {10, 20}}), 2},
        {"square", Точки({{0, 0}, {10, 10}}), 1},
        {"single point", Точки({{3, 4}}), 0},
        {"one X", Точки({{3, 4}, {3, 9}}), 0},
        {"empty", {}, 1},
        {"short side rounds to 0", Точки({{0, 0}, {10.004, 0.004}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int last = -1;
        EXPECT_EQ(СоотношениеСторон(c.points, 0, last), c.k);
        // The size is cast before the subtraction, so an empty array gives -1 and does not wrap
        // around.
        EXPECT_EQ(last, static_cast<int>(c.points.size()) - 1);
    }
}
