#include <gtest/gtest.h>

#include <set>

#include "drawing/LineStyles.h"
#include "drawing/widgets/RenderHelpers.h"
#include "support/QtPrinters.h"

using namespace render;

namespace {

// The red pixels of a row around a column, as a run.
int redRun(const QImage& image, int row, int column) {
    if ((image.pixel(column, row) & 0xFFFFFF) != 0xFF0000)
        return 0;
    int left = column, right = column;
    while (left > 0 && (image.pixel(left - 1, row) & 0xFFFFFF) == 0xFF0000)
        --left;
    while (right + 1 < image.width() && (image.pixel(right + 1, row) & 0xFFFFFF) == 0xFF0000)
        ++right;
    return right - left + 1;
}

std::set<int> inkedColumns(const QImage& image, int row, int from, int to) {
    std::set<int> columns;
    for (int x = from; x <= to; ++x)
        if ((image.pixel(x, row) & 0xFFFFFF) != 0xFFFFFF)
            columns.insert(x);
    return columns;
}

}  // namespace

TEST(LineStylesRender, WidthsInMillimetresGiveTheirPixels) {
    const struct {
        const char* style;
        int pixels;
    } cases[] = {{"0,25", 1}, {"0,5", 1}, {"1", 3}, {"2", 6}, {"0,3", 1}, {"3", 8}, {"сплошная", 1}};
    МассивТочек points = frame(0, 0, 100, 100);
    МассивЛиний lines;
    double east = 8;
    for (const auto& c : cases) {
        lines.push_back(line(10, east, 90, east, QString::fromUtf8(c.style)));
        east += 12;
    }
    const Rendered r = draw(points, lines);
    east = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const QPoint middle = r.pixel(50, east);
        EXPECT_EQ(redRun(r.image, middle.y(), middle.x()), c.pixels);
        east += 12;
    }
    // A line of colour 255 is pure red.
    EXPECT_EQ(r.at(r.pixel(50, 8)), kRed);
}

TEST(LineStylesRender, ArrowRightHasItsTipAtEndTwoAndCornersOneMetreBack) {
    МассивТочек points = frame(-8, -3, 8, 13);
    const Rendered r = draw(points, {line(0, 0, 0, 10, QStringLiteral("стрелка вправо"))});
    ASSERT_GT(r.scale(), 30);
    for (const auto& [X, Y] : {std::pair{0.0, 10.0}, {1.0, 9.0}, {-1.0, 9.0}}) {
        SCOPED_TRACE(testing::Message() << X << ", " << Y);
        EXPECT_EQ(r.at(r.pixel(X, Y)), kRed);
    }
    // The three strokes between them.
    for (const auto& [X, Y] : {std::pair{0.0, 9.5}, {0.5, 9.0}, {-0.5, 9.0}, {0.5, 9.5}, {-0.5, 9.5}}) {
        SCOPED_TRACE(testing::Message() << X << ", " << Y);
        EXPECT_TRUE(r.near(X, Y, kRed));
    }
    // An outline: inside the head and beyond the tip it is white.
    EXPECT_FALSE(r.inked(r.pixel(0.3, 9.5)));
    EXPECT_FALSE(r.inked(r.pixel(-0.3, 9.5)));
    EXPECT_FALSE(r.inked(r.pixel(0, 10.5)));
    // The other way round: the tip sits at end 1.
    const Rendered left = draw(points, {line(0, 0, 0, 10, QStringLiteral("Стрелка влево"))});
    EXPECT_EQ(left.at(left.pixel(1, 1)), kRed);
    EXPECT_EQ(left.at(left.pixel(-1, 1)), kRed);
    EXPECT_FALSE(left.inked(left.pixel(1, 9)));
}

TEST(LineStylesRender, DoubleLineGivesTwoStrokesAndNothingOnTheAxis) {
    МассивТочек points = frame(-5, -5, 15, 5);
    for (const char16_t* style : {u"двойная", u"ДВОЙНАЯ", u"дв.пунктир"}) {
        SCOPED_TRACE(QString::fromUtf16(style).toStdString());
        const Rendered r = draw(points, {line(0, 0, 10, 0, QString::fromUtf16(style))});
        const QPointF axis = r.device(5, 0);
        const int row = static_cast<int>(axis.y());
        const int column = static_cast<int>(std::floor(axis.x()));
        // Both copies lie 0.7u either side; dotted copies may miss this row, so look at a few rows.
        std::set<int> columns;
        for (int dy = -3; dy <= 3; ++dy)
            for (int x : inkedColumns(r.image, row + dy, column - 10, column + 10))
                columns.insert(x);
        ASSERT_EQ(columns.size(), 2u);
        const double offset = 0.7 * Rendered::unitPixels();
        EXPECT_NEAR(*columns.begin() + 0.5, axis.x() - offset, 1.0);
        EXPECT_NEAR(*columns.rbegin() + 0.5, axis.x() + offset, 1.0);
        EXPECT_EQ(columns.count(column), 0u);
    }
    // "двойная " with a trailing blank is no style name: a thin solid line on the axis.
    const Rendered thin = draw(points, {line(0, 0, 10, 0, QStringLiteral("двойная "))});
    const QPoint middle = thin.pixel(5, 0);
    EXPECT_EQ(inkedColumns(thin.image, middle.y(), middle.x() - 10, middle.x() + 10), std::set<int>{middle.x()});
}

TEST(LineStylesRender, DottedStylesLeaveGapsAndSolidOnesDoNot) {
    МассивТочек points = frame(0, 0, 100, 100);
    const struct {
        const char16_t* style;
        bool gaps;
    } cases[] = {{u"сплошная", false}, {u"пунктирная", true},    {u"ДЛИН.ПУНКТИР", true},
                 {u"пунктир 1 т.", true}, {u"пунктир 2 т.", true}, {u"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.style).toStdString());
        const Rendered r = draw(points, {line(50, 10, 50, 90, QString::fromUtf16(c.style))});
        const QPoint a = r.pixel(50, 20), b = r.pixel(50, 80);
        int red = 0;
        for (int x = a.x(); x <= b.x(); ++x)
            red += (r.image.pixel(x, a.y()) & 0xFFFFFF) == 0xFF0000;
        const int length = b.x() - a.x() + 1;
        if (c.gaps) {
            EXPECT_LT(red, length * 9 / 10);
            EXPECT_GT(red, length / 5);
        } else {
            EXPECT_EQ(red, length);
        }
    }
}

TEST(LineStylesRender, WideDottedDrawsASecondStrokeOneTwipNorthEast) {
    МассивТочек points = frame(0, 0, 100, 100);
    const Rendered r = draw(points, {line(50, 10, 50, 90, QStringLiteral("шир.пунктир"))});
    // One twip is a fifteenth of a pixel: both strokes fall on one row, dotted.
    const QPoint a = r.pixel(50, 20);
    EXPECT_GT(countInked(r.image, QRect(a.x(), a.y() - 1, 100, 3)), 20);
    EXPECT_LT(countInked(r.image, QRect(a.x(), a.y() - 1, 100, 3)), 100);
}

TEST(LineStylesRender, LengthLabelWithStyleNoneShowsOnlyTheLabelAndItsDot) {
    МассивТочек points = frame(0, 0, 40, 40);
    const ЛинияЧертежа measured = line(10, 5, 10, 35, QStringLiteral("нет"), QStringLiteral("синий"), true);
    const ЛинияЧертежа blue = line(10, 5, 10, 35, QStringLiteral("нет"), QStringLiteral("16711680"), true);
    const Rendered r = draw(points, {blue});
    const QPoint middle = r.pixel(10, 20);
    EXPECT_EQ(r.at(middle), 0xFF0000FFu);
    // The label's top-left corner is at the dot: ink to the right and below, nothing on the rest
    // of the line.
    EXPECT_GT(countInked(r.image, QRect(middle.x() + 1, middle.y(), 60, 16)), 10);
    EXPECT_EQ(countInked(r.image, QRect(r.pixel(10, 6).x(), middle.y() - 8, middle.x() - r.pixel(10, 6).x(), 30)), 0);
    EXPECT_EQ(countInked(r.image, QRect(middle.x() + 60, middle.y() - 8, 100, 30)), 0);
    // The label is " 30,00" in the line's colour: an image with that text printed there agrees.
    QImage expected(r.image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        DrawingCanvas canvas(expected);
        canvas.setScale(r.left, r.top, r.right, r.bottom);
        canvas.setPixel(QPointF(20, 10), 16711680);
        canvas.setTextColour(16711680);
        canvas.printText(QStringLiteral(" 30,00"));
    }
    EXPECT_EQ(r.image, expected);
    // Without the labels button nothing at all is drawn.
    СостояниеВида view;
    view.keyABC = false;
    const Rendered off = draw(points, {blue}, view);
    EXPECT_EQ(countInked(off.image, off.image.rect()), 0);
    // An unknown colour name is no number: black.
    const Rendered black = draw(points, {measured});
    EXPECT_EQ(black.at(black.pixel(10, 20)), kBlack);
}
