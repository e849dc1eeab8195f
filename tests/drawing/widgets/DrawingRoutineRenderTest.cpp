/*
 * Draws small hand-built models into an off-screen image and checks the result by reading pixels
 * back and by comparing the bounds, extents, scroll ranges and status text that a draw reports. X
 * runs north, so it sets top and bottom, while Y runs east and sets left and right. Most tests go
 * through the draw helper; the last three set up a canvas themselves to reach the registry of
 * section rasters, the memory of label sizes and the placement result. Where the exact look of
 * text matters, two pictures are compared whole, so no expected glyphs are stored.
 */
#include <gtest/gtest.h>

#include <QFont>

#include <array>
#include <cmath>

#include "drawing/DrawingModel.h"
#include "drawing/DrawingPass.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/widgets/RenderHelpers.h"
#include "support/QtPrinters.h"

using namespace render;

namespace {

// A view with keyABC released, which hides point names and line measurements. Contour captions are
// still drawn, so tests using it can still find dark ink.
СостояниеВида noLabels() {
    СостояниеВида view;
    view.keyABC = false;
    return view;
}

// A new QImage of a given size holds undefined pixels until it is filled. RGB32 carries no
// transparency, so a colour read back can be compared exactly.
QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Bounds are in drawing coordinates: X from south to north, Y from west to east. The path names no
// real file, since the tests pass the picture separately; only the registered flag and the
// rectangle matter here.
РастрРаздела registered(double minX, double maxX, double minY, double maxY) {
    РастрРаздела raster;
    raster.ФайлРастра = QStringLiteral("/нет/такого/файла.png");
    raster.Зарегистрирован = true;
    raster.МинX = minX;
    raster.МаксX = maxX;
    raster.МинY = minY;
    raster.МаксY = maxY;
    return raster;
}

}  // namespace

// A single point has an extent of zero, which would give no scale. The height becomes 1 and the Y
// extent 801/601, about 1.333; the 1.1 margin then makes the width about 1.466. The X extents stay
// at 100 on both ends, so only Y is widened in the stored values.
TEST(DrawingRoutineRender, OnePointGivesAMetreSouthToNorthCentredOnIt) {
    МассивТочек points{point(100, 200, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("нет"))};
    СостояниеВида view;
    const Rendered r = draw(points, {}, {}, QSize(801, 601), {}, {}, false, &view);
    ASSERT_TRUE(r.usable);
    EXPECT_NEAR(r.top - r.bottom, 1, 1e-12);
    EXPECT_NEAR(r.right - r.left, 1.1 * 801 / 601, 1e-12);
    EXPECT_NEAR((r.top + r.bottom) / 2, 100, 1e-12);
    EXPECT_NEAR((r.left + r.right) / 2, 200, 1e-12);
    EXPECT_DOUBLE_EQ(view.ГабаритМинX, 100);
    EXPECT_DOUBLE_EQ(view.ГабаритМаксX, 100);
    EXPECT_NEAR(view.ГабаритМаксY - view.ГабаритМинY, 801.0 / 601, 1e-12);
    EXPECT_NEAR(view.ДиапазонПрокруткиX, 1, 1e-12);
    EXPECT_NEAR(view.ДиапазонПрокруткиY, 1.1 * 801 / 601, 1e-12);
}

// Odd image sizes give an exact middle pixel: 201 by 101 has it at (100, 50), and the frame from
// (0, 0) to (10, 20) has its centre at (5, 10). The count of one also proves that the frame's own
// points leave no ink.
TEST(DrawingRoutineRender, PointAtTheExtentsCentreLandsOnTheCentrePixel) {
    МассивТочек points = frame(0, 0, 10, 20);
    points.push_back(point(5, 10, {}, {}, {}, QStringLiteral("красный")));
    const Rendered r = draw(points, {}, noLabels(), QSize(201, 101));
    EXPECT_EQ(r.at(QPoint(100, 50)), kRed);
    EXPECT_EQ(countInked(r.image, r.image.rect()), 1);
}

// Consecutive points sharing a key form one open polyline. Here points 0 to 2 make run A and
// points 3 and 4 make run B.
TEST(DrawingRoutineRender, RunsOfOneKeyArePolylinesWithOneLabelEach) {
    МассивТочек points{point(10, 10, QStringLiteral("A")), point(10, 30, QStringLiteral("A")),
                       point(30, 30, QStringLiteral("A")), point(60, 60, QStringLiteral("B")),
                       point(80, 80, QStringLiteral("B"))};
    // White points of type «нет» leave no marks of their own, yet the segments stay red, so any
    // red found belongs to a segment. The value -7 is a sentinel that shows which next-point links
    // the draw writes.
    for (ТочкаЧертежа& p : points) {
        p.ЦветТочки = kWhite;
        p.ТипТочки = QStringLiteral("нет");
        p.СледующаяТочка = -7;
    }
    const Rendered r = draw(points, {}, noLabels());
    EXPECT_EQ(r.at(r.pixel(10, 20)), kRed);    // 0-1
    EXPECT_EQ(r.at(r.pixel(20, 30)), kRed);    // 1-2
    EXPECT_TRUE(r.near(65, 65, kRed));         // 3-4, whole: the caption «B» keeps off it
    EXPECT_TRUE(r.near(70, 70, kRed));
    EXPECT_TRUE(r.near(75, 75, kRed));
    EXPECT_FALSE(r.inked(r.pixel(45, 45)));    // no 2-3
    EXPECT_FALSE(r.inked(r.pixel(20, 10)));    // no closing 2-0
    std::vector<int> next;
    for (const ТочкаЧертежа& p : points)
        next.push_back(p.СледующаяТочка);
    // A link is written only where a point has a follower in its run: 0 to 1, 1 to 2 and 3 to 4.
    // The last point of each run keeps its -7, so whoever reads the field must not expect the draw
    // to reset it.
    EXPECT_EQ(next, (std::vector<int>{1, 2, -7, 4, -7}));

    // The captions in black: «A» with its top-left corner at the centre of its run's box, «B»,
    // whose run's segment crosses its box's centre, beside it off the segment.
    const QPoint a = r.pixel(20, 20);
    const QRect labelA(a.x(), a.y(), 20, 16);
    const int blackA = countDark(r.image, labelA);
    EXPECT_GT(blackA, 3);
    // The dark ink beyond A's rectangle can only be B's caption, so the caption has been moved and
    // not dropped.
    EXPECT_GT(countDark(r.image, r.image.rect()), blackA + 3);
    const QPoint b = r.pixel(70, 70);
    EXPECT_EQ(countDark(r.image, QRect(b.x(), b.y(), 20, 16)), 0);
}

// Runs are split by position in the array and not gathered by key: the C point between the two A
// pairs ends the first run, and the second A pair starts another.
TEST(DrawingRoutineRender, AKeyInTwoRunsGetsTwoLabelsAndARunOfOnePointALabelWithoutSegment) {
    МассивТочек points{point(10, 10, QStringLiteral("A")), point(10, 30, QStringLiteral("A")),
                       point(50, 50, QStringLiteral("C")), point(80, 10, QStringLiteral("A")),
                       point(80, 30, QStringLiteral("A"))};
    for (ТочкаЧертежа& p : points)
        p.ТипТочки = QStringLiteral("нет");
    const Rendered r = draw(points, {}, noLabels());
    for (const auto& [X, Y] : {std::pair{10.0, 20.0}, {50.0, 50.0}, {80.0, 20.0}}) {
        // The segments at X = 10 and X = 80 run horizontally through their label positions, so the
        // rectangle starts one pixel lower to look beneath them.
        const QPoint c = r.pixel(X, Y);
        EXPECT_GT(countDark(r.image, QRect(c.x(), c.y() + 1, 20, 16)), 3) << X << "," << Y;
    }
    // (30, 40) is halfway between the last point of the first run, (10, 30), and the lone point
    // (50, 50), where a wrongly joined segment would pass.
    EXPECT_FALSE(r.inked(r.pixel(30, 40)));
}

// Each shortened caption is compared with a drawing whose key is already the expected text, so the
// test needs no knowledge of fonts. «1:2:3:15» loses three parts and keeps «:15», while
// «1:2:3:ЗУ1» stays whole because its fourth part is not a number; with a number before it,
// «:4:ЗУ1» is kept.
TEST(DrawingRoutineRender, ShortenedContourLabelsPrintTheTail) {
    const struct {
        const char16_t* key;
        const char16_t* printed;
    } cases[] = {{u"1:2:3:4:ЗУ1", u":4:ЗУ1"}, {u"1:2:3:ЗУ1", u"1:2:3:ЗУ1"}, {u"1:2:3:15", u":15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        МассивТочек shortened = frame(0, 0, 100, 100);
        shortened.push_back(point(50, 20, QString::fromUtf16(c.key), {}, QStringLiteral("нет"), kWhite));
        МассивТочек printed = frame(0, 0, 100, 100);
        printed.push_back(point(50, 20, QString::fromUtf16(c.printed), {}, QStringLiteral("нет"), kWhite));
        const Rendered withFlag = draw(shortened, {}, noLabels(), QSize(801, 601), {}, {}, true);
        const Rendered plain = draw(printed, {}, noLabels());
        EXPECT_EQ(withFlag.image, plain.image);
        const Rendered without = draw(shortened, {}, noLabels());
        // Without the flag the full key is printed, so the pictures match only in the case where
        // shortening changes nothing.
        EXPECT_EQ(without.image == plain.image, QString::fromUtf16(c.key) == QString::fromUtf16(c.printed));
    }
}

// With no points at all, the raster's rectangle alone supplies the extents. It is 200 wide and 100
// high, so width decides the fit: 200 times 1.1 gives 220, centred on Y = 2100.
TEST(DrawingRoutineRender, RegisteredRasterAloneIsFittedWithTheMargin) {
    const РастрРаздела raster = registered(1000, 1100, 2000, 2200);
    const QImage green = solid(QSize(20, 10), QColor(0, 200, 0));
    МассивТочек none;
    СостояниеВида view;
    const Rendered r = draw(none, {}, {}, QSize(801, 601), raster, green, false, &view);
    ASSERT_TRUE(r.usable);
    EXPECT_NEAR(r.right - r.left, 220, 1e-9);
    EXPECT_NEAR((r.left + r.right) / 2, 2100, 1e-9);
    EXPECT_NEAR((r.top + r.bottom) / 2, 1050, 1e-9);
    const QRgb g = qRgb(0, 200, 0);
    EXPECT_EQ(r.at(r.pixel(1050, 2100)), g);
    // One unit inside the north-west corner, then one unit inside the south-east corner. Together
    // they show that the image is stretched over the entire rectangle.
    EXPECT_EQ(r.at(r.pixel(1099, 2001)), g);
    EXPECT_EQ(r.at(r.pixel(1001, 2199)), g);
    // Five units west of the raster and five north of it: the margin stays blank.
    EXPECT_FALSE(r.inked(r.pixel(1050, 1995)));
    EXPECT_FALSE(r.inked(r.pixel(1105, 2100)));
    // The raster covers about 728 by 364 pixels, 801/1.1 wide and 100 units high at roughly 3.64
    // pixels per unit. The tolerance allows about two pixel rows and two columns for rounding at
    // the edges.
    EXPECT_NEAR(countColour(r.image, g), 801 / 1.1 * (100 * r.scale()), 801 * 2 + 100 * r.scale() * 2);

    // An image that failed to load: nothing painted, the same fit.
    const Rendered failed = draw(none, {}, {}, QSize(801, 601), raster, QImage());
    EXPECT_EQ(failed.left, r.left);
    EXPECT_EQ(failed.top, r.top);
    EXPECT_EQ(countInked(failed.image, failed.image.rect()), 0);
    // Not registered: nothing to draw, the picture stays blank.
    РастрРаздела unregistered = raster;
    unregistered.Зарегистрирован = false;
    const Rendered blank = draw(none, {}, {}, QSize(801, 601), unregistered, green);
    EXPECT_FALSE(blank.usable);
    EXPECT_EQ(countInked(blank.image, blank.image.rect()), 0);
}

// Image rows count downwards while X grows northwards, so row 0 has to land on the raster's
// largest X. A flipped picture would swap the two colours checked below.
TEST(DrawingRoutineRender, RasterLiesUnderTheDrawingAndIsNeverMirrored) {
    const РастрРаздела raster = registered(0, 100, 0, 100);
    QImage halves(10, 10, QImage::Format_RGB32);
    halves.fill(QColor(0, 0, 200));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            halves.setPixel(x, y, qRgb(0, 200, 0));  // the top half green
    МассивТочек points{point(10, 10, QStringLiteral("A")), point(90, 90, QStringLiteral("A"))};
    const Rendered r = draw(points, {}, noLabels(), QSize(801, 601), raster, halves);
    EXPECT_EQ(r.at(r.pixel(80, 50)), qRgb(0, 200, 0));
    EXPECT_EQ(r.at(r.pixel(20, 60)), qRgb(0, 0, 200));
    // The diagonal from (10, 10) to (90, 90) passes here and must still be red over the raster's
    // blue half.
    EXPECT_TRUE(r.near(40, 40, kRed));
}

// A larger zoom value shows more ground: 1.5 makes the window 1.5 times wider and higher. The pan
// ranges grow with it above 1, but below 1 they keep the fitted size, so a close view can still
// reach the entire drawing.
TEST(DrawingRoutineRender, ZoomWidensTheViewAndThePanSpans) {
    МассивТочек points = frame(0, 0, 100, 100);
    СостояниеВида fittedView, widerView, closerView;
    const Rendered fitted = draw(points, {}, {}, QSize(801, 601), {}, {}, false, &fittedView);
    СостояниеВида wider;
    wider.МасштабВида = 1.5f;
    const Rendered w = draw(points, {}, wider, QSize(801, 601), {}, {}, false, &widerView);
    СостояниеВида closer;
    // The zoom is stored as a float, hence the looser 1e-6 tolerances on the ratios.
    closer.МасштабВида = static_cast<float>(1 / 1.5);
    const Rendered c = draw(points, {}, closer, QSize(801, 601), {}, {}, false, &closerView);
    EXPECT_NEAR((w.right - w.left) / (fitted.right - fitted.left), 1.5, 1e-6);
    EXPECT_NEAR((w.top - w.bottom) / (fitted.top - fitted.bottom), 1.5, 1e-6);
    EXPECT_NEAR(widerView.ДиапазонПрокруткиX / fittedView.ДиапазонПрокруткиX, 1.5, 1e-6);
    EXPECT_NEAR(widerView.ДиапазонПрокруткиY / fittedView.ДиапазонПрокруткиY, 1.5, 1e-6);
    EXPECT_NEAR((c.right - c.left) / (fitted.right - fitted.left), 1 / 1.5, 1e-6);
    EXPECT_DOUBLE_EQ(closerView.ДиапазонПрокруткиX, fittedView.ДиапазонПрокруткиX);
    EXPECT_DOUBLE_EQ(closerView.ДиапазонПрокруткиY, fittedView.ДиапазонПрокруткиY);

    // The scroll bars pan: VS1 down moves the view south, HS1 right moves it east.
    СостояниеВида panned;
    // Bar positions are thousandths of the pan range: 500 moves the view south by half of the X
    // range, and -1000 moves it west by the full Y range. The vertical bar pairs with X because X
    // runs north.
    panned.VS1.значение = 500;
    panned.HS1.значение = -1000;
    const Rendered p = draw(points, {}, panned);
    EXPECT_NEAR(p.top, fitted.top - 0.5 * fittedView.ДиапазонПрокруткиX, 1e-9);
    EXPECT_NEAR(p.left, fitted.left - fittedView.ДиапазонПрокруткиY, 1e-9);
    // An empty scroll range pans nothing.
    СостояниеВида flat;
    // Both ends of the range are zero while the position is 5, a case in which a plain proportion
    // would divide by zero.
    flat.VS1 = {0, 0, 5};
    const Rendered f = draw(points, {}, flat);
    EXPECT_DOUBLE_EQ(f.top, fitted.top);
}

// Hiding labels must give the same picture as a model that never had them. The bare model is drawn
// with the button pressed, so the equality does not merely compare two views with the button
// released.
TEST(DrawingRoutineRender, ReleasedLabelsButtonLeavesOnlyContourLabels) {
    auto model = [](bool labelled) {
        МассивТочек points = frame(0, 0, 100, 100);
        points.push_back(point(30, 30, QStringLiteral("участок"), labelled ? QStringLiteral("н1") : QString(),
                               QStringLiteral("окружн. зал.")));
        points.push_back(point(60, 60, QStringLiteral("участок"), labelled ? QStringLiteral("н2") : QString(),
                               QStringLiteral("окружн. зал.")));
        return points;
    };
    const МассивЛиний measured{line(10, 70, 40, 70, QStringLiteral("сплошная"), QStringLiteral("красный"), true)};
    const МассивЛиний plain{line(10, 70, 40, 70, QStringLiteral("сплошная"), QStringLiteral("красный"), false)};
    МассивТочек labelledPoints = model(true), barePoints = model(false);
    const Rendered off = draw(labelledPoints, measured, noLabels());
    const Rendered bare = draw(barePoints, plain, {});
    const Rendered on = draw(labelledPoints, measured, {});
    EXPECT_EQ(off.image, bare.image);
    EXPECT_NE(on.image, bare.image);
    // The contour label is there in both states (off the segment through its contour's centre):
    // more dark ink than the same drawing without the contour's key.
    МассивТочек безКлюча = model(true);
    for (ТочкаЧертежа& т : безКлюча)
        т.КлючКонтура.clear();
    const Rendered noCaption = draw(безКлюча, measured, noLabels());
    // The margin of 10 dark pixels keeps a stray pixel or two from passing for a caption.
    EXPECT_GT(countDark(off.image, off.image.rect()), countDark(noCaption.image, noCaption.image.rect()) + 10);
}

// The frame supplies points 0 and 1, so the added point has index 2. Its name is trimmed in the
// status text, and coordinates use a decimal comma, with no trailing zeros for whole numbers.
TEST(DrawingRoutineRender, SelectedPointIsMarkedAndDescribed) {
    МассивТочек points = frame(0, 0, 100, 100);
    points.push_back(point(10.5, 20, QStringLiteral("к"), QStringLiteral(" н1 "), QStringLiteral("нет")));
    СостояниеВида view = noLabels();
    view.ВыбраннаяТочка = 2;
    const Rendered r = draw(points, {}, view);
    EXPECT_EQ(r.status, QStringLiteral("Точка №н1: x = 10,5; y = 20"));
    const QPoint c = r.pixel(10.5, 20);
    // The mark's arms reach 4 units from the centre. The checks sit one pixel inside and two
    // pixels outside that reach, because the length is truncated to whole pixels.
    const int arm = static_cast<int>(4 * Rendered::unitPixels());
    EXPECT_EQ(r.at(c + QPoint(-arm + 1, 0)), kHighlight);
    EXPECT_EQ(r.at(c + QPoint(0, -arm + 1)), kHighlight);
    EXPECT_FALSE(r.inked(c + QPoint(-arm - 2, 0)));
    EXPECT_FALSE(r.inked(c + QPoint(0, -arm - 2)));
    // The circle of 1.5 s on the diagonal.
    const int d = static_cast<int>(std::round(1.5 * Rendered::unitPixels() / std::sqrt(2.0)));
    EXPECT_GT(countColour(r.image.copy(QRect(c.x() - d - 1, c.y() - d - 1, 3, 3)), kHighlight), 0);
    // A point index past the model marks nothing and says nothing.
    view.ВыбраннаяТочка = 3;
    const Rendered past = draw(points, {}, view);
    EXPECT_FALSE(past.status.has_value());
    EXPECT_EQ(countColour(past.image, kHighlight), 0);
}

TEST(DrawingRoutineRender, SelectedLinesAreMarkedTwoPixelsWideWithTheirEnds) {
    МассивТочек points{point(10, 10, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("нет")),
                       point(10, 90, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("нет")),
                       point(90, 90, QStringLiteral("B"), QStringLiteral("3"), QStringLiteral("нет"))};
    const МассивЛиний lines{line(50, 10, 50, 90, QStringLiteral("сплошная")),
                            line(70, 10.25, 70, 90, QStringLiteral("сплошная"))};
    СостояниеВида view = noLabels();
    view.ВыбраннаяЛиния = 3 + 1;  // free line 1
    Rendered r = draw(points, lines, view);
    EXPECT_EQ(r.status, QStringLiteral("Линия: x1 = 70; y1 = 10,25; x2 = 70; y2 = 90"));
    QPoint m = r.pixel(70, 50);
    EXPECT_EQ(r.at(m), kHighlight);
    // Equal X at both ends makes the line horizontal on screen, so a column one pixel wide and
    // seven high cuts straight across it and counts its thickness.
    EXPECT_EQ(countColour(r.image.copy(QRect(m.x(), m.y() - 3, 1, 7)), kHighlight), 2);
    EXPECT_EQ(r.at(r.pixel(50, 50)), kRed);

    view.ВыбраннаяЛиния = 0;  // the segment from point 0 to its next point
    r = draw(points, lines, view);
    EXPECT_EQ(r.status, QStringLiteral("Линия: x1 = 10; y1 = 10; x2 = 10; y2 = 90"));
    EXPECT_EQ(r.at(r.pixel(10, 50)), kHighlight);

    // Both selected: both marked, the line's text stays.
    view.ВыбраннаяТочка = 2;
    r = draw(points, lines, view);
    EXPECT_TRUE(r.status->startsWith(QStringLiteral("Линия: ")));
    // Five pixels left of the centre lies on the arm of the point's mark, clear of the highlighted
    // segment at X = 10.
    EXPECT_EQ(r.at(r.pixel(90, 90) + QPoint(-5, 0)), kHighlight);

    // A line index past the model marks nothing and leaves the status alone.
    view.ВыбраннаяТочка = -1;
    view.ВыбраннаяЛиния = 3 + 2;
    r = draw(points, lines, view);
    EXPECT_FALSE(r.status.has_value());
    EXPECT_EQ(countColour(r.image, kHighlight), 0);
}

// Point 0 exists and is selected, so a draw that went ahead would report a status. The absent
// status, the remaining gray and the zero scroll range show that the routine returns before
// painting or writing to the view.
TEST(DrawingRoutineRender, NothingHappensBeforeTheViewerHasLoaded) {
    МассивТочек points = frame(0, 0, 100, 100);
    СостояниеВида view;
    view.ФормаЗагружена = false;
    view.ВыбраннаяТочка = 0;
    const Rendered r = draw(points, {}, view, QSize(801, 601), {}, {}, false, &view);
    EXPECT_FALSE(r.status.has_value());
    EXPECT_EQ(r.at(QPoint(10, 10)), qRgb(160, 160, 164));  // the gray the test filled in
    EXPECT_EQ(view.ДиапазонПрокруткиX, 0);
}

TEST(DrawingRoutineRender, TheSectionShownBringsItsRegisteredRaster) {
    // The registry is shared state that the draw consults by itself, since the raster is not among
    // its arguments. The entry is found only when both section and instance match; the cases vary
    // one of the two at a time.
    РастрыРазделов().записать(3, 2, registered(0, 100, 0, 100));
    НаборТочек model;
    model.ТочкиЧертежа = frame(10, 10, 90, 90);
    const QImage green = solid(QSize(4, 4), QColor(0, 200, 0));
    const struct {
        int section, instance;
        bool raster;
    } cases[] = {{3, 2, true}, {3, 1, false}, {25, 2, false}, {3, 301, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.instance);
        QImage image(801, 601, QImage::Format_RGB32);
        СостояниеВида view = noLabels();
        {
            DrawingCanvas canvas(image);
            НарисоватьЧертеж(canvas, model, c.section, c.instance, green, view, false);
        }
        EXPECT_EQ(countColour(image, qRgb(0, 200, 0)) > 1000, c.raster);
        // The raster's rectangle widens the extents.
        EXPECT_DOUBLE_EQ(view.ГабаритМинX, c.raster ? 0 : 10);
    }
    // Later tests in the same process would otherwise find this raster. The checks above are
    // non-fatal, so a failure among them still lets this line run.
    РастрыРазделов().очистить();
}

// A zoom with the viewer's memory places the labels anew with the texts' sizes kept from the
// scales before (some points in italics, chains of near points joining their names): the picture
// at each scale is the very one a placement without a memory draws.
TEST(DrawingRoutineRender, AZoomWithTheTextsSizesKeptDrawsTheLabelsOfAFreshPlacement) {
    МассивТочек points;
    for (int k = 0; k < 60; ++k)
        for (int i = 0; i < 6; ++i) {
            ТочкаЧертежа p = point(100 + (k % 10) * 12 + 3 * std::cos(i), 200 + (k / 10) * 18 + 5 * std::sin(i),
                                   QStringLiteral("50:01:1:%1").arg(k), QStringLiteral("н%1").arg(k * 6 + i + 1),
                                   i % 2 ? QStringLiteral("Окруж. 1 мм") : QString());
            p.Курсив = i == 0;
            points.push_back(p);
        }
    const МассивЛиний lines;
    // Declared outside the loop so that sizes kept at one zoom are present at the next. The zooms
    // jump both ways and repeat 1.0, so a stale size would show as a differing picture.
    ПамятьРасстановки memory;
    for (const float zoom : {1.0f, 0.7f, 0.5f, 0.35f, 1.3f, 0.6f, 1.0f, 0.45f}) {
        SCOPED_TRACE(zoom);
        СостояниеВида view;
        view.МасштабВида = zoom;
        const auto picture = [&](ПамятьРасстановки* kept) {
            QImage image(QSize(801, 601), QImage::Format_RGB32);
            image.fill(Qt::white);
            DrawingCanvas canvas(image);
            // The draw writes extents and ranges back into the view it receives, so each picture
            // starts from its own copy and neither run affects the other.
            СостояниеВида state = view;
            НарисоватьЧертеж(canvas, points, lines, РастрРаздела{}, QImage(), state, false, kept);
            return image;
        };
        const QImage withMemory = picture(&memory);
        EXPECT_TRUE(withMemory == picture(nullptr));
    }
    // One placement for each of the eight zooms, the repeated 1.0 included; the draws given a null
    // memory do not count.
    EXPECT_EQ(memory.сделано(), 8);
}

// On paper each kind of label takes its own font. Every point label is measured in the points'
// font, the first one too, although the contour captions, measured just before it, take a font
// five times larger: two labels of the same text have the same size, that of the points' font.
TEST(DrawingRoutineRender, EveryPointLabelIsMeasuredInThePointsFontNotTheCaptions) {
    const QFont small(QStringLiteral("DejaVu Sans"), 8);
    const QFont large(QStringLiteral("DejaVu Sans"), 40);
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "with the viewer's memory" : "without a memory");
        МассивТочек points{point(10, 10, QStringLiteral("A"), QStringLiteral("12")),
                           point(90, 90, QStringLiteral("B"), QStringLiteral("12"))};
        QImage image(QSize(801, 801), QImage::Format_RGB32);
        image.fill(Qt::white);
        DrawingCanvas canvas(image);
        ASSERT_TRUE(canvas.setScale(0, 100, 100, 0));
        ПроходЧертежа pass(canvas);
        pass.u = 1;
        pass.допускМест = 0.01;
        pass.бумага = true;
        pass.шрифтыПодписей = std::array<QFont, 3>{small, large, small};
        // The pass holds only a pointer, so the memory has to stay alive until the contents have
        // been drawn. A new one for each round keeps sizes from carrying over.
        ПамятьРасстановки memory;
        if (kept)
            pass.память = &memory;
        canvas.setFont(small);
        // The reference size is taken on the same canvas, with its scale already set, before the
        // pass can change the font.
        const QSizeF expected = canvas.textSize(QStringLiteral("12"));
        const МассивЛиний lines;
        const РасстановкаПодписейТочек placed = НарисоватьСодержимое(pass, points, lines, false);
        // Fatal checks, because the lines below index both entries.
        ASSERT_EQ(placed.размеры.size(), 2u);
        ASSERT_TRUE(placed.углы[0] && placed.углы[1]);
        EXPECT_EQ(placed.размеры[0], placed.размеры[1]);
        // Equality alone would also hold if both labels were measured in the large font. A quarter
        // of the height is far less than the fivefold difference between the fonts, so this check
        // rules that out.
        EXPECT_NEAR(placed.размеры[0].height(), expected.height(), expected.height() / 4);
    }
}
