#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "drawing/DrawingPicture.h"
#include "drawing/widgets/RenderHelpers.h"
#include "support/Screenshots.h"

// The labels of an ordinary plot take places that cover no ink: the viewer and the printed
// picture show every symbol, line, circle and length figure exactly as they show them with the
// names left empty.

namespace {

struct Участок {
    МассивТочек точки;
    МассивЛиний линии;
};

// Eight corners some 40 m across, each a black filled circle «окружн. зал.» named н1..н8, the
// red boundary closing at н1 again; a free line with its length shown, and a point with a circle
// of 3 m, inside the plot. Without `имена` the same with every name empty.
Участок обычный(bool имена) {
    Участок у;
    for (int k = 0; k <= 8; ++k) {
        const double угол = (k % 8) * std::numbers::pi / 4 + std::numbers::pi / 8;
        у.точки.push_back(render::point(1000 + 20 * std::cos(угол), 2000 + 20 * std::sin(угол), ":ЗУ1",
                                        имена ? QStringLiteral("н%1").arg(k % 8 + 1) : QString(), "окружн. зал.",
                                        "черный", "сплошная", "красный"));
    }
    у.точки.push_back(render::point(1003, 2006, {}, имена ? "т9" : "", "3", "синий", "нет"));
    у.линии.push_back(render::line(990, 1992, 1008, 1992, "сплошная", "зеленый", true));
    return у;
}

// The pixels inked without the names that differ with them. A smoothed pixel beside a text drawn
// in both may differ by a few levels of a channel (the fonts' outlines are cached as the program
// ran before): ink lost differs by far more.
int потеряно(const QImage& безИмен, const QImage& сИменами) {
    const auto разные = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 || std::abs(qBlue(a) - qBlue(b)) > 8;
    };
    int n = 0;
    for (int y = 0; y < безИмен.height(); ++y)
        for (int x = 0; x < безИмен.width(); ++x)
            n += (безИмен.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF && разные(безИмен.pixel(x, y), сИменами.pixel(x, y));
    return n;
}

// The pixels white without the names and inked with them: the names' letters.
int добавлено(const QImage& безИмен, const QImage& сИменами) {
    int n = 0;
    for (int y = 0; y < безИмен.height(); ++y)
        for (int x = 0; x < безИмен.width(); ++x)
            n += (безИмен.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF && (сИменами.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

}  // namespace

// The viewer at its fitted view: not one pixel of the symbols, the boundary, the circle, the
// free line or its length figure changes when the names are printed.
TEST(LabelsKeepInkWhole, TheViewerShowsAnOrdinaryPlotsInkAsWithoutItsNames) {
    Участок с = обычный(true), без = обычный(false);
    СостояниеВида вид;
    вид.ФормаЗагружена = true;
    вид.keyABC = true;
    const render::Rendered сИменами = render::draw(с.точки, с.линии, вид);
    const render::Rendered безИмен = render::draw(без.точки, без.линии, вид);
    ASSERT_TRUE(сИменами.usable);
    if (!screenshotFolder().isEmpty())
        сИменами.image.save(screenshotFolder() + QStringLiteral("/viewer-ordinary-plot.png"));
    EXPECT_EQ(потеряно(безИмен.image, сИменами.image), 0);
    EXPECT_GT(добавлено(безИмен.image, сИменами.image), 9 * 15) << "the nine names are shown";
}

// The printed picture at 1:500, 300 dpi, smoothed: the same. (A registered raster larger than the
// frame, its image not loaded, holds the frame's centre where it stands with the names and
// without them.)
TEST(LabelsKeepInkWhole, ThePrintedPictureKeepsAnOrdinaryPlotsInkAsWithoutItsNames) {
    const Участок с = обычный(true), без = обычный(false);
    РастрРаздела растр;
    растр.Зарегистрирован = true;
    растр.МинX = 960;
    растр.МаксX = 1040;
    растр.МинY = 1950;
    растр.МаксY = 2050;
    ПараметрыРисункаЧертежа п;
    п.знаменательМасштаба = 500;
    п.ширинаММ = 150;
    п.высотаММ = 120;
    const РисунокЧертежа сИменами = НарисоватьРисунокЧертежа(с.точки, с.линии, растр, {}, п);
    const РисунокЧертежа безИмен = НарисоватьРисунокЧертежа(без.точки, без.линии, растр, {}, п);
    ASSERT_FALSE(сИменами.изображение.isNull()) << сИменами.ошибка.toStdString();
    if (!screenshotFolder().isEmpty())
        сИменами.изображение.save(screenshotFolder() + QStringLiteral("/picture-ordinary-plot.png"));
    EXPECT_EQ(потеряно(безИмен.изображение, сИменами.изображение), 0);
    EXPECT_GT(добавлено(безИмен.изображение, сИменами.изображение), 9 * 100) << "the nine names are printed";
    EXPECT_TRUE(сИменами.подписиПоверхЧернил.empty());
    EXPECT_TRUE(сИменами.подписиПоверх.isEmpty());
    EXPECT_TRUE(сИменами.подписиКонтуровПоверх.empty());
}
