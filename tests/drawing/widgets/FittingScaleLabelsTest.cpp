#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <cmath>

#include "drawing/DrawingPicture.h"
#include "drawing/PointLabelPlacement.h"
#include "drawing/widgets/RenderHelpers.h"

// The fitting scale holds every label inside the frame, however wide, while one exists.

namespace {

// A line 100 m long west to east; only its eastern end is named, with a label wider than half the
// frame. Its places to the west touch the line, to the east leave the frame: it fits only under
// its point, centred, when the line is short enough on paper.
МассивТочек линияСИменем(const QString& имя) {
    return {render::point(1000, 2000, {}, {}, "нет", "черный", "сплошная", "красный"),
            render::point(1000, 2100, {}, имя, "нет", "черный", "сплошная", "красный")};
}

// The label's width on paper in millimetres, in the labels' font (DejaVu Sans 8 pt) at 300 dpi.
double ширинаМм(const QString& текст) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(std::lround(300 / 0.0254)));
    device.setDotsPerMeterY(device.dotsPerMeterX());
    QFont шрифт(QStringLiteral("DejaVu Sans"));
    шрифт.setPointSizeF(8);
    return QFontMetricsF(шрифт, &device).horizontalAdvance(текст) * 25.4 / 300;
}

}  // namespace

// Worked by hand: the frame is 100 mm wide; each end of the line keeps the room of the largest
// symbol beside it, 2 units of 50 twips and half a millimetre (2 × 0.8819 + 0.5 = 2.2639 mm), so
// the line fits at no more than 100 - 2 × 2.2639 = 95.472 mm on paper: 1:N with N >= 100 000 /
// 95.472 = 1047.4, rounded up to two digits 1:1100. There the eastern name, wider than half the
// frame, stands inside it (to the west, below its point's corner, clear of the line: nothing to
// say). The search used to stop at the line's bare scale, 1:1000, once a label was wider than
// half the frame; a short name was never stopped.
TEST(FittingScaleLabels, TheSearchGoesOnWhenALabelIsWiderThanHalfTheFrame) {
    const QString имя = QStringLiteral("н1 — граница смежного участка с длинным именем");
    const double L = ширинаМм(имя);
    ASSERT_GT(L, 52);
    ASSERT_LT(L, 90);
    const МассивТочек точки = линияСИменем(имя);
    ПараметрыРисункаЧертежа п;
    п.ширинаММ = 100;
    п.высотаММ = 40;
    const double символМм = 2 * 50 / 1440.0 * 25.4 + 0.5;
    const МасштабВРамку подбор = ПодобратьМасштабВРамку(точки, {}, {}, п);
    EXPECT_EQ(подбор.знаменатель, ОкруглитьМасштаб(100'000 / (100 - 2 * символМм)));
    EXPECT_EQ(подбор.знаменатель, 1100);
    EXPECT_TRUE(подбор.всеВнутри);
    EXPECT_TRUE(подбор.шире.isEmpty());
    EXPECT_EQ(МасштабРисункаВРамку(точки, {}, {}, п), 1100);
    EXPECT_EQ(МасштабРисункаВРамку(линияСИменем("н1"), {}, {}, п), 1100);
    п.знаменательМасштаба = подбор.знаменатель;
    const РисунокЧертежа впору = НарисоватьРисунокЧертежа(точки, {}, {}, {}, п);
    EXPECT_TRUE(впору.подписиЗаРамкой.isEmpty()) << впору.подписиЗаРамкой.join(", ").toStdString();
    EXPECT_TRUE(впору.подписиПоверхЧернил.empty());
    EXPECT_TRUE(впору.подписиПоверх.isEmpty());
}

// A label wider than the frame itself: no scale holds it. The search does not shrink the drawing
// for it, and names it; a label that fits is not named.
TEST(FittingScaleLabels, ALabelWiderThanTheFrameIsNamedAsHeldByNoScale) {
    const QString имя = QStringLiteral("н1 — граница смежного участка с очень длинным именем, шире рамки");
    ASSERT_GT(ширинаМм(имя), 60);
    ПараметрыРисункаЧертежа п;
    п.ширинаММ = 60;
    п.высотаММ = 40;
    const МасштабВРамку подбор = ПодобратьМасштабВРамку(линияСИменем(имя), {}, {}, п);
    EXPECT_EQ(подбор.шире, QStringList{имя});
    EXPECT_TRUE(подбор.всеВнутри);
    // The scale is the one a short name gets: the line and its symbols' room in the frame.
    const МасштабВРамку короткое = ПодобратьМасштабВРамку(линияСИменем("н1"), {}, {}, п);
    EXPECT_TRUE(короткое.шире.isEmpty());
    EXPECT_EQ(подбор.знаменатель, короткое.знаменатель);
}
