#include <gtest/gtest.h>

#include "drawing/DrawingPicture.h"

#include <QImage>

namespace {

ТочкаЧертежа точка(const QString& ключ, double x, double y, const QString& символ, const QString& линия,
                   const QString& цветЛинии) {
    ТочкаЧертежа т;
    т.КлючКонтура = ключ;
    т.X = x;
    т.Y = y;
    т.ТипТочки = символ;
    т.ЦветТочки = QStringLiteral("черный");
    т.ТипЛинии = линия;
    т.ЦветЛинии = цветЛинии;
    return т;
}

}  // namespace

// The legend lists each style the picture draws once: the contour segments and free lines,
// then the point symbols; "нет", empty styles and a contour's last point's line are not drawn.
TEST(DrawingLegend, EachStyleThePictureDrawsOnceWithItsWords) {
    const МассивТочек точки = {точка(":ЗУ1", 0, 0, "точка", "сплошная", "красный"),
                               точка(":ЗУ1", 10, 0, "точка", "сплошная", "красный"),
                               точка(":ЗУ1", 10, 10, "2", "нет", "черный"),
                               точка(":ЗУ2", 20, 20, "окружн.", "пунктирная", "черный")};
    ЛинияЧертежа линия;
    линия.ТипЛинии = "0,5";
    линия.ЦветЛинии = "голубой";
    const QList<ОбозначениеЧертежа> список = ОбозначенияЧертежа(точки, {линия, линия});
    QStringList тексты;
    for (const ОбозначениеЧертежа& о : список)
        тексты << о.текст;
    EXPECT_EQ(тексты, (QStringList{"линия «сплошная», красный", "линия толщиной 0,5 мм, голубой",
                                    "точка «точка», черный", "окружность радиусом 2 м, черный",
                                    "точка «окружн.», черный"}));
    EXPECT_TRUE(список[0].линия);
    EXPECT_FALSE(список[2].линия);

    // Drawn: the heading row and a row per entry, the samples in their colours at 300 dpi.
    const РисунокЧертежа легенда = НарисоватьУсловныеОбозначения(список, 100, 300);
    ASSERT_FALSE(легенда.изображение.isNull()) << легенда.ошибка.toStdString();
    const QImage& image = легенда.изображение;
    EXPECT_NEAR(image.height() / 300.0 * 25.4, ВысотаУсловныхОбозначенийММ(5), 0.2);
    EXPECT_NEAR(image.width() / 300.0 * 25.4, 100, 0.2);
    const double pxPerMm = 300 / 25.4;
    const auto count = [&](int row, auto test) {
        int n = 0;
        const int top = static_cast<int>((7 * (row + 1) + 1) * pxPerMm);
        for (int y = top; y < top + static_cast<int>(7 * pxPerMm) && y < image.height(); ++y)
            for (int x = 0; x < static_cast<int>(22 * pxPerMm); ++x)
                n += test(image.pixel(x, y)) ? 1 : 0;
        return n;
    };
    const auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; };
    const auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 80; };
    EXPECT_GT(count(0, red), 50);
    EXPECT_GT(count(1, blue), 50);
    EXPECT_EQ(count(2, red), 0);
    EXPECT_TRUE(НарисоватьУсловныеОбозначения({}, 100, 300).изображение.isNull());
}
