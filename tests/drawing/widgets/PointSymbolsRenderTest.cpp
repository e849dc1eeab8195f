/*
 * Point symbols are drawn through the shared render helpers into an image, and the tests probe its
 * pixels around the point's dot. A test builds its points, draws them, finds the point's pixel
 * with `pixel` or `device`, then walks outward to the first ink or counts ink in a rectangle.
 * Symbol sizes are expected in units, which keep their pixels at any zoom, and radii in metres,
 * which follow `scale()`. Most tests hide the labels, whose ink would otherwise be counted as the
 * symbol's. Tolerances of a pixel absorb the rounding from metres to the pixel grid.
 */
#include <gtest/gtest.h>

#include "drawing/PointSymbols.h"
#include "drawing/widgets/RenderHelpers.h"
#include "support/QtPrinters.h"

using namespace render;

namespace {

// Distance in pixels from the centre to the first inked pixel beyond it along a direction;
// -1 when there is none within the limit.
int firstInk(const QImage& image, QPoint centre, QPoint step, int limit) {
    // The start pixel itself is not looked at, so a walk may begin on the dot. The result counts
    // steps: along a diagonal each one is √2 pixels long, and the caller has to allow for it.
    for (int d = 1; d <= limit; ++d)
        if ((image.pixel(centre + step * d) & 0xFFFFFF) != 0xFFFFFF)
            return d;
    return -1;
}

// Looks at the 3 by 3 pixels around the exact position, since a thin circle may be rasterised one
// pixel to either side of where the arithmetic puts it.
bool inkedNear(const Rendered& r, QPointF device) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (r.inked(QPoint(static_cast<int>(std::floor(device.x())) + dx, static_cast<int>(std::floor(device.y())) + dy)))
                return true;
    return false;
}

МассивТочек onePoint(const QString& symbol, const QString& colour = QStringLiteral("красный")) {
    МассивТочек points = frame(0, 0, 100, 100);
    // The point stands in the middle of the frame, leaving room for rings on every side. The
    // closing "нет" is the line style: no boundary stroke runs through the pixels probed.
    points.push_back(point(50, 50, {}, QStringLiteral("1"), symbol, colour, QStringLiteral("нет")));
    return points;
}

СостояниеВида noSymbolLabels() {
    СостояниеВида view;
    view.keyABC = false;
    return view;
}

// Image rows grow downwards, so up is a negative step.
const QPoint kLeft(-1, 0), kUp(0, -1);

}  // namespace

TEST(PointSymbolsRender, FilledCircleIsADiscOfOneUnitInThePointColourInAnyCase) {
    for (const char16_t* symbol : {u"окружн. зал.", u"ОКРУЖН. ЗАЛ.", u"Окружн. Зал."}) {
        SCOPED_TRACE(QString::fromUtf16(symbol).toStdString());
        МассивТочек points = onePoint(QString::fromUtf16(symbol));
        const Rendered r = draw(points, {}, noSymbolLabels());
        const QPoint c = r.pixel(50, 50);
        // The bound of 5 takes in (2, 1) and leaves out the corner (2, 2), where a small disc's
        // rounded edge may already be white.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dx * dx + dy * dy <= 5) {
                    EXPECT_EQ(r.at(c + QPoint(dx, dy)), kRed) << dx << "," << dy;
                }
        // The walk goes inwards from six pixels west, so it meets the disc's outer edge first. Ink
        // met at the third step, for example, means that the disc reaches 6 - 3 = 3 pixels from
        // its centre.
        const int radius = firstInk(r.image, c + QPoint(-6, 0), QPoint(1, 0), 6);
        EXPECT_NEAR(6 - radius, Rendered::unitPixels(), 1.0);
        // The walk above skips its own start pixel, so this checks separately that the disc ends
        // before it.
        EXPECT_FALSE(r.inked(c + QPoint(-6, 0)));
        EXPECT_FALSE(r.inked(c + QPoint(0, -6)));
    }
}

TEST(PointSymbolsRender, RadiusTextsDrawCirclesInMetresBesideTheirSymbols) {
    const double u = Rendered::unitPixels();
    // A radius after "окруж. 1 мм с точкой" changes the small ring as well: it is u with the 5 and
    // 2u/3 without it.
    const struct {
        const char16_t* symbol;
        double ringPixels;   // first ring left of the point, in pixels; 0 for none
        bool fiveMetres;     // the 5 m circle
        bool cross;          // the station's cross
    } cases[] = {
        {u"5", 0, true, false},
        {u"станция 5", u, true, true},
        {u"окруж. 1 мм с точкой 5", u, true, false},
        {u"окруж. 1 мм с точкой", 2 * u / 3, false, false},
        {u"окруж. 2 мм с точкой", 4 * u / 3, false, false},
        {u"окружн.", u, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.symbol).toStdString());
        МассивТочек points = onePoint(QString::fromUtf16(c.symbol));
        const Rendered r = draw(points, {}, noSymbolLabels());
        const QPoint centre = r.pixel(50, 50);
        EXPECT_EQ(r.at(centre), kRed);
        const double five = 5 * r.scale();
        // The first ring to the west, or along the diagonal to the north-west where the station's
        // cross covers the axes (a diagonal step is √2 pixels).
        const QPoint step = c.cross ? QPoint(-1, -1) : kLeft;
        const double stepLength = c.cross ? std::sqrt(2.0) : 1.0;
        // The limit passes the 5 m circle by a few pixels, so that circle is still found when no
        // smaller ring comes before it, as with the plain "5".
        const int ring = firstInk(r.image, centre, step, static_cast<int>(five) + 5);
        if (c.ringPixels > 0) {
            // Pixels are turned into steps: on the station's diagonal a ring of radius u is met
            // after u / √2 of them.
            EXPECT_NEAR(ring, c.ringPixels / stepLength, 1.0);
        } else if (c.fiveMetres) {
            EXPECT_NEAR(ring, five / stepLength, 1.0);
        } else {
            EXPECT_EQ(ring, -1);
        }
        // The 5 m circle along the diagonal, clear of the cross.
        const QPointF diagonal = r.device(50, 50) + QPointF(five, five) / std::sqrt(2.0);
        EXPECT_EQ(inkedNear(r, diagonal), c.fiveMetres);
        // Five pixels west and south of the dot only the cross leaves ink; the small rings pass
        // elsewhere.
        EXPECT_EQ(r.inked(centre + QPoint(-5, 0)), c.cross);
        EXPECT_EQ(r.inked(centre + QPoint(0, 5)), c.cross);
    }
    // "5,5" reads as 5.5 m.
    МассивТочек points = onePoint(QStringLiteral("5,5"));
    // The comma is the decimal separator here, and the walk goes up, the circle being the only ink
    // expected above the dot.
    const Rendered r = draw(points, {}, noSymbolLabels());
    EXPECT_NEAR(firstInk(r.image, r.pixel(50, 50), kUp, 100), 5.5 * r.scale(), 1.0);
}

TEST(PointSymbolsRender, RadiusCirclesGrowWithTheZoomAndSymbolsKeepTheirSize) {
    МассивТочек points = onePoint(QStringLiteral("станция 5"));
    const Rendered fitted = draw(points, {}, noSymbolLabels());
    СостояниеВида zoomed = noSymbolLabels();
    // Half the view's extent over the same picture doubles the pixels in a metre.
    zoomed.МасштабВида = 0.5f;
    const Rendered closer = draw(points, {}, zoomed);
    EXPECT_NEAR(closer.scale(), 2 * fitted.scale(), 1e-9);
    // Each view uses its own scale, so the circle is looked for twice as far out in pixels in the
    // closer one.
    const QPointF dFitted = fitted.device(50, 50) + QPointF(5, 5) * fitted.scale() / std::sqrt(2.0);
    const QPointF dCloser = closer.device(50, 50) + QPointF(5, 5) * closer.scale() / std::sqrt(2.0);
    EXPECT_TRUE(inkedNear(fitted, dFitted));
    EXPECT_TRUE(inkedNear(closer, dCloser));
    // The small ring is measured on the diagonal, clear of the cross. The first pixel tested is
    // (2, 2) from the centre, and the two counts may differ by one through rounding.
    EXPECT_NEAR(firstInk(closer.image, closer.pixel(50, 50) + QPoint(1, 1), QPoint(1, 1), 10),
                firstInk(fitted.image, fitted.pixel(50, 50) + QPoint(1, 1), QPoint(1, 1), 10), 1);
}

TEST(PointSymbolsRender, EmptyNoneAndDotSymbolsGiveTheDotAlone) {
    for (const char16_t* symbol : {u"", u"нет", u"точка", u"НЕТ", u"что-то"}) {
        SCOPED_TRACE(QString::fromUtf16(symbol).toStdString());
        МассивТочек points = onePoint(QString::fromUtf16(symbol));
        const Rendered r = draw(points, {}, noSymbolLabels());
        const QPoint c = r.pixel(50, 50);
        // The square's last column and row pass through the dot, so the single inked pixel is the
        // dot itself. An unknown name such as "что-то" gives the same result as "нет".
        EXPECT_EQ(countInked(r.image, QRect(c.x() - 20, c.y() - 20, 21, 21)), 1);
        EXPECT_EQ(r.at(c), kRed);
    }
}

TEST(PointSymbolsRender, EverySymbolNameDrawsWithinItsHalfSize) {
    const double u = Rendered::unitPixels();
    const struct {
        const char16_t* symbol;
        double half;  // in units
        bool filledCentreRing;  // the pixel one step left of the dot is inked
    } cases[] = {
        {u"окружн. зал. 3 мм", 2, true}, {u"квадрат 2 мм", 1, false},  {u"кв.зал. 2 мм", 1, true},
        {u"квадрат 3 мм", 1.5, false},   {u"кв.зал. 3 мм", 1.5, true}, {u"квадрат пол.", 1.5, true},
        {u"треуг. вверх", 1.5, false},   {u"треуг. вниз", 1.5, false}, {u"треуг. 3 мм с точкой", 1.5, false},
        {u"квадр. 2 мм с точкой", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.symbol).toStdString());
        МассивТочек points = onePoint(QString::fromUtf16(c.symbol));
        const Rendered r = draw(points, {}, noSymbolLabels());
        const QPoint centre = r.pixel(50, 50);
        // Were a unit 3.3 pixels, a half-size of 1.5 would give ceil(4.95) + 1 = 6. Ink is then
        // required in columns -6 to -1, which leave the dot out, and forbidden in -12 to -8;
        // column -7 is left unchecked as a margin.
        const int reach = static_cast<int>(std::ceil(c.half * u)) + 1;
        EXPECT_EQ(r.inked(centre + kLeft), c.filledCentreRing);
        // Ink within the half-size, none beyond it on the left and above.
        EXPECT_GT(countInked(r.image, QRect(centre.x() - reach, centre.y() - reach, reach, 2 * reach + 1)), 2);
        EXPECT_EQ(countInked(r.image, QRect(centre.x() - reach - 6, centre.y() - reach - 6, 5, 2 * reach + 12)), 0);
        EXPECT_EQ(countInked(r.image, QRect(centre.x() - reach - 6, centre.y() - reach - 6, 2 * reach + 12, 5)), 0);
    }
    // The half-filled square has its white strokes over the fill: from the south-west corner to
    // the north-east one, along the east side and along the south side.
    МассивТочек points = onePoint(QStringLiteral("квадрат пол."));
    const Rendered r = draw(points, {}, noSymbolLabels());
    const QPoint c = r.pixel(50, 50);
    // Seven places are tried from south-west to north-east, each with its right-hand neighbour
    // because the stroke may fall a pixel aside. Five white ones are enough.
    int whiteOnDiagonal = 0;
    for (int d = -3; d <= 3; ++d)
        whiteOnDiagonal += (r.at(c + QPoint(d, -d)) & 0xFFFFFF) == 0xFFFFFF ||
                           (r.at(c + QPoint(d + 1, -d)) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GE(whiteOnDiagonal, 5);
    // One pixel from each side of the white diagonal, north-west and south-east: the fill survives
    // on both.
    EXPECT_EQ(r.at(c + QPoint(-3, -1)), kRed);
    EXPECT_EQ(r.at(c + QPoint(1, 3)), kRed);
}

TEST(PointSymbolsRender, ItalicLabelIsPrintedAfterOneBlankAndTheNextLabelIsUpright) {
    МассивТочек points = frame(0, 0, 100, 100);
    ТочкаЧертежа first = point(60, 30, {}, QStringLiteral("н1"), QStringLiteral("нет"), QStringLiteral("красный"),
                               QStringLiteral("нет"));
    // Only the first point is italic. The second is drawn with the same text to show that the
    // slant does not carry over to it.
    first.Курсив = true;
    ТочкаЧертежа second = point(30, 30, {}, QStringLiteral("н1"), QStringLiteral("нет"), QStringLiteral("красный"),
                                QStringLiteral("нет"));
    points.push_back(first);
    points.push_back(second);
    const Rendered r = draw(points, {});

    // What the picture's operations give: the dot, a blank staying on the line, the designation.
    auto expectedLabel = [&](bool italic, double X) {
        QImage image(r.image.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        DrawingCanvas canvas(image);
        // The same extents as the drawing's make both images round the label's position alike,
        // which an exact comparison of pixels needs.
        canvas.setScale(r.left, r.top, r.right, r.bottom);
        canvas.setPixel(QPointF(30, X), 255);
        // The blank goes before `setItalic`, so it is upright in both cases, and `true` keeps the
        // print position on the line for the designation.
        canvas.printText(QStringLiteral(" "), true);
        canvas.setTextColour(255);
        canvas.setItalic(italic);
        canvas.printText(QStringLiteral("н1"));
        return image;
    };
    const QPoint a = r.pixel(60, 30), b = r.pixel(30, 30);
    const QRect areaA(a.x(), a.y(), 40, 20), areaB(b.x(), b.y(), 40, 20);
    EXPECT_EQ(r.image.copy(areaA), expectedLabel(true, 60).copy(areaA));
    EXPECT_EQ(r.image.copy(areaB), expectedLabel(false, 30).copy(areaB));
    // Both are printed at the same place, so the difference is the slant alone. Without it the two
    // equalities above would not tell italic from upright.
    EXPECT_NE(expectedLabel(true, 60).copy(areaA), expectedLabel(false, 60).copy(areaA));
    // The label starts a blank's width right of the dot, its top at the dot's height.
    EXPECT_EQ(countInked(r.image, QRect(a.x() + 1, a.y() - 10, 1, 30)), 0);
    EXPECT_GT(countInked(r.image, QRect(a.x() + 2, a.y(), 30, 16)), 5);
    EXPECT_EQ(countInked(r.image, QRect(a.x() + 2, a.y() - 12, 40, 12)), 0);
}

TEST(PointSymbolsRender, PointsCoverTheLinesUnderThem) {
    МассивТочек points = frame(0, 0, 100, 100);
    points.push_back(point(50, 20, QStringLiteral("к"), {}, QStringLiteral("окружн. зал."), QStringLiteral("черный")));
    points.push_back(point(50, 80, QStringLiteral("к"), {}, QStringLiteral("окружн. зал."), QStringLiteral("черный")));
    const Rendered r = draw(points, {}, noSymbolLabels());
    // This pixel lies both on the red boundary running east and inside the black disc. It would be
    // red if the lines were drawn after the points.
    EXPECT_EQ(r.at(r.pixel(50, 20) + QPoint(1, 0)), kBlack);
    EXPECT_EQ(r.at(r.pixel(50, 40)), kRed);
}
