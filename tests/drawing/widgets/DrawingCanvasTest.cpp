#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QGlyphRun>
#include <QPen>
#include <QStringList>
#include <QTextLayout>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "drawing/PictureMeasures.h"
#include "drawing/widgets/RenderHelpers.h"
#include "support/QtPrinters.h"

using namespace render;

namespace {

QImage white(QSize size = QSize(100, 100)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A white picture of 160 x 110 crossed by slanting lines 3 pixels apart: ink under every halo.
QImage hatchedGround() {
    QImage image = white(QSize(160, 110));
    QPainter painter(&image);
    for (int x = 0; x < 160; x += 3)
        painter.drawLine(x, 0, x + 30, 109);
    return image;
}

}  // namespace

TEST(DrawingCanvas, UserCoordinatesGrowUpwardsAndLandOnTheirPixels) {
    QImage image = white();
    {
        DrawingCanvas canvas(image);
        ASSERT_TRUE(canvas.setScale(0, 100, 100, 0));  // north up
        EXPECT_DOUBLE_EQ(canvas.widthTwips(), 1500);
        canvas.setPixel(QPointF(10.5, 89.5), 255);      // near the top-left corner
        canvas.line(QPointF(0.5, 0.5), QPointF(99.5, 0.5), 65280);  // along the bottom
    }
    EXPECT_EQ(image.pixel(10, 10), kRed);
    EXPECT_EQ(image.pixel(0, 99), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(99, 99), qRgb(0, 255, 0));
    EXPECT_EQ(countInked(image, image.rect()), 101);
}

TEST(DrawingCanvas, UnusableCoordinatesDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double left, top, right, bottom;
    } cases[] = {{0, 0, 0, 0}, {0, 100, 100, 100}, {nan, 100, 100, 0}, {0, inf, 100, 0}, {-1e308, 1e308, 1e308, -1e308}};
    for (const auto& c : cases) {
        QImage image = white();
        {
            DrawingCanvas canvas(image);
            EXPECT_FALSE(canvas.setScale(c.left, c.top, c.right, c.bottom));
            canvas.line(QPointF(0, 0), QPointF(50, 50), 0);
            canvas.circle(QPointF(50, 50), 10, 0);
            canvas.filledBox(QPointF(0, 0), QPointF(50, 50), 0);
            canvas.printText(QStringLiteral("текст"));
            canvas.paintPicture(white(QSize(4, 4)), 0, 100, 100, -100);
        }
        EXPECT_EQ(countInked(image, image.rect()), 0);
    }
    // An empty image takes no coordinates at all.
    QImage empty;
    DrawingCanvas canvas(empty);
    EXPECT_FALSE(canvas.setScale(0, 100, 100, 0));
    canvas.line(QPointF(0, 0), QPointF(50, 50), 0);
    EXPECT_DOUBLE_EQ(canvas.widthTwips(), 0);
}

TEST(DrawingCanvas, FarCoordinatesAreClippedBeforeTheyReachThePainter) {
    QImage image = white();
    {
        DrawingCanvas canvas(image);
        canvas.setScale(0, 100, 100, 0);
        canvas.line(QPointF(-1e300, 50.5), QPointF(1e300, 50.5), 0);   // a full row
        canvas.line(QPointF(-1e15, -1e15), QPointF(1e15, 1e15), 255);  // the diagonal
        canvas.line(QPointF(1e15, 1e15), QPointF(2e15, 2e15), 255);    // off the picture
        canvas.line(QPointF(std::numeric_limits<double>::quiet_NaN(), 0), QPointF(50, 50), 255);
        canvas.filledBox(QPointF(-1e200, -1e200), QPointF(5.5, 5.5), 65280);
    }
    for (int x = 0; x < 100; ++x)
        EXPECT_NE(image.pixel(x, 49) & 0xFFFFFF, 0xFFFFFFu) << x;
    // Coordinates of 1e15 keep about a quarter of a pixel of precision.
    EXPECT_GT(countColour(image.copy(QRect(24, 74, 3, 3)), kRed), 0);
    EXPECT_GT(countColour(image.copy(QRect(74, 24, 3, 3)), kRed), 0);
    EXPECT_EQ(image.pixel(0, 99), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(5, 94), qRgb(0, 255, 0));
    EXPECT_NE(image.pixel(6, 93), qRgb(0, 255, 0));
}

TEST(DrawingCanvas, VeryLargeCirclesDrawTheArcThatCrossesThePicture) {
    QImage image = white();
    {
        DrawingCanvas canvas(image);
        canvas.setScale(0, 100, 100, 0);
        // Centre a million metres west, the edge through the middle of the picture.
        canvas.circle(QPointF(-1e6, 50.5), 1e6 + 50, 0);
        // Around the whole picture: no outline inside it.
        canvas.circle(QPointF(50, 50), 1e9, 255);
    }
    EXPECT_EQ(image.pixel(50, 49), kBlack);
    EXPECT_EQ(image.pixel(50, 10), kBlack);
    EXPECT_EQ(image.pixel(45, 49), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(55, 49), 0xFFFFFFFFu);
    EXPECT_EQ(countColour(image, kRed), 0);
    // Filled, it fills the picture.
    QImage filled = white();
    {
        DrawingCanvas canvas(filled);
        canvas.setScale(0, 100, 100, 0);
        canvas.setFillSolid(true);
        canvas.setFillColour(255);
        canvas.circle(QPointF(50, 50), 1e9, 255);
    }
    EXPECT_EQ(countColour(filled, kRed), 100 * 100);
}

TEST(DrawingCanvas, PrintedTextMovesToTheNextLineOrStaysBehindIt) {
    QImage image = white(QSize(200, 100));
    DrawingCanvas canvas(image);
    canvas.setScale(0, 100, 200, 0);
    canvas.setTextPosition(QPointF(50, 80));
    canvas.printText(QStringLiteral("ab"), true);
    const QPointF behind = canvas.textPosition();
    EXPECT_GT(behind.x(), 55);
    EXPECT_DOUBLE_EQ(behind.y(), 80);
    canvas.printText(QStringLiteral("cd"));
    const QPointF next = canvas.textPosition();
    EXPECT_DOUBLE_EQ(next.x(), 0);  // the left edge
    EXPECT_LT(next.y(), 80 - 8);    // one line lower
    EXPECT_GT(next.y(), 80 - 20);
    canvas.setPixel(QPointF(10, 10), 0);
    EXPECT_EQ(canvas.textPosition(), QPointF(10, 10));
}

TEST(DrawingCanvas, WidePensAreSolidAndDotsTakeThePenWidth) {
    QImage image = white();
    {
        DrawingCanvas canvas(image);
        canvas.setScale(0, 100, 100, 0);
        canvas.setPenStyle(DrawingCanvas::PenStyle::Dot);
        canvas.setPenWidth(3);
        canvas.line(QPointF(10.5, 80.5), QPointF(90.5, 80.5), 255);
        canvas.setPenWidth(1);
        canvas.line(QPointF(10.5, 60.5), QPointF(90.5, 60.5), 255);
    }
    int wide = 0, dotted = 0;
    for (int x = 20; x < 80; ++x) {
        wide += image.pixel(x, 19) == kRed;
        dotted += image.pixel(x, 39) == kRed;
    }
    EXPECT_EQ(wide, 60);
    EXPECT_LT(dotted, 45);
    EXPECT_GT(dotted, 10);
}

TEST(DrawingCanvas, PictureIsStretchedIntoItsRectangleDownwardsFromTopNeverMirrored) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));
    picture.setPixel(1, 1, qRgb(0, 0, 0));
    QImage image = white();
    {
        DrawingCanvas canvas(image);
        canvas.setScale(0, 100, 100, 0);
        canvas.paintPicture(picture, 20, 80, 60, -60);  // from (20, 80) to (80, 20)
    }
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(70, 30), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(30, 70), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(70, 70), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(19, 50), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(81, 50), 0xFFFFFFFFu);
    EXPECT_EQ(countInked(image, image.rect()), 60 * 60);

    // Zoomed a million times into the picture's top-left quarter: only the part on screen.
    QImage close = white();
    {
        DrawingCanvas canvas(close);
        canvas.setScale(30, 70 + 1e-4, 30 + 1e-4, 70);
        canvas.paintPicture(picture, 20, 80, 60, -60);
    }
    EXPECT_EQ(countColour(close, kRed), 100 * 100);
}

TEST(DrawingRoutineBadInput, NeverCrashesHangsOrDrawsThroughANonFiniteView) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = 1e15;
    const struct {
        const char* name;
        МассивТочек points;
        МассивЛиний lines;
        QSize size;
        bool usable;
    } cases[] = {
        {"far points", {point(big, big, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("5")), point(0, 0, QStringLiteral("A"))},
         {line(-big, -big, big, big, QStringLiteral("двойная"), QStringLiteral("красный"), true)}, QSize(801, 601), true},
        {"one far point", {point(big, -big, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("станция 5"))}, {}, QSize(801, 601), true},
        {"lines without points", {}, {line(0, 0, 10, 10, QStringLiteral("стрелка вправо"), QStringLiteral("красный"), true)}, QSize(801, 601), true},
        {"huge points", {point(1e300, 1e300, QStringLiteral("A")), point(-1e300, -1e300, QStringLiteral("A"))}, {}, QSize(801, 601), true},
        {"beyond doubles", {point(1e308, 1e308, QStringLiteral("A")), point(-1e308, -1e308, QStringLiteral("A"))}, {}, QSize(801, 601), false},
        {"not a number", {point(nan, 5, QStringLiteral("A")), point(5, nan, QStringLiteral("A"))}, {line(nan, 0, 0, nan, QStringLiteral("2"))}, QSize(801, 601), true},
        {"zero size", {point(1, 2), point(3, 4)}, {}, QSize(0, 0), false},
        {"one pixel", {point(1, 2), point(3, 4)}, {}, QSize(1, 1), true},
        {"huge radius", {point(0, 0, {}, {}, QStringLiteral("1e14")), point(1, 1)}, {}, QSize(801, 601), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        МассивТочек points = c.points;
        СостояниеВида view;
        view.ВыбраннаяТочка = 0;
        view.ВыбраннаяЛиния = static_cast<int>(points.size());
        const Rendered r = draw(points, c.lines, view, c.size);
        EXPECT_EQ(r.usable, c.usable);
        // A zoom a million times closer, and one a million times wider.
        view.МасштабВида = 1e-6f;
        draw(points, c.lines, view, c.size);
        view.МасштабВида = 1e6f;
        draw(points, c.lines, view, c.size);
    }
    // Lines without points: the view spans the start extents and the lines shrink to its centre.
    МассивТочек none;
    СостояниеВида view;
    view.ВыбраннаяЛиния = 0;
    const Rendered r = draw(none, {line(0, 0, 10, 10, QStringLiteral("сплошная"))}, view);
    EXPECT_GT(r.right - r.left, 2e15);
    EXPECT_EQ(r.status, QStringLiteral("Линия: x1 = 0; y1 = 0; x2 = 10; y2 = 10"));
}

// A screen text's halo is painted once and kept for the next pictures in the store the canvas is
// handed, moved by whole pixels to where the text stands. Over a grid of black lines, texts with
// halos (plain, italic, underlined, of two lines, again at other places, across the picture's
// edges) give the pixels of the halo stroked and filled on the picture itself, followed by the
// text, but for single pixels apart where an edge of the outline runs through a pixel's centre and
// rounds the other way at another place; the pictures a second time, every halo kept, are the
// same as the first, and so is the picture of a canvas given no store (it keeps its own).
TEST(DrawingCanvas, AScreenTextsKeptHaloGivesThePixelsOfItsStrokedOutline) {
    const QStringList texts{"н1", "н12 (13, 14, 15)", "ЗУ:42", "н1", "Wgj|", "a\nb"};
    const QPoint places[] = {{3, 4}, {40, 17}, {71, 55}, {-5, 90}, {120, 30}, {12, -6}, {140, 97}};
    QFont italic(QStringLiteral("DejaVu Sans"), 8);
    italic.setItalic(true);
    QFont underlined(QStringLiteral("DejaVu Sans"), 11);
    underlined.setUnderline(true);
    KeptHalos halos;
    QImage first;
    for (const QFont& font : {QFont(QStringLiteral("DejaVu Sans"), 8), italic, underlined})
        for (int round = 0; round < 3; ++round) {
            // Rounds 0 and 1 with the store, round 2 with none handed: the canvas's own, as empty
            // as the store was in round 0.
            SCOPED_TRACE(testing::Message() << font.toString().toStdString() << ", round " << round);
            QImage kept = hatchedGround(), stroked = hatchedGround();
            {
                DrawingCanvas canvas(kept);
                ASSERT_TRUE(canvas.setScale(0, 110, 160, 0));
                canvas.setFont(font);
                if (round < 2)
                    canvas.keepHalos(&halos);
                for (const QString& text : texts)
                    for (const QPoint& at : places) {
                        canvas.setTextPosition(QPointF(at.x() + 0.5, 110 - at.y() - 0.5));
                        canvas.printTextWithHalo(text);
                    }
            }
            QPainter painter(&stroked);
            const QFontMetricsF metrics(font, &stroked);
            for (const QString& text : texts)
                for (const QPoint& at : places) {
                    const QStringList lines = text.split(u'\n');
                    for (qsizetype i = 0; i < lines.size(); ++i) {
                        // A line below the first starts at the picture's left edge, on the pixel
                        // its top falls in.
                        const double top = std::floor(at.y() + 0.5 + i * metrics.lineSpacing());
                        const QPointF baseline(i == 0 ? at.x() : 0, top + metrics.ascent());
                        QPainterPath shapes;
                        shapes.addText(baseline, font, lines[i]);
                        painter.strokePath(shapes, QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                        painter.fillPath(shapes, Qt::white);
                        painter.setFont(font);
                        painter.setPen(Qt::black);
                        painter.drawText(baseline, lines[i]);
                    }
                }
            painter.end();
            const QImage bare = hatchedGround();
            std::vector<QPoint> differing;
            int halo = 0;
            for (int y = 0; y < kept.height(); ++y)
                for (int x = 0; x < kept.width(); ++x) {
                    if (kept.pixel(x, y) != stroked.pixel(x, y))
                        differing.push_back({x, y});
                    halo += stroked.pixel(x, y) != bare.pixel(x, y);
                }
            EXPECT_LE(differing.size() * 200, static_cast<size_t>(halo)) << differing.size() << " of " << halo;
            for (size_t i = 0; i < differing.size(); ++i)
                for (size_t j = i + 1; j < differing.size(); ++j) {
                    EXPECT_GT((differing[i] - differing[j]).manhattanLength(), 2)
                        << differing[i].x() << "," << differing[i].y() << " beside " << differing[j].x() << ","
                        << differing[j].y();
                }
            if (round == 0)
                first = kept;
            else
                EXPECT_EQ(kept, first);
        }
}

// A screen text's halo is put together from its letters' halos, each kept once per glyph and
// fraction of a pixel its origin falls on, on the picture the first time and into an image of the
// text's own when it is drawn again: texts that share letters at different fractions of a pixel,
// letters cut by each edge of the picture, and a text too long for an image of its own (its halo
// painted where it stands before) give the pixels of the text's outline stroked and filled on the
// picture itself, but for single pixels apart (as a whole text's kept halo, an outline moved from
// elsewhere); a second picture from the kept images is the same as the first, and so is the
// picture of a canvas given no store (it keeps its own).
TEST(DrawingCanvas, AScreenTextsHaloPutTogetherFromItsLettersGivesThePixelsOfItsStrokedOutline) {
    struct Case {
        const char* name;
        QFont font;
        QStringList texts;
        std::vector<QPoint> places;
    };
    const QFont small(QStringLiteral("DejaVu Sans"), 8);
    QFont italic(QStringLiteral("DejaVu Sans"), 9);
    italic.setItalic(true);
    const QFont large(QStringLiteral("DejaVu Sans"), 72);
    // 72-point letters in a line wider than any one image kept (four million pixels), most of it
    // beyond the picture's left edge.
    QString longText;
    while (QFontMetricsF(large).horizontalAdvance(longText) * QFontMetricsF(large).height() < 4.5e6)
        longText += QStringLiteral("н1 ЗУ:42, ");
    const Case cases[] = {
        {"shared letters", small, {"н1", "1н1", "11н", "н111 1н", ":ЗУ01", "ЗУ:101", "0,01 10,1"}, {{3, 4}, {41, 17}, {72, 55}, {9, 80}}},
        {"shared letters, italic", italic, {"н1", "1н1", "11н", "н111 1н", "fjW/|"}, {{2, 2}, {60, 30}, {20, 70}}},
        {"at the edges", small, {"н1", "11н", "ЗУ:42"}, {{-4, 40}, {-9, 3}, {148, 60}, {155, 20}, {70, -8}, {40, -3}, {30, 101}, {90, 105}}},
        {"a long text", large, {longText}, {{-20003, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The texts place one letter at three fractions of a pixel at least, or at an edge.
        std::set<double> fractions;
        for (const QString& text : c.texts) {
            QTextLayout layout(text, c.font);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            for (const QGlyphRun& run : line.glyphRuns())
                for (const QPointF& at : run.positions())
                    fractions.insert(at.x() - std::floor(at.x()));
        }
        EXPECT_GE(fractions.size(), 3u);
        QImage stroked = hatchedGround();
        {
            QPainter painter(&stroked);
            const QFontMetricsF metrics(c.font, &stroked);
            for (const QString& text : c.texts)
                for (const QPoint& at : c.places) {
                    const QPointF baseline(at.x(), at.y() + metrics.ascent());
                    QPainterPath shapes;
                    shapes.addText(baseline, c.font, text);
                    painter.strokePath(shapes, QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    painter.fillPath(shapes, Qt::white);
                    painter.setFont(c.font);
                    painter.setPen(Qt::black);
                    painter.drawText(baseline, text);
                }
        }
        const QImage bare = hatchedGround();
        int halo = 0;
        for (int y = 0; y < bare.height(); ++y)
            for (int x = 0; x < bare.width(); ++x)
                halo += stroked.pixel(x, y) != bare.pixel(x, y);
        ASSERT_GT(halo, 200);
        KeptHalos halos;
        QImage first;
        for (int round = 0; round < 3; ++round) {
            // Rounds 0 and 1 with the store, round 2 with none handed: the canvas's own.
            SCOPED_TRACE(testing::Message() << "round " << round);
            QImage kept = hatchedGround();
            {
                DrawingCanvas canvas(kept);
                ASSERT_TRUE(canvas.setScale(0, 110, 160, 0));
                canvas.setFont(c.font);
                if (round < 2)
                    canvas.keepHalos(&halos);
                for (const QString& text : c.texts)
                    for (const QPoint& at : c.places) {
                        canvas.setTextPosition(QPointF(at.x() + 0.5, 110 - at.y() - 0.5));
                        canvas.printTextWithHalo(text);
                    }
            }
            std::vector<QPoint> differing;
            for (int y = 0; y < kept.height(); ++y)
                for (int x = 0; x < kept.width(); ++x)
                    if (kept.pixel(x, y) != stroked.pixel(x, y))
                        differing.push_back({x, y});
            EXPECT_LE(differing.size() * 200, static_cast<size_t>(halo)) << differing.size() << " of " << halo;
            for (size_t i = 0; i < differing.size(); ++i)
                for (size_t j = i + 1; j < differing.size(); ++j)
                    EXPECT_GT((differing[i] - differing[j]).manhattanLength(), 2)
                        << differing[i].x() << "," << differing[i].y() << " beside " << differing[j].x() << ","
                        << differing[j].y();
            if (round == 0)
                first = kept;
            else
                EXPECT_EQ(kept, first);
        }
    }
}

namespace {

// A picture at 300 dots per inch, as a printed drawing's: white, or black (ink under every halo).
QImage printedGround(bool black) {
    QImage image(QSize(700, 260), QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(black ? Qt::black : Qt::white);
    return image;
}

// The texts of the printed-halo tests: shared letters, italics of another face, joined names.
const QStringList kPrintedTexts{"н1", "н12 (13, 14)", ":ЗУ42", "12,35", "Wgj|", "н101", "1н1"};

// The texts and where the tests print them, in the picture's pixels, at fractions of a pixel and
// across the picture's edges: one a place, apart, or each at every place, crowded one on another.
std::vector<std::pair<QString, QPointF>> printedTextsAt(bool apart) {
    std::vector<std::pair<QString, QPointF>> placed;
    for (int i = 0; i < 24; ++i) {
        if (apart)
            placed.push_back({kPrintedTexts[i % kPrintedTexts.size()],
                              QPointF(-25.63 + 240.19 * (i % 3) + (i % 5) * 0.29, -14.37 + 47.13 * (i / 3))});
        else
            for (const QString& text : kPrintedTexts)
                placed.push_back({text, QPointF(-30 + 29.37 * i, -20 + 11.13 * i + (i % 3) * 0.41)});
    }
    return placed;
}

// The texts printed on a smoothed canvas at 300 dots per inch in the text colour: without halos, with
// halos through the store, or with halos stroked whole where each stands, as a printed picture
// painted them before it kept them: the text's outline laid out on the screen and scaled to the printed
// text's advance, stroked as wide again as the halo on either side and filled, then the text.
enum class PrintedHalo { None, Stroked, Kept };
QImage printedTexts(bool black, bool apart, const QFont& font, int colour, PrintedHalo way, KeptHalos* halos = nullptr) {
    QImage image = printedGround(black);
    if (way == PrintedHalo::Stroked) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetricsF device(font, &image), screen(font);
        const double width = DrawingCanvas::haloPixelsAt(300);
        for (const auto& [text, at] : printedTextsAt(apart)) {
            QPainterPath shapes;
            shapes.addText(QPointF(0, 0), font, text);
            const double k = device.horizontalAdvance(text) / screen.horizontalAdvance(text);
            const QPointF baseline(at.x(), at.y() + device.ascent());
            shapes = QTransform::fromTranslate(baseline.x(), baseline.y()).scale(k, k).map(shapes);
            painter.strokePath(shapes, QPen(Qt::white, 2 * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(shapes, Qt::white);
            painter.setFont(font);
            painter.setPen(colour ? Qt::white : Qt::black);
            painter.drawText(baseline, text);
        }
        return image;
    }
    DrawingCanvas canvas(image, true);
    EXPECT_TRUE(canvas.setScale(0, image.height(), image.width(), 0));
    canvas.setFont(font);
    canvas.setTextColour(colour);
    if (halos)
        canvas.keepHalos(halos);
    for (const auto& [text, at] : printedTextsAt(apart)) {
        canvas.setTextPosition(QPointF(at.x(), image.height() - at.y()));
        if (way == PrintedHalo::Kept)
            canvas.printTextWithHalo(text);
        else
            canvas.printText(text);
    }
    return image;
}

}  // namespace

// A printed (smoothed) picture's halos are put together from its letters' halos too, each letter's
// origin taken to the nearest quarter of a pixel and the letters' covers added up as a stroke of
// their outlines adds them. On white paper a halo leaves every pixel as it was, so texts apart
// there give the pixels they gave when each halo was stroked where it stood: exactly, in plain
// letters, italics and underlined. Over ink (crowded white letters on black: the halo's cover
// and the letters' as one) the halo differs from the stroked one by less than half a pixel's
// cover: a pixel the stroke leaves bare with all around it stays bare, one it covers fully with
// all around keeps nine tenths of its cover at least (where two letters' edges meet in it). A
// store kept from a first picture gives a second one the same.
TEST(DrawingCanvas, APrintedTextsHaloPutTogetherFromItsLettersLeavesPaperAsTheStrokedHaloDid) {
    const QFont plain(QStringLiteral("DejaVu Sans"), 8);
    QFont italic(QStringLiteral("DejaVu Sans"), 9);
    italic.setItalic(true);
    QFont underlined(QStringLiteral("DejaVu Sans"), 8);
    underlined.setUnderline(true);
    for (const QFont& font : {plain, italic, underlined}) {
        SCOPED_TRACE(font.toString().toStdString());
        KeptHalos halos;
        const QImage onWhite = printedTexts(false, true, font, 0, PrintedHalo::Kept, &halos);
        ASSERT_GT(countInked(onWhite, onWhite.rect()), 2000);
        EXPECT_EQ(onWhite, printedTexts(false, true, font, 0, PrintedHalo::Stroked)) << "white paper left white";
        EXPECT_EQ(printedTexts(false, true, font, 0, PrintedHalo::Kept, &halos), onWhite) << "the halos kept";
        const QImage kept = printedTexts(true, false, font, 16777215, PrintedHalo::Kept, &halos);
        const QImage stroked = printedTexts(true, false, font, 16777215, PrintedHalo::Stroked);
        EXPECT_EQ(printedTexts(true, false, font, 16777215, PrintedHalo::Kept, &halos), kept) << "the halos kept";
        const auto cover = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); };
        // Whether the stroke leaves the pixels around (x, y) all at that cover.
        const auto around = [&](int x, int y, int value) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < stroked.width() && y + dy < stroked.height() &&
                        cover(stroked, x + dx, y + dy) != value)
                        return false;
            return true;
        };
        qint64 halo = 0;
        QStringList wrong;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x) {
                const int a = cover(kept, x, y), b = cover(stroked, x, y);
                halo += b > 0;
                if (std::abs(a - b) >= 128 || (around(x, y, 255) && a < 230) || (around(x, y, 0) && a != 0))
                    wrong << QStringLiteral("%1,%2: %3 for %4").arg(x).arg(y).arg(a).arg(b);
            }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " pixels, the first: " << wrong.mid(0, 5).join("; ").toStdString();
        ASSERT_GT(halo, 10000);
    }
}

// A text's ink is drawn from the glyphs its one layout gave (for its size, its halo and its ink):
// pixel for pixel what QPainter::drawText draws at the same place, on the screen (hard pixels, the
// text at its whole pixel) and on printed pictures of 300 and 600 dots per inch (smoothed, the text
// at fractions of a pixel, across the picture's edges), in several faces, italics, bold and
// underlined, Cyrillic, digits, Latin pairs a face kerns, a letter no face here has, a word right
// to left; laid out by the canvas or first by a label's measure sharing its store (as a picture's
// labels are measured before they are drawn); and its advance is QFontMetricsF's in both.
TEST(DrawingCanvas, ATextsInkFromItsLaidOutGlyphsIsDrawTextsPixelForPixel) {
    const QStringList texts{"н1",       "н12 (13, 14, 15)", ":ЗУ42",     "12,35",   "Wgj|",   "50:01:0101001:123",
                            "AV To Ta", "fi ffl",           "ёЁйЙ щЩ ъ", "中 н5",    "  н7 ",  "1234567890",
                            "н1 שלום 2"};
    QFont italic(QStringLiteral("DejaVu Sans"), 9);
    italic.setItalic(true);
    QFont bold(QStringLiteral("Lato"), 9);
    bold.setBold(true);
    QFont underlined(QStringLiteral("DejaVu Sans"), 8);
    underlined.setUnderline(true);
    // DejaVu Serif has no Hebrew letters: "שלום" is a run in DejaVu Sans, its line under it drawn
    // for that run, an underlined text with a fallback run on every machine (tests/support/TestFonts.h).
    QFont underlinedSerif(QStringLiteral("DejaVu Serif"), 8);
    underlinedSerif.setUnderline(true);
    const QFont fonts[] = {QFont(QStringLiteral("DejaVu Sans"), 8), italic, QFont(QStringLiteral("DejaVu Serif"), 10), bold,
                           QFont(QStringLiteral("DejaVu Sans"), 14), underlined, underlinedSerif};
    for (const int dpi : {96, 300, 600}) {
        const bool smooth = dpi != 96;
        for (const QFont& font : fonts) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, " << font.toString().toStdString());
            QImage drawn(QSize(dpi * 4, dpi * 3), QImage::Format_RGB32);
            const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
            drawn.setDotsPerMeterX(dotsPerMetre);
            drawn.setDotsPerMeterY(dotsPerMetre);
            drawn.fill(Qt::white);
            QImage expected = drawn;
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing, smooth);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QFontMetricsF metrics(font, &expected);
            {
                DrawingCanvas canvas(drawn, smooth);
                ASSERT_TRUE(canvas.setScale(0, drawn.height(), drawn.width(), 0));
                canvas.setFont(font);
                const мерыРисунка::МеркаПодписи measure(font, мерыРисунка::устройство(dpi), &canvas.shapedTexts());
                for (int i = 0; i < 60; ++i) {
                    const QString& text = texts[i % texts.size()];
                    // Some across the left and the top edge; on paper at fractions of a pixel.
                    QPointF at(-20 + (i * 0.173 + (i % 7) * 0.31) * drawn.width(), -8 + (i * 0.41 + (i % 5) * 0.13) * drawn.height());
                    at = QPointF(std::fmod(at.x(), drawn.width() - 10), std::fmod(at.y(), drawn.height() - 10));
                    if (!smooth)
                        at = QPointF(std::floor(at.x()), std::floor(at.y()));
                    else
                        at += QPointF(0.37 + i * 0.011, 0.29 + i * 0.017);
                    // To 1024ths of a pixel, which the canvas's scale carries there and back exactly
                    // (h - (h - y) is y), so that drawText is asked for the very place the canvas
                    // draws at: a line under the text lies where its baseline is, to the last bit,
                    // and a smoothed edge of it is a pixel's gray to the last step.
                    at = QPointF(std::round(at.x() * 1024) / 1024, std::round(at.y() * 1024) / 1024);
                    // Texts met for the first time in the second half laid out by the measure.
                    if (i >= 30) {
                        EXPECT_EQ(measure.ширина(text + QString::number(i)), metrics.horizontalAdvance(text + QString::number(i)));
                    }
                    const QString printed = i >= 30 ? text + QString::number(i) : text;
                    canvas.setTextPosition(QPointF(at.x(), drawn.height() - at.y()));
                    canvas.printText(printed);
                    painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), printed);
                    EXPECT_EQ(canvas.textPixels(printed).width(), metrics.horizontalAdvance(printed)) << printed.toStdString();
                    EXPECT_EQ(measure.ширина(printed), metrics.horizontalAdvance(printed)) << printed.toStdString();
                }
            }
            painter.end();
            ASSERT_GT(countInked(expected, expected.rect()), 20 * dpi);
            EXPECT_EQ(drawn, expected);
        }
    }
}
