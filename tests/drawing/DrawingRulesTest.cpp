/*
 * Pins the small calculations behind a drawing, from label shortening and pen widths to
 * arrowheads, parallel lines and extents. The tests call free functions with literal values and
 * share no state, so their order is free. X is north and Y is east, which decides the side that
 * counts as right. The fake settings class serves the last test, where a check box switches
 * shortening on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "drawing/DrawingRoutine.h"
#include "drawing/LineStyles.h"
#include "support/QtPrinters.h"

// With shortening on, a key ending in a number keeps its last part: 1:2:3:15 gives :15. One ending
// in ЗУ1 keeps the part before it as well, but with just three numbers ahead, 1:2:3:ЗУ1 stays
// whole.
TEST(DrawingRules, ShortCadastralNumberKeepsTheTailOnlyWhenAsked) {
    const struct {
        const char16_t* key;
        bool shorten;
        const char16_t* label;
        // The call also trims the caller's key in place; this is the full number that must remain
        // there.
        const char16_t* keyAfter;
    } cases[] = {
        {u"1:2:3:4:ЗУ1", true, u":4:ЗУ1", u"1:2:3:4:ЗУ1"},
        {u"1:2:3:4:зу1", true, u":4:зу1", u"1:2:3:4:зу1"},
        {u"1:2:3:ЗУ1", true, u"1:2:3:ЗУ1", u"1:2:3:ЗУ1"},
        {u"1:2:3:15", true, u":15", u"1:2:3:15"},
        {u"1:2:3:45", true, u":45", u"1:2:3:45"},
        {u":ЗУ1", true, u":ЗУ1", u":ЗУ1"},
        {u"  :ЗУ1 ", true, u":ЗУ1", u":ЗУ1"},
        {u"  участок 5 ", true, u"участок 5", u"участок 5"},
        {u" 1:2:3:4:ЗУ1 ", false, u"1:2:3:4:ЗУ1", u"1:2:3:4:ЗУ1"},
        {u"1:2:3:15", false, u"1:2:3:15", u"1:2:3:15"},
    };
    for (const auto& c : cases) {
        QString key = QString::fromUtf16(c.key);
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(КороткийКадНомер(key, c.shorten), QString::fromUtf16(c.label));
        EXPECT_EQ(key, QString::fromUtf16(c.keyAfter));
    }
}

// Decimals may follow a comma or a dot, and a trailing unit is tolerated. The ratio is slightly
// under three: 2 gives 6 but 3 gives 8. Positive widths are held between 1 and 32767, while
// negative values and words give 0.
TEST(DrawingRules, StyleWidthsTurnMillimetresIntoWholePixels) {
    const struct {
        const char* style;
        int pixels;
    } cases[] = {{"0,25", 1}, {"0.5", 1},  {"1", 3},         {"2", 6},         {"0,3", 1},  {"3", 8},
                 {" 2 ", 6},  {"2 мм", 6}, {"сплошная", 0}, {"", 0},          {"-1", 0},   {"1e9", 32767},
                 {"0,01", 1}, {"двойная ", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(ШиринаПераЛинии(QString::fromUtf8(c.style)), c.pixels);
    }
}

TEST(DrawingRules, LengthLabelHasABlankTwoDecimalsAndAComma) {
    EXPECT_EQ(ТекстДлиныЛинии(12.3456), QStringLiteral(" 12,35"));
    EXPECT_EQ(ТекстДлиныЛинии(0), QStringLiteral(" 0,00"));
    // 0.125 is exact in binary, so this is a true tie, and it goes to the even digit.
    EXPECT_EQ(ТекстДлиныЛинии(0.125), QStringLiteral(" 0,12"));
    EXPECT_EQ(ТекстДлиныЛинии(1234567.5), QStringLiteral(" 1234567,50"));
}

// The last two arguments are the line's north and east run, scaled so the larger is 1. Stepping
// back by that vector and aside by its perpendicular gives the corners: run (0, 10) becomes (0,
// 1), the base is (0, 9), the corners (1, 9) and (-1, 9).
TEST(DrawingRules, ArrowheadCornersLieOneMetreBackAndAside) {
    // (north, east): the tip at (0, 10) of a line from (0, 0).
    const УголкиСтрелки east = УголкиНаконечника(0, 10, 0, 10);
    EXPECT_DOUBLE_EQ(east.x0, 1);
    EXPECT_DOUBLE_EQ(east.y0, 9);
    EXPECT_DOUBLE_EQ(east.x2, -1);
    EXPECT_DOUBLE_EQ(east.y2, 9);
    // A diagonal: the larger part is scaled to 1, so the base lies 1.41 m behind the tip.
    const УголкиСтрелки diagonal = УголкиНаконечника(10, 10, 10, 10);
    EXPECT_DOUBLE_EQ(diagonal.x0, 10);
    EXPECT_DOUBLE_EQ(diagonal.y0, 8);
    EXPECT_DOUBLE_EQ(diagonal.x2, 8);
    EXPECT_DOUBLE_EQ(diagonal.y2, 10);
    // A line of zero length: the head shrinks into the tip.
    const УголкиСтрелки none = УголкиНаконечника(3, 4, 0, 0);
    EXPECT_DOUBLE_EQ(none.x0, 3);
    EXPECT_DOUBLE_EQ(none.y0, 4);
    EXPECT_DOUBLE_EQ(none.x2, 3);
    EXPECT_DOUBLE_EQ(none.y2, 4);
}

TEST(DrawingRules, DoubleLineCopiesRunAtTheDistanceOnEitherSide) {
    const double t = 0.7;
    const ПараллельныеКопии north = ПараллельныеЛинии(t, 0, 0, 10, 0);
    EXPECT_NEAR(north.правая.X1, 0, 1e-9);
    EXPECT_NEAR(north.правая.Y1, t, 1e-9);
    EXPECT_NEAR(north.правая.X2, 10, 1e-9);
    EXPECT_NEAR(north.правая.Y2, t, 1e-9);
    EXPECT_NEAR(north.левая.Y1, -t, 1e-9);
    EXPECT_NEAR(north.левая.Y2, -t, 1e-9);
    // Coincident ends: both copies are the north-south stroke of length 2t through the point.
    const ПараллельныеКопии dot = ПараллельныеЛинии(t, 5, 5, 5, 5);
    for (const ЛинияЧертежа* copy : {&dot.правая, &dot.левая}) {
        EXPECT_NEAR(copy->Y1, 5, 1e-9);
        EXPECT_NEAR(copy->Y2, 5, 1e-9);
        // The absolute value leaves open which end comes first.
        EXPECT_NEAR(std::abs(copy->X2 - copy->X1), 2 * t, 1e-9);
        EXPECT_NEAR((copy->X1 + copy->X2) / 2, 5, 1e-9);
    }
}

TEST(DrawingRules, ExtentsTakeRadiiAndTheRegisteredRasterButNotTheFreeLines) {
    ТочкаЧертежа a;
    a.X = 100;
    a.Y = 200;
    a.ТипТочки = QStringLiteral("станция 5");
    ТочкаЧертежа b;
    b.X = 110;
    b.Y = 205;
    ЛинияЧертежа far;
    far.X1 = -1000;
    far.Y2 = 5000;
    РастрРаздела raster;
    const Габариты box = ГабаритыЧертежа({a, b}, {far}, raster);
    EXPECT_DOUBLE_EQ(box.minX, 95);
    EXPECT_DOUBLE_EQ(box.maxX, 110);
    EXPECT_DOUBLE_EQ(box.minY, 195);
    EXPECT_DOUBLE_EQ(box.maxY, 205);

    // Once registered, the raster is merged side by side: minX becomes 50, but maxX stays 110
    // because 105 is smaller.
    raster.Зарегистрирован = true;
    raster.МинX = 50;
    raster.МаксX = 105;
    raster.МинY = 198;
    raster.МаксY = 300;
    const Габариты withRaster = ГабаритыЧертежа({a, b}, {}, raster);
    EXPECT_DOUBLE_EQ(withRaster.minX, 50);
    EXPECT_DOUBLE_EQ(withRaster.maxX, 110);
    EXPECT_DOUBLE_EQ(withRaster.minY, 195);
    EXPECT_DOUBLE_EQ(withRaster.maxY, 300);

    // Lines alone keep the start values.
    const Габариты linesOnly = ГабаритыЧертежа({}, {far}, РастрРаздела{});
    // The box is inverted here, minimum above maximum, so its width would be negative.
    EXPECT_DOUBLE_EQ(linesOnly.minX, 1e15);
    EXPECT_DOUBLE_EQ(linesOnly.maxX, -1e15);
}

namespace {
class Fields final : public ПоляНастроекПодписей {
public:
    std::map<QString, bool> ticks;
    std::optional<QString> текст(const QString&) const override { return std::nullopt; }
    std::optional<bool> отмечено(const QString& key) const override {
        const auto it = ticks.find(key);
        // An absent key gives no answer, which stays distinct from an unticked box.
        return it == ticks.end() ? std::nullopt : std::optional<bool>(it->second);
    }
};
}  // namespace

TEST(DrawingRules, ShortenFlagIsThePlansCheckBox) {
    Fields fields;
    EXPECT_FALSE(СокращатьКадНомера(fields));
    fields.ticks[QStringLiteral("МППечСокКадНомера")] = true;
    EXPECT_TRUE(СокращатьКадНомера(fields));
    fields.ticks[QStringLiteral("МППечСокКадНомера")] = false;
    EXPECT_FALSE(СокращатьКадНомера(fields));
}
