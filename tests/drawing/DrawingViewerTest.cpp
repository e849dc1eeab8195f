#include <gtest/gtest.h>

#include "drawing/DrawingViewer.h"
#include "plan/DrawingStyles.h"
#include "support/QtPrinters.h"

namespace {

ТочкаЧертежа точка(double x, double y, const QString& контур = "1", const QString& обозначение = {}) {
    ТочкаЧертежа p;
    p.X = x;
    p.Y = y;
    p.КлючКонтура = контур;
    p.Обозначение = обозначение;
    p.ТипТочки = "нет";
    p.ЦветТочки = "черный";
    p.ТипЛинии = "сплошная";
    p.ЦветЛинии = "черный";
    return p;
}

ЛинияЧертежа линия(double x1, double y1, double x2, double y2) {
    ЛинияЧертежа l;
    l.X1 = x1;
    l.Y1 = y1;
    l.X2 = x2;
    l.Y2 = y2;
    l.ТипЛинии = "пунктир";
    l.ЦветЛинии = "голубой";
    return l;
}

int индексЦвета(const QString& текст) {
    const QList<ЭлементСтиля>& элементы = ЭлементыЦветов();
    for (int i = 0; i < элементы.size(); ++i)
        if (элементы[i].текст.toUpper() == текст.toUpper())
            return i;
    return -1;
}

}  // namespace

TEST(DrawingViewer, OnePointOpensOnlyAsARadiusCircle) {
    const struct {
        QString символ;
        bool растр;
        bool открыть;
    } cases[] = {
        {"радиус 5", false, true}, {"Радиус 2", false, true}, {"окружн.", false, false}, {"", false, false},
        {"0", false, false},       {"12,5", false, true},     {"", true, true},          {"окружн.", true, true},
    };
    for (const auto& c : cases) {
        МассивТочек точки{точка(1, 2)};
        точки[0].ТипТочки = c.символ;
        EXPECT_EQ(ЧертежМожноПоказать(точки, c.растр), c.открыть) << c.символ.toStdString() << " " << c.растр;
    }
    EXPECT_TRUE(ЧертежМожноПоказать({точка(1, 2), точка(3, 4)}, false));
    EXPECT_FALSE(ЧертежМожноПоказать({}, false));
    EXPECT_TRUE(ЧертежМожноПоказать({}, true));
}

TEST(DrawingViewer, ZoomDividesAndMultipliesByOneAndAHalfWithinTheFloatRange) {
    НаборТочек модель;
    ПросмотрщикЧертежа v(модель, true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(v.Увеличить());
    EXPECT_NEAR(v.вид.МасштабВида, 1 / 3.375, 1e-6);
    EXPECT_NEAR(v.вид.МасштабВида, 0.2963, 1e-4);
    EXPECT_TRUE(v.Уменьшить());
    EXPECT_NEAR(v.вид.МасштабВида, 1 / 2.25, 1e-6);
    // The factor never reaches zero nor leaves the float range.
    v.вид.МасштабВида = 1.2e-9f;
    EXPECT_FALSE(v.Увеличить());
    EXPECT_FLOAT_EQ(v.вид.МасштабВида, 1.2e-9f);
    v.вид.МасштабВида = 3e38f;
    EXPECT_FALSE(v.Уменьшить());
    EXPECT_FLOAT_EQ(v.вид.МасштабВида, 3e38f);
}

TEST(DrawingViewer, ArrowStepsStopAtTheEndsOfTheBar) {
    const struct {
        int было;
        int направление;
        int стало;
    } cases[] = {{950, 1, 1000}, {0, 1, 100}, {-1000, -1, -1000}, {-950, -1, -1000}, {1000, 1, 1000}, {5, -1, -95}};
    for (const auto& c : cases) {
        ПолосаПрокрутки полоса;
        полоса.значение = c.было;
        ПросмотрщикЧертежа::Шагнуть(полоса, c.направление);
        EXPECT_EQ(полоса.значение, c.стало) << c.было;
    }
    EXPECT_EQ(ШагПолосы(ПолосаПрокрутки{}), 100);
}

TEST(DrawingViewer, PanningMovesTheBarsByTheGroundDistanceAndStopsAtTheirEnds) {
    НаборТочек модель;
    ПросмотрщикЧертежа v(модель, true);
    // 100 m of pan between the middle and an end: 10 m east moves HS1 back by 100.
    v.СдвинутьВид(0, 0, 10, 5, 100, 100);
    EXPECT_EQ(v.вид.HS1.значение, -100);
    EXPECT_EQ(v.вид.VS1.значение, 50);
    v.СдвинутьВид(0, 0, 500, -500, 100, 100);
    EXPECT_EQ(v.вид.HS1.значение, -1000);
    EXPECT_EQ(v.вид.VS1.значение, -1000);
    // Without pan distances nothing moves.
    v.СдвинутьВид(0, 0, -50, 50, 0, 100);
    EXPECT_EQ(v.вид.HS1.значение, -1000);
    // Halves round to even.
    v.вид.HS1.значение = 0;
    v.СдвинутьВид(0, 0, -0.5, 0, 1000, 1000);
    EXPECT_EQ(v.вид.HS1.значение, 0);
    v.СдвинутьВид(0, 0, -1.5, 0, 1000, 1000);
    EXPECT_EQ(v.вид.HS1.значение, 2);
}

TEST(DrawingViewer, PickToleranceIsA280thOfTheScreenWidth) {
    EXPECT_NEAR(ДопускВыбора(480, 960, 1920), 3.4286, 1e-4);
    EXPECT_NEAR(ДопускВыбора(480, 960, 1920) * 960 / 480, 6.86, 0.01);  // pixels
    EXPECT_EQ(ДопускВыбора(480, 0, 1920), 0);
}

TEST(DrawingViewer, PickingTakesPointsThenFreeLinesThenShownSegmentsFirstInOrder) {
    НаборТочек модель;
    // Two points 2 m apart, a contour of three more, and a free line through (50, 50).
    модель.ТочкиЧертежа = {точка(0, 0, "a"), точка(0, 2, "b"), точка(100, 0, "c"), точка(100, 100, "c"),
                           точка(0, 100, "d"), точка(50, 50, "e")};
    модель.ЛинииЧертежа = {линия(50, 0, 50, 100)};
    ПросмотрщикЧертежа v(модель, true);
    const int n = 5;
    const struct {
        double x, y;  // east, north
        int точка;
        int линия;
    } cases[] = {
        {1, 0, 0, -1},            // between the close points: the earlier
        {1.9, 0, 0, -1},          // nearer to the second, still the first
        {3.9, 0, 1, -1},          // out of the first's reach
        {50, 50, 5, -1},          // a point on the free line
        {20, 51, -1, n + 1},      // the free line away from the point
        {100, 100, 3, -1},        // the point at the segment's end
        {50, 99, -1, 2},          // the contour segment c: 2 -> 3
        {-2, 50, -1, -1},         // beyond the free line's end
        {100, 30, -1, -1},        // between c and d: no segment is drawn across contours
        {70, 70, -1, -1},         // nothing there
    };
    for (const auto& c : cases) {
        v.Выбрать(c.x, c.y, 3);
        EXPECT_EQ(v.вид.ВыбраннаяТочка, c.точка) << c.x << "," << c.y;
        EXPECT_EQ(v.вид.ВыбраннаяЛиния, c.линия) << c.x << "," << c.y;
    }
}

TEST(DrawingViewer, StatusPanelStepsPointsAndLines) {
    НаборТочек модель;
    ПросмотрщикЧертежа v(модель, true);
    EXPECT_FALSE(v.ШагПанели());  // an empty model
    EXPECT_EQ(v.вид.ВыбраннаяТочка, -1);

    модель.ТочкиЧертежа = {точка(0, 0, "a"), точка(10, 0, "a"), точка(10, 10, "a"), точка(0, 10, "b")};
    модель.ЛинииЧертежа = {линия(0, 0, 5, 5), линия(1, 1, 2, 2)};
    EXPECT_TRUE(v.ШагПанели());
    EXPECT_EQ(v.вид.ВыбраннаяТочка, 0);  // none selected
    v.вид.ВыбраннаяТочка = 3;
    v.ШагПанели();
    EXPECT_EQ(v.вид.ВыбраннаяТочка, 0);  // after the last the first
    v.ШагПанели();
    EXPECT_EQ(v.вид.ВыбраннаяТочка, 1);

    // Lines: the shown segments 0 and 1, then the free lines 4 and 5, then the first again.
    v.вид.ВыбраннаяТочка = -1;
    v.вид.ВыбраннаяЛиния = 0;
    QList<int> шаги;
    for (int i = 0; i < 5; ++i) {
        v.ШагПанели();
        шаги << v.вид.ВыбраннаяЛиния;
    }
    EXPECT_EQ(шаги, (QList<int>{1, 4, 5, 0, 1}));
    EXPECT_EQ(v.вид.ВыбраннаяТочка, -1);
}

TEST(DrawingViewer, PanelShowsTheSelectionsStyles) {
    НаборТочек модель;
    модель.ТочкиЧертежа = {точка(0, 0, "a"), точка(10, 0, "a")};
    модель.ТочкиЧертежа[0].ЦветТочки = "красный";
    модель.ТочкиЧертежа[0].ТипТочки = "радиус 5";
    модель.ТочкиЧертежа[0].Курсив = true;
    модель.ТочкиЧертежа[0].ТипЛинии = "0,5";
    модель.ТочкиЧертежа[0].ЦветЛинии = "255";
    модель.ЛинииЧертежа = {линия(0, 0, 5, 5)};
    модель.ЛинииЧертежа[0].ПоказыватьДлину = true;
    ПросмотрщикЧертежа v(модель, true);

    ПанельВида p = v.ОбновитьПанель();
    EXPECT_FALSE(p.символ.включен || p.цвет.включен || p.типЛинии.включен || p.italicВкл || p.metrВкл);

    v.вид.ВыбраннаяТочка = 0;
    p = v.ОбновитьПанель();
    EXPECT_TRUE(p.символ.включен && p.цвет.включен);
    EXPECT_FALSE(p.типЛинии.включен);
    EXPECT_EQ(p.цвет.элемент, индексЦвета("красный"));
    EXPECT_EQ(p.символ.элемент, ЭлементыСимволовТочек().size() - 1);  // "радиус..." showing the text
    EXPECT_EQ(p.символ.текст, "радиус 5");
    EXPECT_TRUE(p.italicВкл && p.italicНажата && p.underВкл);
    EXPECT_FALSE(p.underНажата);

    v.вид.ВыбраннаяТочка = -1;
    v.вид.ВыбраннаяЛиния = 0;  // the segment from point 0: a width and a colour value
    p = v.ОбновитьПанель();
    EXPECT_TRUE(p.типЛинии.включен);
    EXPECT_EQ(p.типЛинии.элемент, ЭлементыТиповЛиний().size() - 1);
    EXPECT_EQ(p.типЛинии.текст, "0,5");
    EXPECT_EQ(p.цвет.элемент, ЭлементыЦветов().size() - 1);
    EXPECT_EQ(p.цвет.текст, "255");
    EXPECT_FALSE(p.metrВкл || p.italicВкл);

    v.вид.ВыбраннаяЛиния = 2;  // the free line
    p = v.ОбновитьПанель();
    EXPECT_TRUE(p.metrВкл && p.metrНажата);
    EXPECT_EQ(p.цвет.элемент, индексЦвета("голубой"));

    // Outside the drawing sections the combos stay disabled, the toggles do not.
    ПросмотрщикЧертежа другой(модель, false);
    другой.вид.ВыбраннаяТочка = 0;
    p = другой.ОбновитьПанель();
    EXPECT_FALSE(p.символ.включен || p.цвет.включен || p.типЛинии.включен);
    EXPECT_TRUE(p.italicВкл && p.underВкл);
}

TEST(DrawingViewer, StyleEditsSetTheChangedFlags) {
    НаборТочек модель;
    модель.ТочкиЧертежа = {точка(0, 0, "a"), точка(10, 0, "a")};
    модель.ЛинииЧертежа = {линия(0, 0, 5, 5)};
    ПросмотрщикЧертежа v(модель, true);
    EXPECT_FALSE(v.ВвестиСтиль(ПравкаСтиля::Цвет, "красный"));  // nothing selected

    v.вид.ВыбраннаяТочка = 1;
    EXPECT_FALSE(v.ВвестиСтиль(ПравкаСтиля::Цвет, "черный"));  // its own colour
    EXPECT_FALSE(v.ЧертежИзменен);
    EXPECT_FALSE(модель.ТочкиЧертежа[1].Изменена);
    EXPECT_TRUE(v.ВвестиСтиль(ПравкаСтиля::Цвет, "зеленый"));
    EXPECT_EQ(модель.ТочкиЧертежа[1].ЦветТочки, "зеленый");
    EXPECT_TRUE(модель.ТочкиЧертежа[1].Изменена);
    EXPECT_TRUE(v.ЧертежИзменен);
    EXPECT_FALSE(v.ВвестиСтиль(ПравкаСтиля::ТипЛинии, "0,5"));  // a point has no line of its own here

    // The segment from point 0: a typed line type must be a width.
    v.вид.ВыбраннаяТочка = -1;
    v.вид.ВыбраннаяЛиния = 0;
    EXPECT_FALSE(v.ВвестиСтиль(ПравкаСтиля::ТипЛинии, "пунктир"));
    EXPECT_FALSE(v.ВвестиСтиль(ПравкаСтиля::ТипЛинии, "-1"));
    EXPECT_TRUE(v.ВвестиСтиль(ПравкаСтиля::ТипЛинии, "0,5"));
    EXPECT_EQ(модель.ТочкиЧертежа[0].ТипЛинии, "0,5");
    EXPECT_TRUE(модель.ТочкиЧертежа[0].Изменена);
    // A pick takes any item; the colour goes to the segment's start point.
    EXPECT_TRUE(v.ИзменитьСтиль(ПравкаСтиля::ТипЛинии, "пунктир"));
    EXPECT_TRUE(v.ИзменитьСтиль(ПравкаСтиля::Цвет, "голубой"));
    EXPECT_EQ(модель.ТочкиЧертежа[0].ЦветЛинии, "голубой");
    EXPECT_FALSE(v.УстановитьКурсив(true));  // no point selected
    EXPECT_FALSE(v.УстановитьРасстояние(true));

    v.вид.ВыбраннаяЛиния = 2;
    EXPECT_TRUE(v.УстановитьРасстояние(true));
    EXPECT_TRUE(модель.ЛинииЧертежа[0].ПоказыватьДлину);
    EXPECT_TRUE(модель.ЛинииЧертежа[0].Изменена);
}

TEST(DrawingViewer, CaptionAndCoordinateTexts) {
    EXPECT_EQ(ЗаголовокПросмотра("Чертеж", false), "Чертеж - Просмотр чертежа");
    EXPECT_EQ(ЗаголовокПросмотра("Чертеж", true), "Чертеж* - Просмотр чертежа");
    EXPECT_EQ(ЗаголовокПросмотра("Чертеж", false, true), "Чертеж - Вставка растра");
    EXPECT_EQ(ТекстКоординаты("X", 12.345f), "X = 12,35 м");
    EXPECT_EQ(ТекстКоординаты("Y", 100.0f, true), "Y = 100 пиксел");
    // A 7-digit coordinate keeps its two decimals.
    EXPECT_EQ(ТекстКоординаты("Y", 2195477.126), "Y = 2195477,13 м");
    EXPECT_EQ(ТекстКоординаты("X", 512345.6), "X = 512345,6 м");
}
