#include <gtest/gtest.h>

#include <QImage>

#include "drawing/DrawingLegend.h"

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

// The legend lists each style the picture draws once in each role: the contour segments and
// free lines, then the point symbols; "нет", empty styles and a contour's last point's line are
// not drawn.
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
    EXPECT_EQ(тексты, (QStringList{"линия сплошная, красная", "дополнительное соединение, линия толщиной 0,5 мм, голубая",
                                    "точка «точка», черная", "окружность радиусом 2 м, черная",
                                    "точка «окружн.», черная"}));
    EXPECT_TRUE(список[0].линия);
    EXPECT_FALSE(список[2].линия);

    // Drawn: the heading row and a row per entry, the samples in their colours at 300 dpi (wide
    // enough for the longest words on one line).
    const РисунокЧертежа легенда = НарисоватьУсловныеОбозначения(список, 400, 300);
    ASSERT_FALSE(легенда.изображение.isNull()) << легенда.ошибка.toStdString();
    const QImage& image = легенда.изображение;
    EXPECT_NEAR(image.height() / 300.0 * 25.4, ВысотаУсловныхОбозначенийММ(список, 400), 0.2);
    EXPECT_NEAR(image.height() / 300.0 * 25.4, 7 * 6 + 2, 0.2);
    EXPECT_NEAR(image.width() / 300.0 * 25.4, 400, 0.2);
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

// A meaning in the words of the order only where the program gave the style for it: the
// coordinate copy's boundary points (a black filled circle) and the segments of a contour from
// them (black solid existing, red solid new), whatever the case of their texts. The same line
// from a point of another style, a free line (an extra connection) in any style, the black
// circle the imports give every point whatever its accuracy: told by their look.
TEST(DrawingLegend, TheOrdersWordsOnlyWhereTheProgramGaveTheStyleForThem) {
    const QString existing = "существующая часть границы, имеющиеся в ЕГРН сведения о которой достаточны для "
                             "определения ее местоположения";
    const QString fresh =
        "вновь образованная часть границы, сведения о которой достаточны для определения ее местоположения";
    const QString exact =
        "характерная точка границы, сведения о которой позволяют однозначно определить ее положение на местности";
    const struct {
        const char* символ;
        const char* линия;
        const char* цвет;
        QStringList тексты;
    } cases[] = {
        {"окружн. зал.", "сплошная", "черный", {existing, exact}},
        {"Окружн. Зал.", "Сплошная", "Красный", {fresh, exact}},
        {"квадрат 2 мм", "сплошная", "голубой", {"линия сплошная, голубая", "точка «квадрат 2 мм», черная"}},
        {"окружн.", "пунктирная", "черный", {"линия пунктирная, черная", "точка «окружн.», черная"}},
        // The styles a coordinate import gives by default (a text file's points).
        {"окружн.", "сплошная", "черный", {"линия сплошная, черная", "точка «окружн.», черная"}},
        {"нет", "сплошная", "красный", {"линия сплошная, красная"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.символ);
        const МассивТочек точки = {точка(":ЗУ1", 0, 0, c.символ, c.линия, c.цвет),
                                   точка(":ЗУ1", 10, 0, c.символ, c.линия, c.цвет)};
        QStringList тексты;
        for (const ОбозначениеЧертежа& о : ОбозначенияЧертежа(точки, {}))
            тексты << о.текст;
        EXPECT_EQ(тексты, c.тексты);
    }

    // New boundaries of the copy in red and one extra connection, black solid as the dialog
    // adds it by default, on a drawing with no existing boundary: no existing part is claimed.
    const МассивТочек новые = {точка(":ЗУ1", 0, 0, "окружн. зал.", "сплошная", "красный"),
                               точка(":ЗУ1", 10, 0, "окружн. зал.", "сплошная", "красный"),
                               точка(":ЗУ1", 10, 10, "окружн. зал.", "сплошная", "красный")};
    ЛинияЧертежа соединение;
    соединение.ТипЛинии = "сплошная";
    соединение.ЦветЛинии = "черный";
    QStringList тексты;
    for (const ОбозначениеЧертежа& о : ОбозначенияЧертежа(новые, {соединение}))
        тексты << о.текст;
    EXPECT_EQ(тексты, (QStringList{fresh, "дополнительное соединение, линия сплошная, черная", exact}));
}

// Words longer than the legend is wide wrap onto further lines of their row, and the legend
// grows to hold them.
TEST(DrawingLegend, LongWordsWrapInANarrowLegend) {
    МассивТочек точки = {точка(":ЗУ1", 0, 0, "окружн. зал.", "сплошная", "черный"),
                         точка(":ЗУ1", 10, 0, "окружн. зал.", "сплошная", "черный")};
    QList<ОбозначениеЧертежа> список = ОбозначенияЧертежа(точки, {});
    ASSERT_EQ(список.size(), 2);
    список.removeLast();  // the line's long words alone
    const double narrow = ВысотаУсловныхОбозначенийММ(список, 88);
    const double wide = ВысотаУсловныхОбозначенийММ(список, 400);
    EXPECT_GT(narrow, wide + 3) << "a second line of words";
    const QImage image = НарисоватьУсловныеОбозначения(список, 88, 300).изображение;
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.height() / 300.0 * 25.4, narrow, 0.2);
    // Ink of the words in the row's lower half, right of the sample.
    const double pxPerMm = 300 / 25.4;
    const int rowTop = static_cast<int>(8 * pxPerMm);
    const int middle = (rowTop + image.height()) / 2;
    int ink = 0;
    for (int y = middle; y < image.height(); ++y)
        for (int x = static_cast<int>(24 * pxPerMm); x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 100);
}
