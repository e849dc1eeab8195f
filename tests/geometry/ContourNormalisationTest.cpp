/*
 * Checks how imported contours are put into a standard order: split into rings, started at the
 * north-west point and run clockwise. The tests take the steps one by one and then together in
 * НормализоватьКонтуры, which gets the points, the start index of each contour and the options. X
 * points north and Y east, which decides what counts as clockwise. The single steps work in place
 * on a range given by its first and last index, where a last index of -1 stands for the end of the
 * array. A closed contour repeats its first point at the end and must still do so afterwards.
 */
#include <gtest/gtest.h>

#include "PointFixtures.h"
#include "geometry/ContourNormalisation.h"
#include "support/QtPrinters.h"

using Места_t = std::vector<std::pair<double, double>>;

TEST(ContourNormalisation, SwapExchangesXAndYOnly) {
    МассивТочек empty;
    ПоменятьXY(empty);
    EXPECT_TRUE(empty.empty());
    МассивТочек points{Т(1, 2, "н1", ":ЗУ1"), Т(3, 4)};
    const МассивТочек before = points;
    ПоменятьXY(points);
    EXPECT_EQ(Места(points), (Места_t{{2, 1}, {4, 3}}));
    EXPECT_EQ(points[0].Обозначение, "н1");
    EXPECT_EQ(points[0].КлючКонтура, ":ЗУ1");
    // A second swap undoes the first, so comparing with the copy shows that no other field was
    // touched.
    ПоменятьXY(points);
    EXPECT_EQ(points, before);
}

TEST(ContourNormalisation, ContourStartsFromClosingPoints) {
    const std::pair<double, double> A{0, 0}, B{1, 0}, C{5, 5}, D{6, 5}, E{6, 6}, F{7, 7};
    struct Case {
        const char* name;
        МассивТочек points;
        МассивНачал starts;
    };
    // A ring ends where its first point comes back, and the next start is the index after it: in
    // ABACDEC, A returns at 2, so C starts at 3 and returns at 6. A remainder that never closes
    // gets no start of its own, and 0 is given even for an empty array.
    const Case cases[] = {
        {"two closed rings", Точки({A, B, C, A, D, E, F, D}), {0, 4}},
        {"without closing points", Точки({A, B, C, D, E, F}), {0}},
        {"no point repeats", Точки({A, B, C, D}), {0}},
        {"ABACDEC", Точки({A, B, A, C, D, E, C}), {0, 3}},
        {"second ring unclosed", Точки({A, B, A, C, D}), {0}},
        {"empty", {}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(СовпадающиеТочки(c.points), c.starts);
    }
}

// The corner has the greatest X and the smallest Y of the contour. The point nearest to it wins by
// distance rounded to two decimals, then by distance from the diagonal through the corner, then by
// the greater Y.
TEST(ContourNormalisation, NorthWestStart) {
    struct Case {
        const char* name;
        МассивТочек points;
        int start;
    };
    const Case cases[] = {
        // The corner is (10, 0), and (10, 0) lies on it.
        {"square", Точки({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), 3},
        // (9, 0) and (10, 1) tie at 1 from the corner and at √0.5 from the diagonal: the more
        // easterly wins.
        {"tie broken by east", Точки({{0, 5}, {9, 0}, {10, 1}}), 2},
        // (10, 2.001) and (8, 0) are both 2.00 from the corner after rounding; (8, 0) lies
        // nearer the diagonal, so it wins although it is less easterly.
        {"tie broken by the diagonal", Точки({{0, 0}, {10, 2.001}, {8, 0}}), 2},
        // 0.996 and 1.004 from the corner both round to 1.00: the point on the diagonal wins
        // although the other one is nearer before rounding.
        {"tie after rounding", Точки({{0, 0}, {10, 0.996}, {9.29007, 0.70993}}), 2},
        // The closing point repeats the first: the first of the two is the start.
        {"closed", Точки({{10, 0}, {0, 0}, {0, 10}, {10, 0}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int last = -1;
        EXPECT_EQ(ТочкаСевероЗапада(c.points, 0, last), c.start);
        // The -1 passed in is replaced by the index of the last point, so a caller can go on using
        // it as the range's end.
        EXPECT_EQ(last, static_cast<int>(c.points.size()) - 1);
    }
}

TEST(ContourNormalisation, RotationKeepsAClosedContourClosed) {
    const std::pair<double, double> A{0, 0}, B{1, 0}, C{1, 1}, D{0, 1};
    МассивТочек closed = Точки({A, B, C, D, A});
    int last = -1;
    // Starting a closed ring at C drops one of the two A records and repeats C at the end, so the
    // count stays 5 and the ring stays closed.
    НачатьКонтурС(closed, 2, 0, last);
    EXPECT_EQ(Места(closed), (Места_t{C, D, A, B, C}));

    // Whole records move: the old closing record stands where the first one was.
    МассивТочек named{Т(0, 0, "A"), Т(1, 0, "B"), Т(1, 1, "C"), Т(0, 1, "D"), Т(0, 0, "A'")};
    last = -1;
    НачатьКонтурС(named, 2, 0, last);
    EXPECT_EQ(Обозначения(named), QStringList({"C", "D", "A'", "B", "C"}));

    МассивТочек open = Точки({A, B, C, D});
    last = 3;
    НачатьКонтурС(open, 2, 0, last);
    // An open contour has no repeated point, so this is a plain rotation of its four points.
    EXPECT_EQ(Места(open), (Места_t{C, D, A, B}));

    // Only the range moves.
    МассивТочек two = Точки({{9, 9}, A, B, C, A, {8, 8}});
    last = 4;
    // The start is an index into the whole array and not into the range, so 2 means B here. The
    // points before index 1 and after index 4 stay in place.
    НачатьКонтурС(two, 2, 1, last);
    EXPECT_EQ(Места(two), (Места_t{{9, 9}, B, C, A, B, {8, 8}}));
}

TEST(ContourNormalisation, ReversalKeepsTheFirstPoint) {
    const std::pair<double, double> A{0, 0}, B{1, 0}, C{1, 1}, D{0, 1};
    МассивТочек closed = Точки({A, B, C, D, A});
    int last = -1;
    // The first point keeps its place and the rest are reversed; in a closed contour the repeated
    // A therefore stays at the end.
    РазвернутьКонтур(closed, 0, last);
    EXPECT_EQ(Места(closed), (Места_t{A, D, C, B, A}));
    МассивТочек open = Точки({A, B, C, D});
    // Set back to -1 so that this call covers the whole new array, whatever the earlier call left
    // in the variable.
    last = -1;
    РазвернутьКонтур(open, 0, last);
    EXPECT_EQ(Места(open), (Места_t{A, D, C, B}));
}

// Rotating and reversing a contour moves each point whole, every field of it with it.
TEST(ContourNormalisation, PointsMoveWithEveryFieldOfTheirs) {
    // Derives the field values from n, so that a text or number left behind during a move makes
    // the whole-record comparison fail.
    const auto point = [](double x, double y, int n) {
        const QString t = QString::number(n);
        ТочкаЧертежа p;
        p.КлючТаблицы = "Таблица" + t;
        p.СтрокаТаблицы = n + 1;
        p.СледующаяТочка = n + 2;
        p.Изменена = n % 2 == 0;
        p.X = x;
        p.Y = y;
        p.Обозначение = "н" + t;
        p.КлючКонтура = "Контур" + t;
        p.ТипТочки = "Знак" + t;
        p.ЦветТочки = "ЦветТочки" + t;
        p.ТипЛинии = "Линия" + t;
        p.ЦветЛинии = "ЦветЛинии" + t;
        p.Подчеркнутая = n % 3 == 0;
        p.Курсив = n % 3 == 1;
        p.Погрешность = 0.1 * n;
        p.Закрепление = "Закрепление" + t;
        p.НомерКольца = n + 3;
        p.ПорядковыйНомер = n + 4;
        p.НомерКонтураИмпорта = n + 5;
        p.НеНормализовать = false;
        p.Примечание = "Примечание" + t;
        p.Радиус = "Радиус" + t;
        p.ПогрешностьТекст = "0,1" + t;
        p.XТекст = "X" + t;
        p.YТекст = "Y" + t;
        p.КодТочки = n + 6;
        return p;
    };
    const МассивТочек given{point(0, 0, 0), point(1, 0, 1), point(1, 1, 2), point(0, 1, 3)};
    МассивТочек points = given;
    int last = -1;
    НачатьКонтурС(points, 2, 0, last);
    // The four places differ, so the contour is open and each record turns up exactly once; the
    // reversal below then keeps given[2] in front.
    EXPECT_EQ(points, (МассивТочек{given[2], given[3], given[0], given[1]}));
    last = -1;
    РазвернутьКонтур(points, 0, last);
    EXPECT_EQ(points, (МассивТочек{given[2], given[1], given[0], given[3]}));
    ТочкаЧертежа a = given[0], b = given[1];
    swap(a, b);
    EXPECT_EQ(a, given[1]);
    EXPECT_EQ(b, given[0]);
}

TEST(ContourNormalisation, OrientationOnTheMap) {
    // North is up the X axis and east along Y: (0,0) → (10,0) → (10,10) runs north, then east.
    struct Case {
        const char* name;
        МассивТочек points;
        bool clockwise;
    };
    // Contours with fewer than three distinct points enclose no area and count as clockwise. The
    // one that starts at (10, 5), midway along a side, shows that the start need not be a corner.
    const Case cases[] = {
        {"clockwise", Точки({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true},
        {"anticlockwise", Точки({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), false},
        {"anticlockwise closed", Точки({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}), false},
        {"clockwise closed from the middle", Точки({{10, 5}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}}), true},
        {"two points", Точки({{0, 0}, {5, 5}}), true},
        {"closed two distinct points", Точки({{0, 0}, {5, 5}, {0, 0}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int last = -1;
        EXPECT_EQ(КонтурПоЧасовой(c.points, 0, last), c.clockwise);
    }
}

TEST(ContourNormalisation, NormaliseStartsNorthWestAndRunsClockwise) {
    // Contour 0 anticlockwise and closed, contour 1 clockwise and open, contour 2 left alone.
    МассивТочек points = Точки({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0},  // 0..4
                                {20, 0}, {30, 0}, {30, 10}, {20, 10},         // 5..8
                                {50, 50}, {40, 40}});                         // 9..10
    // The mark on the first point is enough to exempt the whole contour, including point 10, which
    // does not carry it.
    points[9].НеНормализовать = true;
    // Each contour runs up to the next start: 0 to 4, 5 to 8 and 9 to 10.
    const МассивНачал starts{0, 5, 9};
    ПараметрыВставки options;
    const МассивОбработки reversed = НормализоватьКонтуры(points, starts, options);
    // Contour 0 is first turned to start at (10, 0), giving (10, 0), (0, 0), (0, 10), (10, 10),
    // (10, 0), and then reversed because it runs anticlockwise. Contour 1 already runs clockwise
    // and is only turned to start at (30, 0).
    EXPECT_EQ(Места(points), (Места_t{{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0},
                                     {30, 0}, {30, 10}, {20, 10}, {20, 0},
                                     {50, 50}, {40, 40}}));
    ASSERT_EQ(reversed.size(), 3u);
    // One result per contour: true if it was reversed, false if its direction was checked and
    // kept, and no value if the direction was not handled at all.
    EXPECT_EQ(reversed[0], std::optional<bool>(true));
    EXPECT_EQ(reversed[1], std::optional<bool>(false));
    EXPECT_EQ(reversed[2], std::nullopt);
}

TEST(ContourNormalisation, OptionsOffLeaveTheOrder) {
    МассивТочек points = Точки({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    const МассивТочек before = points;
    ПараметрыВставки options;
    // Both options are on by default, so each has to be switched off for the points to keep their
    // order.
    options.ИмпортОтСевероЗапада = false;
    options.ИмпортПоЧасовой = false;
    const МассивОбработки reversed = НормализоватьКонтуры(points, {0}, options);
    EXPECT_EQ(points, before);
    EXPECT_EQ(reversed, МассивОбработки{std::nullopt});
    МассивТочек empty;
    // An empty array with the single start 0 is accepted and still yields one result without a
    // value, so the results stay matched to the starts.
    EXPECT_EQ(НормализоватьКонтуры(empty, {0}, ПараметрыВставки{}), МассивОбработки{std::nullopt});
}
