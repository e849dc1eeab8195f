#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/DrawingRoutine.h"
#include "drawing/PointLabelPlacement.h"
#include "geometry/DrawingPoint.h"
#include "support/CaptionsOnPicture.h"
#include "support/QtPrinters.h"

// The contours' captions checked against the contours as the engineer typed them (each a convex
// polygon of its corners, not its box): each inside its own, or beside it with a leader from
// inside it and said so, never inside another plot; and every caption or length figure that lies
// on another text named as not read.

namespace caption_inside_contour_test {

namespace {

// Contours typed as their corners (east, north) and the drawing's points of them.
using captions_on_picture::Контур;
using captions_on_picture::точкиКонтуров;

// Captions a unit wide a letter and 1.5 high, as the placement is given them from the points.
std::vector<ПодписьКонтура> подписиКонтуров(const МассивТочек& точки) {
    std::vector<ПодписьКонтура> подписи;
    for (const КонтурЧертежа& к : КонтурыЧертежа(точки, false))
        подписи.push_back(ПодписьКонтураЧертежа(к, QSizeF(к.текст.size(), 1.5)));
    return подписи;
}

РазмерыПодписейТочек мерки(size_t точек) {
    РазмерыПодписейТочек р;
    р.подпись = [](size_t, const QString& текст) { return QSizeF(текст.size(), 1.5); };
    р.пробел = 0.6;
    р.зазор = 0.05;
    р.знаки.assign(точек, 0.2);
    return р;
}

// Whether the point lies strictly inside the convex polygon, whichever way round it runs.
bool вВыпуклом(const std::vector<QPointF>& углы, QPointF p) {
    int знак = 0;
    for (size_t i = 0; i < углы.size(); ++i) {
        const QPointF a = углы[i], b = углы[(i + 1) % углы.size()];
        const double z = (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
        const int s = z > 1e-9 ? 1 : z < -1e-9 ? -1 : 0;
        if (s == 0 || (знак != 0 && s != знак))
            return false;
        знак = s;
    }
    return true;
}
bool рамкаВВыпуклом(const std::vector<QPointF>& углы, const QRectF& р) {
    return вВыпуклом(углы, р.topLeft()) && вВыпуклом(углы, р.topRight()) && вВыпуклом(углы, р.bottomLeft()) &&
           вВыпуклом(углы, р.bottomRight());
}
// Whether any of the box lies inside the polygon: a corner or its middle, or a corner of the
// polygon inside the box.
bool заходитВ(const std::vector<QPointF>& углы, const QRectF& р) {
    if (вВыпуклом(углы, р.center()) || вВыпуклом(углы, р.topLeft()) || вВыпуклом(углы, р.topRight()) ||
        вВыпуклом(углы, р.bottomLeft()) || вВыпуклом(углы, р.bottomRight()))
        return true;
    return std::any_of(углы.begin(), углы.end(), [&р](QPointF у) { return р.adjusted(1e-9, 1e-9, -1e-9, -1e-9).contains(у); });
}

QRectF рамкаПодписи(const РасстановкаПодписейТочек& р, const std::vector<ПодписьКонтура>& подписи, size_t j) {
    const QSizeF с = подписи[j].размер;
    return QRectF(р.углыКонтуров[j].x(), р.углыКонтуров[j].y() - с.height(), с.width(), с.height());
}

// A rectangle from its west, south, east and north sides.
std::vector<QPointF> прямоугольник(double запад, double юг, double восток, double север) {
    return {{запад, юг}, {восток, юг}, {восток, север}, {запад, север}};
}

// Checks that every text whose box lies on another text's box (a point's label, a caption, a
// length figure) is named as not read, and that no caption or length figure is named that lies on
// none; false when no text lies on another.
bool названыНечитаемые(const РасстановкаПодписейТочек& р, const std::vector<ПодписьКонтура>& подписи,
                       const РазмерыПодписейТочек& м) {
    struct Текст {
        QRectF б;
        QString имя;
        const QStringList* названы;
    };
    std::vector<Текст> тексты;
    for (size_t i = 0; i < р.углы.size(); ++i)
        if (р.углы[i] && р.подписи[i])
            тексты.push_back({QRectF(р.углы[i]->x(), р.углы[i]->y() - р.размеры[i].height(), р.размеры[i].width(),
                                     р.размеры[i].height()),
                              *р.подписи[i], &р.поверх});
    for (size_t j = 0; j < подписи.size(); ++j)
        тексты.push_back({рамкаПодписи(р, подписи, j), подписи[j].текст, &р.контурыНеЧитаются});
    for (size_t d = 0; d < м.длины.size(); ++d)
        тексты.push_back({QRectF(QPointF(м.длины[d].запад, м.длины[d].юг), QPointF(м.длины[d].восток, м.длины[d].север)),
                          м.текстыДлин[d], &р.длиныНеЧитаются});
    bool лежат = false;
    for (size_t a = 0; a < тексты.size(); ++a) {
        bool лежит = false;
        for (size_t b = 0; b < тексты.size(); ++b)
            лежит = лежит || (b != a && тексты[a].б.intersects(тексты[b].б));
        лежат = лежат || лежит;
        if (лежит) {
            EXPECT_TRUE(тексты[a].названы->contains(тексты[a].имя)) << тексты[a].имя.toStdString() << " lies on a text";
        } else if (тексты[a].названы != &р.поверх) {
            EXPECT_FALSE(тексты[a].названы->contains(тексты[a].имя)) << тексты[a].имя.toStdString() << " lies on none";
        }
    }
    return лежат;
}

}  // namespace

}  // namespace caption_inside_contour_test

// Two plots of one square cut along its diagonal (a box's centre on their shared side), a
// triangle over a rectangle sharing its side, a part inside its plot, in either order, the plots
// also with their corners named (as coordinates copied into the drawing are): every
// caption inside its own polygon, none in another (the part's caption inside its plot holds), no
// leader, nothing said. A roof too low for its caption and a plot narrower than its caption in a
// row of neighbours: the caption stands beside its contour, in no other, a leader from inside its
// contour to it, said.
TEST(CaptionInsideContour, EachCaptionInsideItsOwnPolygonOrBesideWithALeader) {
    using namespace caption_inside_contour_test;
    struct Случай {
        const char* что;
        std::vector<Контур> контуры;
        std::vector<bool> рядом;  // by contour: beside it with a leader
        std::vector<int> держит;  // by contour: the contour that holds it, -1 for none
        bool имена = false;       // the corners named, as coordinates copied into the drawing are
    };
    const Контур треугольник1{":ЗУ1", {{0, 0}, {40, 0}, {0, 40}}};
    const Контур треугольник2{":ЗУ2", {{40, 0}, {40, 40}, {0, 40}}};
    const Контур дом{":ЗУ1", прямоугольник(0, 0, 60, 30)};
    const std::vector<Случай> случаи{
        {"two triangles", {треугольник1, треугольник2}, {false, false}, {-1, -1}},
        {"two triangles, the other first", {треугольник2, треугольник1}, {false, false}, {-1, -1}},
        {"a roof over a house", {дом, {":ЗУ2", {{0, 30}, {60, 30}, {30, 40}}}}, {false, false}, {-1, -1}},
        {"a roof over a house, the roof first", {{":ЗУ2", {{0, 30}, {60, 30}, {30, 40}}}, дом}, {false, false}, {-1, -1}},
        {"a roof too low", {дом, {":ЗУ2", {{0, 30}, {60, 30}, {30, 31}}}}, {false, true}, {-1, -1}},
        {"a part in the middle of its plot",
         {{":ЗУ1", прямоугольник(0, 0, 40, 40)}, {":ЗУ1/чзу1", прямоугольник(15, 15, 25, 25)}},
         {false, false},
         {-1, 0}},
        {"two triangles with named corners", {треугольник1, треугольник2}, {false, false}, {-1, -1}, true},
        {"a roof over a house with named corners", {дом, {":ЗУ2", {{0, 30}, {60, 30}, {30, 40}}}}, {false, false}, {-1, -1}, true},
        {"a narrow plot in a row",
         {{":ЗУ1", прямоугольник(0, 0, 10, 10)}, {":ЗУ2", прямоугольник(10, 0, 13, 10)}, {":ЗУ3", прямоугольник(13, 0, 23, 10)}},
         {false, true, false},
         {-1, -1, -1}},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.что);
        МассивТочек точки = точкиКонтуров(с.контуры);
        // A corner met again (the closing point, a corner of the neighbour) keeps its name.
        if (с.имена)
            for (size_t i = 0; i < точки.size(); ++i) {
                size_t первая = 0;
                while (точки[первая].X != точки[i].X || точки[первая].Y != точки[i].Y)
                    ++первая;
                точки[i].Обозначение = QStringLiteral("н%1").arg(первая + 1);
            }
        const std::vector<ПодписьКонтура> подписи = подписиКонтуров(точки);
        ASSERT_EQ(подписи.size(), с.контуры.size());
        const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, мерки(точки.size()), подписи);
        QStringList вынесены;
        for (size_t j = 0; j < с.контуры.size(); ++j) {
            SCOPED_TRACE(с.контуры[j].ключ.toStdString());
            const QRectF подпись = рамкаПодписи(р, подписи, j);
            const auto& выноска = р.выноскиКонтуров[j];
            if (с.рядом[j]) {
                ASSERT_TRUE(выноска) << "a leader to the caption beside";
                EXPECT_TRUE(вВыпуклом(с.контуры[j].углы, выноска->first)) << "the leader starts inside its contour";
                EXPECT_LE(std::hypot(выноска->second.x() - std::clamp(выноска->second.x(), подпись.left(), подпись.right()),
                                     выноска->second.y() - std::clamp(выноска->second.y(), подпись.top(), подпись.bottom())),
                          1e-9)
                    << "the leader ends at the caption";
                EXPECT_FALSE(заходитВ(с.контуры[j].углы, подпись)) << "beside, not inside";
                вынесены << с.контуры[j].ключ;
            } else {
                EXPECT_FALSE(выноска);
                EXPECT_TRUE(рамкаВВыпуклом(с.контуры[j].углы, подпись))
                    << подпись.x() << ", " << подпись.y() << " " << подпись.width() << " x " << подпись.height();
            }
            for (size_t k = 0; k < с.контуры.size(); ++k)
                if (k != j && static_cast<int>(k) != с.держит[j]) {
                    EXPECT_FALSE(заходитВ(с.контуры[k].углы, подпись)) << "inside " << с.контуры[k].ключ.toStdString();
                }
        }
        EXPECT_EQ(р.контурыВынесены, вынесены);
        EXPECT_TRUE(р.контурыПоверх.empty());
        EXPECT_TRUE(р.контурыНеЧитаются.isEmpty()) << р.контурыНеЧитаются.join(", ").toStdString();
    }
}

// A plain rectangle keeps its caption at its usual place, the top left corner at the centre of
// its box, as a box without rings does.
TEST(CaptionInsideContour, ARectanglesCaptionKeepsItsUsualPlace) {
    using namespace caption_inside_contour_test;
    const МассивТочек точки = точкиКонтуров({{":ЗУ1", прямоугольник(10, 20, 110, 120)}});
    const std::vector<ПодписьКонтура> подписи = подписиКонтуров(точки);
    ASSERT_EQ(подписи.size(), 1u);
    EXPECT_EQ(подписи[0].кольца.size(), 1u);
    const РасстановкаПодписейТочек р = РасставитьПодписиТочек(точки, 0, мерки(точки.size()), подписи);
    EXPECT_EQ(р.углыКонтуров, std::vector<QPointF>{QPointF(60, 70)});
    EXPECT_FALSE(р.выноскиКонтуров[0]);
}

// Where a caption has no free place, the texts it lies on and it are named as not read: a plot
// walled in by the frame whose inside is tiled
// with length figures (the caption prints over some: both not read, not said to print over them),
// the same plot tiled with symbols and figures half and half (the caption takes the symbols, over
// which both read: said to print over symbols), twelve plots of one small square stacked in a
// tight frame (those whose captions meet are named, the others not), and a plot with a pile of
// thirty names at its middle, in a frame too small for them.
TEST(CaptionInsideContour, ACaptionOnAnotherTextAndThatTextAreNamedAsNotRead) {
    using namespace caption_inside_contour_test;
    using Р = РасстановкаПодписейТочек;
    struct Случай {
        const char* что;
        std::vector<Контур> контуры;
        double длиныДо;    // length figures tile the square from west up to this east
        double знакиОт;    // symbols 0.6 across tile it from this east on
        int имен;          // names piled at the square's middle
        РазмерыПодписейТочек::Рамка рамка;
        bool поверхЗнаков;  // the caption said to print over symbols, readable
    };
    const Контур квадрат{":ЗУ1", прямоугольник(0, 0, 10, 6)};
    std::vector<Контур> стопка;
    for (int k = 1; k <= 12; ++k)
        стопка.push_back({QStringLiteral(":ЗУ%1").arg(k), прямоугольник(0, 0, 2, 2)});
    const std::vector<Случай> случаи{
        {"over length figures", {квадрат}, 10, 10, 0, {-0.3, 10.3, -0.3, 6.3}, false},
        {"over symbols rather than length figures", {квадрат}, 5, 5, 0, {-0.3, 10.3, -0.3, 6.3}, true},
        {"twelve stacked", стопка, 0, 10, 0, {-3, 6, -2, 4}, false},
        {"a pile of names in the middle", {{":ЗУ1", прямоугольник(0, 0, 6, 4)}}, 0, 10, 30, {-0.3, 6.3, -0.3, 4.3}, false},
    };
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.что);
        МассивТочек точки = точкиКонтуров(с.контуры);
        const size_t углов = точки.size();
        for (int k = 0; k < с.имен; ++k) {
            ТочкаЧертежа т;
            т.X = 2 + 0.01 * k;
            т.Y = 3;
            т.Обозначение = QStringLiteral("к%1").arg(k + 1);
            точки.push_back(т);
        }
        for (double x = с.знакиОт + 0.3; x < 10; x += 0.7)
            for (double y = 0.3; y < 6; y += 0.7) {
                ТочкаЧертежа т;
                т.X = y;
                т.Y = x;
                точки.push_back(т);
            }
        РазмерыПодписейТочек м = мерки(точки.size());
        for (size_t i = углов + static_cast<size_t>(с.имен); i < точки.size(); ++i)
            м.знаки[i] = 0.3;
        for (double x = 0; x < с.длиныДо; x += 2.5)
            for (double y = 0.8; y <= 6; y += 0.8) {
                м.длины.push_back({x, x + 2.5, y - 0.8, y});
                м.текстыДлин.push_back(QStringLiteral("%1,00").arg(м.длины.size()));
            }
        м.рамка = с.рамка;
        const std::vector<ПодписьКонтура> подписи = подписиКонтуров(МассивТочек(точки.begin(), точки.begin() + static_cast<std::ptrdiff_t>(углов)));
        const Р р = РасставитьПодписиТочек(точки, 0, м, подписи);
        if (с.поверхЗнаков) {
            EXPECT_FALSE(названыНечитаемые(р, подписи, м)) << "the caption over symbols, on no text";
            ASSERT_EQ(р.контурыПоверх, std::vector<size_t>{0});
            EXPECT_TRUE(р.подКонтурами[0] & Р::ЗнакиТочек);
        } else {
            EXPECT_TRUE(названыНечитаемые(р, подписи, м)) << "some text lies on another";
        }
    }
}
