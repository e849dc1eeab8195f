#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawing/DrawingCanvas.h"
#include "drawing/RasterRegistration.h"
#include "platform/ScriptedPrompter.h"
#include "support/Screenshots.h"

// The registration view: the image fitted with its margin, the picked points as red crosses.
TEST(RasterRegistrationView, TheImageFittedAndTwoRedCrosses) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        p.drawRect(20, 20, 360, 260);
    }
    РастрРаздела р;
    р.ШиринаРастра = 400;
    р.ВысотаРастра = 300;
    ScriptedPrompter prompter;
    РегистрацияРастра reg(р);
    for (const char* answer : {"1000", "2000"})
        prompter.type(QString(answer));
    reg.ВыбратьТочку(40, 60);
    for (const char* answer : {"1100", "2100"})
        prompter.type(QString(answer));
    prompter.answer(Answer::Cancel);  // keep the two marks on the view
    reg.ВыбратьТочку(240, 260);
    ASSERT_EQ(reg.ЧислоОпорныхТочек(), 2);

    QImage picture(800, 500, QImage::Format_RGB32);
    DrawingCanvas canvas(picture);
    const auto [spanX, spanY] = НарисоватьРастр(canvas, image, reg);
    // The picture is wider than the image: the image's height with a tenth of margin fills it.
    EXPECT_NEAR(spanY, 300 * 1.1, 1e-9);
    EXPECT_NEAR(spanX, 300 * 800.0 / 500 * 1.1, 1e-6);
    int red = 0;
    int grey = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            red += qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
            grey += qRed(c) == 200 && qGreen(c) == 200;
        }
    // Two crosses of two 100-twip strokes (about 7 pixels each at 96 dpi), meeting in their middles.
    EXPECT_NEAR(red, 26, 4);
    // The image covers about (300 / 330)^2 * (400 / 300) / (800 / 500) of the picture.
    EXPECT_NEAR(grey / double(picture.width() * picture.height()), 0.69, 0.05);
    if (!screenshotFolder().isEmpty())
        picture.save(screenshotFolder() + "/raster-registration-view.png");
}
