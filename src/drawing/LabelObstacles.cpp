/*
 * Finds which kinds of ink on a drawing (strokes, point circles, length texts, label leaders) a
 * label's box would cover. The shapes are gathered first from the drawing's points and lines, with
 * the drawing's Y as east and its X as north. They are then entered in a grid under running
 * numbers, and a query walks the grid near a box and tests each shape it meets exactly. The
 * numbers run strokes, rings, length boxes, then leaders, and the query tells the kind of a shape
 * from its number alone, so both sides must keep that order.
 */
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "drawing/LabelObstacles.h"

#include "drawing/LineStyles.h"
#include "drawing/PointSymbols.h"
#include "geometry/PlaneGeometry.h"
#include "plan/DrawingStyles.h"

namespace {

bool конечно(double v) { return std::isfinite(v); }

}  // namespace

// Touching counts as meeting. Once the bounding boxes overlap, the segment misses the box only if
// all four corners lie strictly on one side of its line. A segment of no length gives zero for
// every corner, so the first test alone decides it.
bool ОтрезокВРамке(QPointF a, QPointF b, const РамкаПодписи& р) {
    if (std::max(a.x(), b.x()) < р.запад || std::min(a.x(), b.x()) > р.восток || std::max(a.y(), b.y()) < р.юг ||
        std::min(a.y(), b.y()) > р.север)
        return false;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const auto сторона = [&](double x, double y) { return dx * (y - a.y()) - dy * (x - a.x()); };
    const std::array<double, 4> углы{сторона(р.запад, р.юг), сторона(р.запад, р.север), сторона(р.восток, р.юг),
                                     сторона(р.восток, р.север)};
    return *std::min_element(углы.begin(), углы.end()) <= 0 && *std::max_element(углы.begin(), углы.end()) >= 0;
}

namespace {

// Whether a ring (its pen's half-width either side) meets the box: the box's nearest point lies
// within its outer edge and its farthest corner beyond its inner edge.
bool кольцоВРамке(const РазмерыПодписейТочек::Кольцо& к, const РамкаПодписи& р) {
    // A box lying wholly in the ring's hollow is free: with radius 5 and half-width 0.5, a box
    // from -1 to 1 about the centre has its farthest corner at 1.41, short of the inner edge at
    // 4.5.
    const double cx = к.центр.x(), cy = к.центр.y();
    const double ближеX = std::clamp(cx, р.запад, р.восток) - cx, ближеY = std::clamp(cy, р.юг, р.север) - cy;
    const double дальшеX = std::max(std::abs(р.запад - cx), std::abs(р.восток - cx));
    const double дальшеY = std::max(std::abs(р.юг - cy), std::abs(р.север - cy));
    return std::hypot(ближеX, ближеY) <= к.радиус + к.полуширина &&
           std::hypot(дальшеX, дальшеY) >= к.радиус - к.полуширина;
}

// An extent with any side not finite is dropped whole, so one bad record cannot stretch the area
// without end.
void расширить(РамкаПодписи& область, double запад, double восток, double юг, double север) {
    if (!конечно(запад) || !конечно(восток) || !конечно(юг) || !конечно(север))
        return;
    область = {std::min(область.запад, запад), std::max(область.восток, восток), std::min(область.юг, юг),
               std::max(область.север, север)};
}

}  // namespace

ЯчейкиСетки::ЯчейкиСетки(const РамкаПодписи& область, double шагX, double шагY) : m_область(область) {
    // A reversed or endless extent counts as zero, and the origin is then replaced by 0 if it is
    // not finite, which keeps the cell arithmetic finite.
    const auto размах = [](double от, double до) { return до - от >= 0 && std::isfinite(до - от) ? до - от : 0; };
    const double ширина = размах(область.запад, область.восток), высота = размах(область.юг, область.север);
    if (ширина == 0)
        m_область.запад = std::isfinite(область.запад) ? область.запад : 0;
    if (высота == 0)
        m_область.юг = std::isfinite(область.юг) ? область.юг : 0;
    // No more than 1024 cells a side, however fine the steps: both coarser alike where one is too
    // fine.
    const auto годен = [](double s) { return s > 0 && std::isfinite(s) ? s : 1; };
    m_шагX = годен(шагX);
    m_шагY = годен(шагY);
    // A width of 5000 at step 1 gives 4.88, and both steps grow by that factor, keeping their
    // proportion.
    const double крупнее = std::max({1.0, ширина / 1024 / m_шагX, высота / 1024 / m_шагY});
    m_шагX *= крупнее;
    m_шагY *= крупнее;
    m_наX = 1 / m_шагX;
    m_наY = 1 / m_шагY;
    // One cell more than the whole steps, for what lies on the far edge: width 100 at step 10
    // gives 11. The clamp comes before the cast because converting a double out of range is
    // undefined.
    m_x = static_cast<qint64>(std::clamp(ширина / m_шагX, 0.0, 1024.0)) + 1;
    m_y = static_cast<qint64>(std::clamp(высота / m_шагY, 0.0, 1024.0)) + 1;
}

ЧернилаПодписей::ЧернилаПодписей(const РазмерыПодписейТочек& размеры, double шаг) : m_размеры(размеры) {
    const double макс = std::numeric_limits<double>::max();
    // Starts inside out, so the first finite extent replaces every side; if none comes, it is
    // still reversed below and becomes a zero box.
    РамкаПодписи область{макс, -макс, макс, -макс};
    for (const auto& ш : размеры.штрихи)
        расширить(область, std::min(ш.a.x(), ш.b.x()) - ш.полуширина, std::max(ш.a.x(), ш.b.x()) + ш.полуширина,
                  std::min(ш.a.y(), ш.b.y()) - ш.полуширина, std::max(ш.a.y(), ш.b.y()) + ш.полуширина);
    for (const auto& к : размеры.кольца) {
        const double r = к.радиус + к.полуширина;
        расширить(область, к.центр.x() - r, к.центр.x() + r, к.центр.y() - r, к.центр.y() + r);
    }
    for (const РамкаПодписи& д : размеры.длины)
        расширить(область, д.запад, д.восток, д.юг, д.север);
    if (!(область.запад <= область.восток))
        область = {0, 0, 0, 0};
    m_сетка = СеткаПодписей(область, шаг);
    // Numbers go up by one for each shape, including those left out of the area, so that they stay
    // in step with the indexes in m_размеры.
    size_t номер = 0;
    for (const auto& ш : размеры.штрихи)
        m_сетка.добавитьОтрезок(ш.a.x(), ш.a.y(), ш.b.x(), ш.b.y(), ш.полуширина, номер++);
    for (const auto& к : размеры.кольца) {
        // The ring by its chords, each a cell long or less.
        const double r = к.радиус;
        const int хорд = static_cast<int>(std::clamp(std::ceil(2 * std::numbers::pi * r / m_сетка.шаг()), 8.0, 4096.0));
        // A chord runs inside its arc by up to this much, so the chord is thickened by it to cover
        // the arc. Radius 10 at step 5 gives 13 chords and 0.29. All chords share the ring's
        // number.
        const double провис = r * (1 - std::cos(std::numbers::pi / хорд));
        for (int i = 0; i < хорд; ++i) {
            const double a0 = 2 * std::numbers::pi * i / хорд, a1 = 2 * std::numbers::pi * (i + 1) / хорд;
            m_сетка.добавитьОтрезок(к.центр.x() + r * std::cos(a0), к.центр.y() + r * std::sin(a0),
                                    к.центр.x() + r * std::cos(a1), к.центр.y() + r * std::sin(a1),
                                    к.полуширина + провис, номер);
        }
        ++номер;
    }
    for (const РамкаПодписи& д : размеры.длины)
        m_сетка.добавить(д, номер++);
}

// Returns the leader's own index, which is what под takes as своя, not its number in the grid:
// after 3 strokes, 2 rings and 1 length the first leader is number 6 and index 0.
size_t ЧернилаПодписей::добавитьВыноску(QPointF a, QPointF b, double полуширина) {
    const size_t прежде = m_размеры.штрихи.size() + m_размеры.кольца.size() + m_размеры.длины.size();
    m_выноски.push_back(РазмерыПодписейТочек::Штрих{a, b, полуширина});
    m_сетка.добавитьОтрезок(a.x(), a.y(), b.x(), b.y(), полуширина, прежде + m_выноски.size() - 1);
    return m_выноски.size() - 1;
}

int ЧернилаПодписей::под(const РамкаПодписи& р, std::optional<size_t> своя, int стоп) const {
    const size_t штрихов = m_размеры.штрихи.size(), колец = m_размеры.кольца.size();
    const size_t прежде = штрихов + колец + m_размеры.длины.size();
    // Bits are only ever added, so meeting a shape twice does no harm, and a kind already found is
    // not tested again.
    int что = 0;
    m_сетка.обойти(р, [&](size_t i) {
        if (i >= прежде) {
            // An empty entry is skipped but keeps its place, so later leaders' numbers hold. With
            // своя unset the comparison is true for every index and no leader is left out.
            const auto& в = m_выноски[i - прежде];
            if (в && i - прежде != своя && !(что & РасстановкаПодписейТочек::Линии) &&
                ОтрезокВРамке(в->a, в->b, Шире(р, в->полуширина)))
                что |= РасстановкаПодписейТочек::Линии;
        } else if (i < штрихов) {
            const auto& ш = m_размеры.штрихи[i];
            if (!(что & РасстановкаПодписейТочек::Линии) && ОтрезокВРамке(ш.a, ш.b, Шире(р, ш.полуширина)))
                что |= РасстановкаПодписейТочек::Линии;
        } else if (i < штрихов + колец) {
            if (!(что & РасстановкаПодписейТочек::Круги) && кольцоВРамке(m_размеры.кольца[i - штрихов], р))
                что |= РасстановкаПодписейТочек::Круги;
        } else if (!(что & РасстановкаПодписейТочек::Длины) && Пересекаются(m_размеры.длины[i - штрихов - колец], р)) {
            что |= РасстановкаПодписейТочек::Длины;
        }
        // True once any kind in стоп is found, so the result may then lack other kinds that are
        // also under the box; a стоп of 0 never asks for an early end.
        return (что & стоп) != 0;
    });
    return что;
}

// Appends to размеры without clearing it. Records whose colour text gives no colour add no ink,
// and a line of that sort adds no length text either.
void ДобавитьЧернилаЧертежа(РазмерыПодписейТочек& размеры, const МассивТочек& точки, const МассивЛиний& линии,
                            const МеркиЧернил& мерки) {
    // A model repeats a handful of colour and symbol texts over thousands of records.
    QHash<QString, bool> цвета;
    const auto виден = [&цвета](const QString& цвет) {
        auto найден = цвета.constFind(цвет);
        if (найден == цвета.constEnd())
            найден = цвета.insert(цвет, ЦветКакЦелое(ЦветПоИмени(цвет)).has_value());
        return *найден;
    };
    const auto штрихи = [&](const ЛинияЧертежа& линия) {
        for (const ШтрихЛинии& ш : ШтрихиЛинии(линия, мерки.u, мерки.пиксель, мерки.мм))
            размеры.штрихи.push_back({QPointF(ш.y1, ш.x1), QPointF(ш.y2, ш.x2), ш.полуширина});
    };
    for (const ЛинияЧертежа& линия : линии) {
        if (!виден(линия.ЦветЛинии))
            continue;
        штрихи(линия);
        if (мерки.подписи && линия.ПоказыватьДлину && мерки.длина) {
            const QString текст = ТекстДлиныЛинии(ДлинаЛинии(линия));
            const QSizeF размер = мерки.длина(текст);
            // The text's top left corner is at the line's middle: a line from X 0, Y 0 to X 10, Y
            // 20 with a text 6 by 2 takes east 10 to 16 and north 3 to 5.
            const double восток = (линия.Y1 + линия.Y2) / 2, север = (линия.X1 + линия.X2) / 2;
            размеры.длины.push_back({восток, восток + размер.width(), север - размер.height(), север});
            размеры.текстыДлин.push_back(текст.trimmed());
        }
    }
    // Neighbouring points with the same contour key are joined, in the style of the first of the
    // two; nothing joins the last back to the first. Writing i + 1 on the left keeps an empty
    // array from wrapping below zero.
    for (size_t i = 0; i + 1 < точки.size(); ++i) {
        const ТочкаЧертежа& т = точки[i];
        const ТочкаЧертежа& следующая = точки[i + 1];
        if (следующая.КлючКонтура != т.КлючКонтура || !виден(т.ЦветЛинии))
            continue;
        ЛинияЧертежа отрезок;
        отрезок.X1 = т.X;
        отрезок.Y1 = т.Y;
        отрезок.X2 = следующая.X;
        отрезок.Y2 = следующая.Y;
        отрезок.ТипЛинии = т.ТипЛинии;
        штрихи(отрезок);
    }
    QHash<QString, double> радиусы;
    for (const ТочкаЧертежа& т : точки) {
        auto найден = радиусы.constFind(т.ТипТочки);
        if (найден == радиусы.constEnd())
            найден = радиусы.insert(т.ТипТочки, РадиусКругаТочки(т.ТипТочки));
        // A symbol whose radius is not positive has no circle. The circle's pen is one pixel wide,
        // hence half a pixel either side.
        if (*найден > 0 && виден(т.ЦветТочки) && std::isfinite(т.X) && std::isfinite(т.Y))
            размеры.кольца.push_back({QPointF(т.Y, т.X), *найден, мерки.пиксель / 2});
    }
}

size_t ОтпечатокЧернил(const МассивТочек& точки, const МассивЛиний& линии) {
    // Each record's hash seeds the next, so the order of records counts. Points add only their
    // line type and two colours; equal results say nothing of their positions, contour keys or
    // symbols.
    size_t отпечаток = qHash(линии.size(), 0);
    for (const ЛинияЧертежа& л : линии)
        отпечаток = qHashMulti(отпечаток, л.X1, л.Y1, л.X2, л.Y2, л.ТипЛинии, л.ЦветЛинии, л.ПоказыватьДлину);
    for (const ТочкаЧертежа& т : точки)
        отпечаток = qHashMulti(отпечаток, т.ТипЛинии, т.ЦветЛинии, т.ЦветТочки);
    return отпечаток;
}
