#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <limits>

#include "drawing/DrawingPicture.h"
#include "drawing/PictureMeasures.h"
#include "drawing/PointLabelPlacement.h"
#include "drawing/widgets/RenderHelpers.h"
#include "plan/DrawingStyles.h"
#include "support/LabelInk.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

using namespace render;

namespace {

bool reddish(QRgb c) { return qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100; }

// The longest run of red pixels in a row (or a column).
int longestRedRun(const QImage& image, int index, bool column = false) {
    const int length = column ? image.height() : image.width();
    int best = 0, run = 0;
    for (int i = 0; i < length; ++i) {
        run = reddish(column ? image.pixel(index, i) : image.pixel(i, index)) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

ПараметрыРисункаЧертежа paper(double widthMm, double heightMm, double scale = 500) {
    ПараметрыРисункаЧертежа p;
    p.знаменательМасштаба = scale;
    p.ширинаММ = widthMm;
    p.высотаММ = heightMm;
    return p;
}

// The rows of a picture holding ink inside a rectangle.
int inkedRows(const QImage& image, QRect area) {
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        rows += countInked(image, QRect(area.left(), y, area.width(), 1)) > 0;
    return rows;
}

}  // namespace

TEST(DrawingPicture, FiftyMetresAtOneToFiveHundredMeasureAHundredMillimetres) {
    const РисунокЧертежа picture =
        НарисоватьРисунокЧертежа({}, {line(0, 0, 0, 50, QStringLiteral("сплошная"))}, {}, {}, paper(150, 100));
    ASSERT_FALSE(picture.изображение.isNull()) << picture.ошибка.toStdString();
    EXPECT_EQ(picture.изображение.size(), QSize(1772, 1181));
    const int row = picture.изображение.height() / 2;
    EXPECT_NEAR(longestRedRun(picture.изображение, row), 1181, 1);
    // The line is centred: the frame is centred on the drawing.
    int first = 0;
    while (!reddish(picture.изображение.pixel(first, row)))
        ++first;
    EXPECT_NEAR(first, (1772 - 1181) / 2.0, 1.5);
    // At 1:1000 half as long.
    const РисунокЧертежа smaller =
        НарисоватьРисунокЧертежа({}, {line(0, 0, 0, 50, QStringLiteral("сплошная"))}, {}, {}, paper(150, 100, 1000));
    EXPECT_NEAR(longestRedRun(smaller.изображение, row), 590.5, 1);
}

TEST(DrawingPicture, PngHasTheFramesSizeAndResolution) {
    МассивТочек points{point(0, 0, QStringLiteral("1:2:3:4"), QStringLiteral("н1"), QStringLiteral("окружн. зал.")),
                       point(30, 20, QStringLiteral("1:2:3:4"), QStringLiteral("н2"), QStringLiteral("окружн. зал."))};
    const РисунокЧертежа picture = НарисоватьРисунокЧертежа(points, {}, {}, {}, paper(210, 297));
    ASSERT_FALSE(picture.изображение.isNull());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Чертеж.png"));
    QString error;
    ASSERT_TRUE(ЗаписатьРисунокЧертежа(path, picture.изображение, &error)) << error.toStdString();
    QImage read(path);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(2480, 3508));
    EXPECT_EQ(read.dotsPerMeterX(), 11811);
    EXPECT_EQ(read.dotsPerMeterY(), 11811);
    EXPECT_GT(countInked(read, read.rect()), 100);

    // A folder that does not exist: a message, no file.
    EXPECT_FALSE(ЗаписатьРисунокЧертежа(dir.filePath(QStringLiteral("нет/Чертеж.png")), picture.изображение, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удалось записать рисунок чертежа")));
}

TEST(DrawingPicture, WidthsAndSymbolsAreMeasuredOnPaper) {
    // 1 mm at 300 dpi is 11.8 pixels; the symbol unit, 50 twips, is 10.4 pixels.
    МассивТочек points{point(0, 0, {}, {}, QStringLiteral("окружн. зал."), QStringLiteral("красный"), QStringLiteral("нет")),
                       point(0, 40, {}, {}, QStringLiteral("окружн. зал."), QStringLiteral("красный"), QStringLiteral("нет"))};
    ПараметрыРисункаЧертежа p = paper(100, 100);
    p.подписи = false;
    const РисунокЧертежа picture =
        НарисоватьРисунокЧертежа(points, {line(-20, 20, 20, 20, QStringLiteral("1"))}, {}, {}, p);
    const QImage& image = picture.изображение;
    // The wide line north-south through the middle.
    const int middleRow = image.height() / 2 - 200;
    int width = 0;
    for (int x = 0; x < image.width(); ++x)
        width += reddish(image.pixel(x, middleRow));
    EXPECT_NEAR(width, 11.8, 1.0);
    // The disc of the point at the west end: 2u across and its outline of one pixel (1/96 inch).
    const int westColumn = static_cast<int>(std::round(image.width() / 2.0 - 20 * 2 / 25.4 * 300));
    EXPECT_NEAR(longestRedRun(image, westColumn, true), 2 * 50 / 1440.0 * 300 + 300 / 96.0, 1.5);
}

TEST(DrawingPicture, LabelsTakeTheFontsOfTheLabelStyles) {
    // No segment between them: a line east of н1 would keep its label off its usual place.
    МассивТочек points{point(0, 0, QStringLiteral("1:2:3:4"), QStringLiteral("н1"), QStringLiteral("нет"),
                             QStringLiteral("черный"), QStringLiteral("нет")),
                       point(0, 30, QStringLiteral("1:2:3:4"), QStringLiteral("н2"), QStringLiteral("нет"),
                             QStringLiteral("черный"), QStringLiteral("нет"))};
    ПараметрыРисункаЧертежа small = paper(100, 60);
    small.стилиПодписей[ПодписиТочек].размер = 6;
    small.стилиПодписей[ПодписиУчастков].размер = 6;
    ПараметрыРисункаЧертежа large = small;
    large.стилиПодписей[ПодписиТочек].размер = 18;
    const QImage a = НарисоватьРисунокЧертежа(points, {}, {}, {}, small).изображение;
    const QImage b = НарисоватьРисунокЧертежа(points, {}, {}, {}, large).изображение;
    // The label of the west point: right of and below it. The picture is centred on what it
    // draws, labels included.
    const auto west = [&](const ПараметрыРисункаЧертежа& p) {
        const Габариты г = ГабаритыРисунка(points, {}, {}, p);
        const double pxPerMetre = 1000 / p.знаменательМасштаба / 25.4 * 300;
        const int x = static_cast<int>(a.width() / 2.0 - (г.minY + г.maxY) / 2 * pxPerMetre);
        const int y = static_cast<int>(a.height() / 2.0 + (г.minX + г.maxX) / 2 * pxPerMetre);
        return QRect(x + 2, y + 2, 300, 150);
    };
    const int smallRows = inkedRows(a, west(small));
    const int largeRows = inkedRows(b, west(large));
    EXPECT_GT(smallRows, 10);
    EXPECT_NEAR(static_cast<double>(largeRows) / smallRows, 3.0, 0.6);
}

TEST(DrawingPicture, BadFramesAndScalesGiveAReasonAndNoImage) {
    const МассивТочек points{point(0, 0), point(10, 10)};
    const struct {
        ПараметрыРисункаЧертежа params;
        const char16_t* error;
    } cases[] = {
        {paper(0, 100), u"Размер рисунка чертежа должен быть больше нуля."},
        {paper(100, -1), u"Размер рисунка чертежа должен быть больше нуля."},
        {paper(0.01, 0.01), u"Размер рисунка чертежа должен быть больше нуля."},
        {paper(100, 100, 0), u"Масштаб рисунка чертежа должен быть больше нуля."},
        {paper(100, 100, std::numeric_limits<double>::quiet_NaN()), u"Масштаб рисунка чертежа должен быть больше нуля."},
        {paper(5000, 5000), u"Рисунок чертежа слишком велик: 59055 × 59055 точек."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.error).toStdString());
        const РисунокЧертежа picture = НарисоватьРисунокЧертежа(points, {}, {}, {}, c.params);
        EXPECT_TRUE(picture.изображение.isNull());
        EXPECT_EQ(picture.ошибка, QString::fromUtf16(c.error));
    }
    // Nothing to draw: a white picture of the frame's size.
    const РисунокЧертежа empty = НарисоватьРисунокЧертежа({}, {}, {}, {}, paper(20, 10));
    ASSERT_FALSE(empty.изображение.isNull());
    EXPECT_EQ(countInked(empty.изображение, empty.изображение.rect()), 0);
}

// Every symbol and line style with labels over a raster, on the screen and on paper. The
// pictures are written to TESSERA_SAMPLE_DIR when it is set, to be looked at.
TEST(DrawingPicture, SampleSheetShowsEveryStyle) {
    МассивТочек points;
    const QList<СимволТочки>& symbols = ТаблицаСимволовТочек();
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        ТочкаЧертежа p = point(100 - 6 * static_cast<double>(i), 10, QStringLiteral("Символы"), symbols[i].имя,
                               symbols[i].имя, i % 2 ? QStringLiteral("красный") : QStringLiteral("черный"),
                               QStringLiteral("нет"));
        p.Курсив = i % 3 == 0;
        p.Подчеркнутая = i % 4 == 0;
        points.push_back(p);
    }
    points.push_back(point(10, 25, QStringLiteral("радиус"), QStringLiteral("5 м"), QStringLiteral("станция 5"),
                           QStringLiteral("зеленый"), QStringLiteral("нет")));
    const QList<QPair<double, double>> plot{{95, 80}, {95, 110}, {70, 115}, {65, 85}, {95, 80}};
    for (const auto& [x, y] : plot)
        points.push_back(point(x, y, QStringLiteral("50:01:0101001:15"), QStringLiteral("н"), QStringLiteral("окружн."),
                               QStringLiteral("черный"), QStringLiteral("двойная"), QStringLiteral("красный")));
    МассивЛиний lines;
    QStringList styles = ТипыЛиний();
    styles << QStringLiteral("0,25") << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("3")
           << QStringLiteral("нет");
    for (qsizetype i = 0; i < styles.size(); ++i)
        lines.push_back(line(100 - 6 * static_cast<double>(i), 35, 100 - 6 * static_cast<double>(i), 60, styles[i],
                             i % 2 ? QStringLiteral("16711680") : QStringLiteral("т.зеленый"), true));
    QImage raster(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            raster.setPixel(x, y, (x / 8 + y / 8) % 2 ? qRgb(235, 235, 215) : qRgb(215, 230, 240));
    const РастрРаздела registration = [] {
        РастрРаздела r;
        r.Зарегистрирован = true;
        r.МинX = 0;
        r.МаксX = 105;
        r.МинY = 0;
        r.МаксY = 130;
        return r;
    }();

    МассивТочек screenPoints = points;
    СостояниеВида view;
    view.ВыбраннаяТочка = 16;
    const Rendered screen = draw(screenPoints, lines, view, QSize(1200, 900), registration, raster);
    ПараметрыРисункаЧертежа p = paper(180, 150, 800);
    p.сокращатьНомера = true;
    p.стилиПодписей[ПодписиУчастков].жирный = true;
    p.стилиПодписей[ПодписиУчастков].размер = 10;
    const РисунокЧертежа printed = НарисоватьРисунокЧертежа(points, lines, registration, raster, p);
    ASSERT_FALSE(printed.изображение.isNull());

    // Every symbol is drawn: ink around each point beyond its dot, except the dot-only symbol.
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        SCOPED_TRACE(symbols[i].имя.toStdString());
        const QPoint c = screen.pixel(100 - 6 * static_cast<double>(i), 10);
        int ink = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= -1; ++dx) {
                const QRgb colour = screen.image.pixel(c + QPoint(dx, dy));
                ink += colour == kRed || colour == kBlack;
            }
        if (symbols[i].имя == QStringLiteral("точка"))
            EXPECT_EQ(ink, 0);
        else
            EXPECT_GT(ink, 0);
    }
    EXPECT_EQ(screen.status, QStringLiteral("Точка №5 м: x = 10; y = 25"));
    if (const QString folder = qEnvironmentVariable("TESSERA_SAMPLE_DIR"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        QString error;
        EXPECT_TRUE(ЗаписатьРисунокЧертежа(folder + QStringLiteral("/чертеж-экран.png"), screen.image, &error));
        EXPECT_TRUE(ЗаписатьРисунокЧертежа(folder + QStringLiteral("/чертеж-бумага.png"), printed.изображение, &error));
    }
}

// A point met twice (shared by two contours, or closing its contour) is labelled once: its
// picture is the picture of the same contours whose second copy of the point has no label,
// not a label printed over itself.
TEST(DrawingPicture, APointSharedByTwoContoursIsLabelledOnce) {
    const auto contours = [](const QString& secondLabel) {
        const auto point = [](const QString& key, const QString& label, double x, double y) {
            ТочкаЧертежа т;
            т.КлючКонтура = key;
            т.Обозначение = label;
            т.X = x;
            т.Y = y;
            т.ТипТочки = QStringLiteral("нет");
            т.ТипЛинии = QStringLiteral("сплошная");
            т.ЦветЛинии = QStringLiteral("черный");
            т.ЦветТочки = QStringLiteral("красный");
            return т;
        };
        return МассивТочек{point(":ЗУ1", "н1", 0, 0), point(":ЗУ1", "н2", 0, 20), point(":ЗУ1", "н3", 20, 20),
                           point(":ЗУ2", "н4", 0, -20), point(":ЗУ2", secondLabel, 0, 0),
                           point(":ЗУ2", "н5", 20, -20)};
    };
    const РисунокЧертежа twice = НарисоватьРисунокЧертежа(contours("н1"), {}, {}, {}, paper(100, 100, 500));
    const РисунокЧертежа once = НарисоватьРисунокЧертежа(contours(""), {}, {}, {}, paper(100, 100, 500));
    ASSERT_FALSE(twice.изображение.isNull());
    ASSERT_FALSE(once.изображение.isNull());
    EXPECT_TRUE(twice.изображение == once.изображение);
}

// Sixty points within three quarters of a millimetre at 1:500: at the scale found for the frame
// every label is whole inside the picture, of at most ten names, and no red ink touches the
// picture's edge; in a frame too small for them at that scale the labels its edge cuts are told.
TEST(DrawingPicture, NoLabelIsCutByTheFrameUntold) {
    МассивТочек points;
    for (int i = 0; i < 60; ++i) {
        ТочкаЧертежа т;
        т.X = 1000 + (i % 8) * 0.05;
        т.Y = 2000 + (i / 8) * 0.05;
        т.Обозначение = QStringLiteral("н%1").arg(i + 1);
        т.КлючКонтура = QStringLiteral(":ЗУ1");
        т.ТипТочки = QStringLiteral("нет");
        т.ЦветТочки = QStringLiteral("красный");
        т.ТипЛинии = QStringLiteral("нет");
        points.push_back(т);
    }
    ПараметрыРисункаЧертежа p = paper(180, 120, 500);
    p.знаменательМасштаба = МасштабРисункаВРамку(points, {}, {}, p);
    const РисунокЧертежа fitted = НарисоватьРисунокЧертежа(points, {}, {}, {}, p);
    ASSERT_FALSE(fitted.изображение.isNull()) << fitted.ошибка.toStdString();
    EXPECT_TRUE(fitted.подписиЗаРамкой.isEmpty()) << fitted.подписиЗаРамкой.join(", ").toStdString();
    const QImage& image = fitted.изображение;
    for (int x = 0; x < image.width(); ++x)
        for (int y : {0, image.height() - 1})
            ASSERT_FALSE(reddish(image.pixel(x, y))) << "ink at the edge: " << x << ", " << y;
    for (int y = 0; y < image.height(); ++y)
        for (int x : {0, image.width() - 1})
            ASSERT_FALSE(reddish(image.pixel(x, y))) << "ink at the edge: " << x << ", " << y;
    p.ширинаММ = 25;
    p.высотаММ = 25;
    const РисунокЧертежа small = НарисоватьРисунокЧертежа(points, {}, {}, {}, p);
    ASSERT_FALSE(small.изображение.isNull());
    EXPECT_FALSE(small.подписиЗаРамкой.isEmpty());
    for (const QString& label : small.подписиЗаРамкой)
        EXPECT_LE(label.split(QRegularExpression("[ (),]+"), Qt::SkipEmptyParts).size(), 10) << label.toStdString();
}

// A contour four millimetres across on paper, smaller than its caption: its caption «:ЗУ1»
// (black) and the names of its three points (red, green, blue) print apart on the picture.
TEST(DrawingPicture, ASmallContoursCaptionPrintsApartFromItsPointNames) {
    const char* colours[] = {"красный", "зеленый", "голубой"};
    const double north[] = {1000, 1002, 1000}, east[] = {2000, 2001, 2002};
    МассивТочек points;
    for (int i = 0; i < 3; ++i) {
        ТочкаЧертежа т;
        т.X = north[i];
        т.Y = east[i];
        т.Обозначение = QStringLiteral("н%1").arg(i + 1);
        т.КлючКонтура = QStringLiteral(":ЗУ1");
        т.ТипТочки = QStringLiteral("нет");
        т.ЦветТочки = QString::fromUtf8(colours[i]);
        т.ТипЛинии = QStringLiteral("нет");
        points.push_back(т);
    }
    const РисунокЧертежа picture = НарисоватьРисунокЧертежа(points, {}, {}, {}, paper(60, 40, 500));
    ASSERT_FALSE(picture.изображение.isNull());
    const QImage& image = picture.изображение;
    if (!screenshotFolder().isEmpty())
        image.save(screenshotFolder() + QStringLiteral("/picture-small-contour.png"));
    const int letter = static_cast<int>(300 / 25.4 * 0.5);
    const QRect caption = label_ink::подписьЦвета(
        image, [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) < 90; }, letter);
    ASSERT_FALSE(caption.isEmpty()) << "the caption is printed";
    const std::function<bool(QRgb)> inks[] = {&label_ink::красные, &label_ink::зеленые, &label_ink::голубые};
    QList<QRect> names;
    for (const auto& ink : inks) {
        names << label_ink::подписьЦвета(image, ink, letter);
        ASSERT_FALSE(names.last().isEmpty());
        EXPECT_FALSE(names.last().intersects(caption)) << "a name under the caption";
    }
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_FALSE(names[a].intersects(names[b])) << a << " over " << b;
    EXPECT_TRUE(picture.подписиКонтуровПоверх.empty());
}

// Four contours of one box 4 mm across on paper, far from any symbol (too small for a caption to
// move farther inside it): their captions take the free places at the box and around it, and the
// one left over prints over another caption: neither reads, and both are named so, not as
// printed over anything.
TEST(DrawingPicture, ACaptionOverAnotherCaptionIsNamedUnreadable) {
    МассивТочек points;
    for (int k = 1; k <= 4; ++k)
        for (double d : {0.0, 2.0}) {
            ТочкаЧертежа т;
            т.X = 1000 + d;
            т.Y = 2000 + d;
            т.КлючКонтура = QStringLiteral(":ЗУ%1").arg(k);
            т.ТипТочки = QStringLiteral("нет");
            т.ЦветТочки = QStringLiteral("черный");
            т.ТипЛинии = QStringLiteral("нет");
            points.push_back(т);
        }
    const РисунокЧертежа picture = НарисоватьРисунокЧертежа(points, {}, {}, {}, paper(150, 150, 500));
    ASSERT_FALSE(picture.изображение.isNull());
    EXPECT_TRUE(picture.подписиКонтуровПоверх.empty());
    ASSERT_EQ(picture.подписиКонтуровНеЧитаются.size(), 2) << picture.подписиКонтуровНеЧитаются.join(", ").toStdString();
    EXPECT_TRUE(picture.подписиКонтуровНеЧитаются.contains(":ЗУ4"));
    EXPECT_TRUE(picture.подписиЗаРамкой.isEmpty()) << picture.подписиЗаРамкой.join(", ").toStdString();
}

// A picture's image, small or large (a large one's memory taken apart from QImage's own, in huge
// pages where the system gives them), is an ordinary image: its size, lines and format; painted,
// read and copied; a copy painted on leaves it as it was, and it outlives the copies and they it.
TEST(DrawingPicture, APicturesImageLargeOrSmallIsAnOrdinaryImage) {
    struct Case {
        int width, height;
        QImage::Format format;
    };
    // 4961 x 3508 is an A3 sheet at 300 dots per inch; odd widths give lines padded to 4 bytes.
    const Case cases[] = {{120, 80, QImage::Format_RGB32},
                          {4961, 3508, QImage::Format_RGB32},
                          {4097, 4099, QImage::Format_ARGB32_Premultiplied},
                          {16383, 1031, QImage::Format_Grayscale8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", format " << c.format);
        QImage copy;
        {
            QImage image = мерыРисунка::изображениеРисунка(c.width, c.height, c.format);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(c.width, c.height));
            EXPECT_EQ(image.format(), c.format);
            EXPECT_EQ(image.bytesPerLine(), QImage(c.width, 1, c.format).bytesPerLine());
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                painter.fillRect(QRect(c.width - 7, c.height - 5, 7, 5), Qt::black);
            }
            EXPECT_EQ(qGray(image.pixel(0, 0)), 255);
            EXPECT_EQ(qGray(image.pixel(c.width - 1, c.height - 1)), 0);
            EXPECT_EQ(qGray(image.pixel(c.width - 8, c.height - 1)), 255);
            copy = image;
            QImage painted = image;
            painted.setPixel(0, 0, qRgb(0, 0, 0));
            EXPECT_EQ(qGray(image.pixel(0, 0)), 255) << "a copy painted on leaves the picture as it was";
            EXPECT_EQ(qGray(painted.pixel(0, 0)), 0);
        }
        EXPECT_EQ(qGray(copy.pixel(c.width - 1, c.height - 1)), 0) << "a copy outlives the picture";
        EXPECT_EQ(qGray(copy.pixel(c.width / 2, c.height / 2)), 255);
    }
}
