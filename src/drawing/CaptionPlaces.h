#pragma once

#include <QPointF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <queue>
#include <tuple>
#include <vector>

#include "drawing/LabelObstacles.h"
#include "drawing/LabelSizes.h"

// The rings farther out that a label with a leader, or a caption inside its contour or beside it,
// is tried in: how many, and the direction of each of the eight places of a ring (east, north).
inline constexpr int kМестКольца = 8;
inline constexpr int kКолецМест = 6;
inline constexpr int kКольцоX[kМестКольца] = {1, 1, -1, -1, 0, 0, 1, -1};
inline constexpr int kКольцоY[kМестКольца] = {-1, 1, -1, 1, -1, 1, 0, 0};

// ВКольцах: each place of the rings farther out around `середина`, ring by ring, each place of a
// ring as far again as `h` beyond the one before; until `f` says stop (true). True when it did.
template <class F>
bool ВКольцах(const РамкаПодписи& середина, double h, F&& f) {
    for (int кольцо = 1; кольцо <= kКолецМест; ++кольцо)
        for (int k = 0; k < kМестКольца; ++k) {
            const double x = kКольцоX[k] * кольцо * h, y = kКольцоY[k] * кольцо * h;
            if (f(РамкаПодписи{середина.запад + x, середина.восток + x, середина.юг + y, середина.север + y}))
                return true;
        }
    return false;
}

// МестоПодписиКонтура: a contour's caption at one of its usual places, `g` clear of the contour's
// box beside it, in the order they are tried: 0 its top left corner at the box's centre, 1
// centred there, 2 left of the centre, 3 above it, 4 left above; 5 under the box, 6 over it, 7
// right of it, 8 left of it.
РамкаПодписи МестоПодписиКонтура(const ПодписьКонтура& к, int k, double g);

// МестаВнутриКонтура: the places of a caption inside its contour's rings, in the order they are
// tried: its usual place at the box's centre, centred at `опоры`' first point (the middle of the
// contour's widest stretch across: the box's centre for a rectangle; inside a triangle whose
// box's centre lies on its side), its other places at the box's centre, then farther out in rings
// around the centred one and around each of `опоры`. Only places within the contour's box; none
// where the caption is larger than the box.
std::vector<РамкаПодписи> МестаВнутриКонтура(const ПодписьКонтура& к, const std::vector<QPointF>& опоры, double g);

// МестаРядомСКонтуром: the places beside a contour, nearest to `начало` (where its leader starts)
// first: under, over, right and left of its box and at its corners (right below, right above,
// left below, left above), each also as far again as the caption is tall farther out ring by
// ring; of two as near, the one in that order.
std::vector<РамкаПодписи> МестаРядомСКонтуром(const ПодписьКонтура& к, QPointF начало, double g);

// What a walk through the places does after a place: goes on beyond it, not beyond it, or stops.
enum class ДальшеМеста { Дальше, Тупик, Стоп };

// ОбойтиМестаВокруг: the places of a box `размер` large whose centres stand on a lattice `шагX` by
// `шагY` around `начало` (the first centred on it), nearest first: by the distance from `начало`
// to the place's box (a leader from it as short as can be), of two as near the one first reached.
// A walk goes from a place to the four beside it only where `f` says Дальше, and never to a place
// whose box lies beyond `область` (which the lattice covers whole: its steps are not too fine for
// it): the places reached from `начало` through places `f` lets it on (those a straight leader
// reaches, say). Stops where `f` says Стоп; true then.
template <class F>
bool ОбойтиМестаВокруг(QPointF начало, QSizeF размер, double шагX, double шагY, const РамкаПодписи& область, F&& f) {
    const double w = размер.width(), h = размер.height();
    if (!(шагX > 0) || !(шагY > 0) || !std::isfinite(шагX) || !std::isfinite(шагY) || !(w >= 0) || !(h >= 0) ||
        !(область.запад <= область.восток) || !(область.юг <= область.север))
        return false;
    // The lattice's places whose boxes meet the area, by their steps from the start either way.
    const auto шагов = [](double от, double до, double шаг) {
        return std::clamp(std::ceil(std::max(std::abs(от), std::abs(до)) / шаг) + 1, 1.0, 4096.0);
    };
    const int nx = static_cast<int>(шагов(область.запад - w / 2 - начало.x(), область.восток + w / 2 - начало.x(), шагX));
    const int ny = static_cast<int>(шагов(область.юг - h / 2 - начало.y(), область.север + h / 2 - начало.y(), шагY));
    struct Узел {
        double d2;     // the distance squared
        qint64 номер;  // the order reached, for two as near
        int i, j;
        bool operator>(const Узел& о) const { return std::tie(d2, номер) > std::tie(о.d2, о.номер); }
    };
    const auto рамка = [&](int i, int j) {
        const double x = начало.x() + i * шагX, y = начало.y() + j * шагY;
        return РамкаПодписи{x - w / 2, x + w / 2, y - h / 2, y + h / 2};
    };
    const auto даль2 = [&](int i, int j) {
        const double dx = std::max(0.0, std::abs(i * шагX) - w / 2), dy = std::max(0.0, std::abs(j * шагY) - h / 2);
        return dx * dx + dy * dy;
    };
    const size_t ширина = static_cast<size_t>(2 * nx + 1);
    std::vector<bool> встречены(ширина * static_cast<size_t>(2 * ny + 1), false);
    const auto встречен = [&](int i, int j) {
        return встречены[static_cast<size_t>(j + ny) * ширина + static_cast<size_t>(i + nx)];
    };
    std::priority_queue<Узел, std::vector<Узел>, std::greater<>> очередь;
    qint64 номер = 0;
    очередь.push({0, номер++, 0, 0});
    встречен(0, 0) = true;
    while (!очередь.empty()) {
        const Узел у = очередь.top();
        очередь.pop();
        const ДальшеМеста дальше = f(рамка(у.i, у.j));
        if (дальше == ДальшеМеста::Стоп)
            return true;
        if (дальше == ДальшеМеста::Тупик)
            continue;
        for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int i = у.i + di, j = у.j + dj;
            if (i < -nx || i > nx || j < -ny || j > ny || встречен(i, j))
                continue;
            const РамкаПодписи р = рамка(i, j);
            if (р.запад > область.восток || р.восток < область.запад || р.юг > область.север || р.север < область.юг)
                continue;
            встречен(i, j) = true;
            очередь.push({даль2(i, j), номер++, i, j});
        }
    }
    return false;
}

// ОбойтиМестаПоКонтуру: the places of a caption whole within its contour's box (`к`), on a lattice
// over the whole box no finer than half the caption's height and with no more than about `мест`
// places, nearest first to the box's centre (the caption centred there first): the places farther
// in that the usual ones and their rings do not reach (a long strip, a plot whose middle is
// taken), until `f` says true; true then. None where the caption is larger than the box.
template <class F>
bool ОбойтиМестаПоКонтуру(const ПодписьКонтура& к, size_t мест, F&& f) {
    const double w = к.размер.width(), h = к.размер.height();
    const double ширина = к.восток - к.запад - w, высота = к.север - к.юг - h;
    if (!(h > 0) || !(ширина >= 0) || !(высота >= 0) || !std::isfinite(ширина) || !std::isfinite(высота) || мест == 0)
        return false;
    const double шаг = std::max(h / 2, std::sqrt(ширина * высота / static_cast<double>(мест)));
    const РамкаПодписи рамка{к.запад, к.восток, к.юг, к.север};
    const QPointF центр((к.запад + к.восток) / 2, (к.юг + к.север) / 2);
    return ОбойтиМестаВокруг(центр, к.размер, шаг, шаг, рамка, [&](const РамкаПодписи& р) {
        if (р.запад < рамка.запад || р.восток > рамка.восток || р.юг < рамка.юг || р.север > рамка.север)
            return ДальшеМеста::Дальше;
        return f(р) ? ДальшеМеста::Стоп : ДальшеМеста::Дальше;
    });
}
