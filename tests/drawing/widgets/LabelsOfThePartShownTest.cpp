#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <cmath>

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/widgets/RenderHelpers.h"
#include "support/QtPrinters.h"

namespace labels_of_the_part_shown_test {

// A field of 40 by 25 plots of ten named points each, 60 m apart east and 80 m north.
МассивТочек поле() {
    МассивТочек точки;
    for (int k = 0; k < 1000; ++k)
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * 3.14159265358979 * i / 10;
            точки.push_back(render::point(5000 + (k / 40) * 80.0 + 15 * std::cos(a), 7000 + (k % 40) * 60.0 + 25 * std::sin(a),
                                          QStringLiteral(":ЗУ%1").arg(k), QStringLiteral("н%1").arg(k * 10 + i + 1),
                                          QStringLiteral("окружн.")));
        }
    return точки;
}

// The viewer's view zoomed in `шагов` times by «+» and panned by the bars' values, drawn into a
// picture of 900 x 600 with the memory `память` (the viewer's way), or without (every label of
// the drawing placed). Returns the placement drawn and the view's extents (west, east, south,
// north).
struct Вид {
    QImage картинка;
    std::shared_ptr<const РасстановкаПодписейТочек> расстановка;
    double запад = 0, восток = 0, юг = 0, север = 0;
};
Вид нарисовать(МассивТочек& точки, int шагов, int вправо, ПамятьРасстановки* память) {
    Вид итог;
    итог.картинка = QImage(900, 600, QImage::Format_RGB32);
    СостояниеВида вид;
    вид.МасштабВида = static_cast<float>(std::pow(1 / 1.5, шагов));
    вид.HS1.значение = вправо;
    DrawingCanvas холст(итог.картинка);
    НарисоватьЧертеж(холст, точки, {}, РастрРаздела{}, QImage(), вид, false, память);
    if (память)
        итог.расстановка = память->последняя();
    итог.запад = холст.scaleLeft();
    итог.восток = холст.scaleRight();
    итог.юг = холст.scaleBottom();
    итог.север = холст.scaleTop();
    return итог;
}

}  // namespace labels_of_the_part_shown_test

// A view of a part of a large drawing places the labels of that part first, with half a view
// around it: no point farther out has a label, every point the view shows has its label (or its
// names in another's). A pan within the part draws the labels placed; one beyond it places the
// part it shows.
TEST(LabelsOfThePartShown, AZoomedInViewPlacesTheLabelsOfItsPartFirst) {
    using namespace labels_of_the_part_shown_test;
    МассивТочек точки = поле();
    ПамятьРасстановки память;
    const Вид вид = нарисовать(точки, 4, 0, &память);
    ASSERT_TRUE(вид.расстановка);
    const double ширина = вид.восток - вид.запад, высота = вид.север - вид.юг, поля = std::max(ширина, высота) / 2;
    ASSERT_EQ(вид.расстановка->углы.size(), точки.size());
    int внутри = 0, вдали = 0;
    QStringList снаружи, безПодписи;
    for (size_t i = 0; i < точки.size(); ++i) {
        const double x = точки[i].Y, y = точки[i].X;
        const bool виден = x >= вид.запад && x <= вид.восток && y >= вид.юг && y <= вид.север;
        const bool далеко = x < вид.запад - поля - 1 || x > вид.восток + поля + 1 || y < вид.юг - поля - 1 || y > вид.север + поля + 1;
        вдали += далеко;
        внутри += виден;
        if (далеко && вид.расстановка->углы[i])
            снаружи << точки[i].Обозначение;
        if (виден && !вид.расстановка->углы[i] && вид.расстановка->подписи[i])
            безПодписи << точки[i].Обозначение;
    }
    EXPECT_TRUE(снаружи.isEmpty()) << снаружи.size() << " labels beyond the part placed, the first "
                                   << снаружи.mid(0, 5).join(", ").toStdString();
    EXPECT_TRUE(безПодписи.isEmpty()) << безПодписи.size() << " points shown without their labels, the first "
                                      << безПодписи.mid(0, 5).join(", ").toStdString();
    EXPECT_GT(внутри, 50);
    EXPECT_GT(вдали, 5000);
    // A pan by a twenty-fifth of the fitted view stays within the part placed; one by two fifths
    // leaves it.
    const int сделано = память.сделано();
    нарисовать(точки, 4, 40, &память);
    EXPECT_EQ(память.сделано(), сделано) << "a pan within the part places nothing";
    const Вид дальше = нарисовать(точки, 4, 400, &память);
    EXPECT_EQ(память.сделано(), сделано + 1) << "a pan beyond it places the part it shows";
    bool новые = false;
    for (size_t i = 0; i < точки.size(); ++i)
        новые = новые || (дальше.расстановка->углы[i] && !вид.расстановка->углы[i]);
    EXPECT_TRUE(новые);
}
