/*
 * Works out where a contour's caption may stand, and keeps a grid that tells quickly when such a
 * place is taken. Two functions list candidate boxes in the order to try them, within the
 * contour's box or beside it, starting from the usual places numbered by k. The grid is filled
 * once, in its constructor: boxes and strokes mark cells, and the marks are then summed into a
 * table that answers for a box of any size with four reads. Coordinates run east and north, so a
 * box's top edge is its larger y.
 */
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "drawing/CaptionPlaces.h"

// Finds the west and top edges; the box then extends w east and h south of them. For a contour box
// 0..10 each way and a caption 4 by 2, k = 1 gives west 3 and top 6, so the result is {3, 7, 4,
// 6}.
РамкаПодписи МестоПодписиКонтура(const ПодписьКонтура& к, int k, double g) {
    const double w = к.размер.width(), h = к.размер.height();
    const double x = (к.запад + к.восток) / 2, y = (к.юг + к.север) / 2;
    double запад = x, север = y;
    switch (k) {
    case 0: break;                                                // its top left corner at the centre
    case 1: запад = x - w / 2, север = y + h / 2; break;          // centred
    case 2: запад = x - w; break;                                 // left of the centre
    case 3: север = y + h; break;                                 // above the centre
    case 4: запад = x - w, север = y + h; break;                  // left above
    case 5: запад = x - w / 2, север = к.юг - g; break;           // under the contour
    case 6: запад = x - w / 2, север = к.север + g + h; break;    // over the contour
    case 7: запад = к.восток + g, север = y + h / 2; break;       // right of the contour
    default: запад = к.запад - g - w, север = y + h / 2; break;   // left of the contour
    }
    return {запад, запад + w, север - h, север};
}

std::vector<РамкаПодписи> МестаВнутриКонтура(const ПодписьКонтура& к, const std::vector<QPointF>& опоры, double g) {
    std::vector<РамкаПодписи> места;
    const double w = к.размер.width(), h = к.размер.height();
    // Negated, so that a NaN height is turned away along with zero.
    if (!(h > 0) || w > к.восток - к.запад || h > к.север - к.юг)
        return места;
    const auto вСередине = [w, h](QPointF о) { return РамкаПодписи{о.x() - w / 2, о.x() + w / 2, о.y() - h / 2, о.y() + h / 2}; };
    // Only a place within the contour's box can lie inside it.
    const auto добавить = [&](const РамкаПодписи& р) {
        if (р.запад >= к.запад && р.восток <= к.восток && р.юг >= к.юг && р.север <= к.север)
            места.push_back(р);
    };
    добавить(МестоПодписиКонтура(к, 0, g));
    if (!опоры.empty())
        добавить(вСередине(опоры.front()));
    for (int k = 1; k < 5; ++k)
        добавить(МестоПодписиКонтура(к, k, g));
    // Goes through all 48 places of the six rings: the callback returns false each time, so
    // ВКольцах is not stopped early, and добавить drops the places that leave the box.
    const auto кольца = [&](const РамкаПодписи& середина) {
        ВКольцах(середина, h, [&](const РамкаПодписи& р) {
            добавить(р);
            return false;
        });
    };
    кольца(МестоПодписиКонтура(к, 1, g));
    for (size_t i = 0; i < опоры.size(); ++i) {
        if (i > 0)
            добавить(вСередине(опоры[i]));
        кольца(вСередине(опоры[i]));
    }
    return места;
}

std::vector<РамкаПодписи> МестаРядомСКонтуром(const ПодписьКонтура& к, QPointF начало, double g) {
    std::vector<РамкаПодписи> места;
    const double w = к.размер.width(), h = к.размер.height();
    // Seven rounds of eight places, 56 in all. With h = 2 and g = 1, round 2 has d = 4 and puts
    // the top of the place under the box 5 below its south side.
    for (int кольцо = 0; кольцо <= kКолецМест; ++кольцо) {
        const double d = кольцо * h;
        for (int k = 5; k < 9; ++k) {
            const РамкаПодписи р = МестоПодписиКонтура(к, k, g);
            const double x = k == 7 ? d : k == 8 ? -d : 0, y = k == 5 ? -d : k == 6 ? d : 0;
            места.push_back({р.запад + x, р.восток + x, р.юг + y, р.север + y});
        }
        const double восток = к.восток + g + d, запад = к.запад - g - d - w;
        const double юг = к.юг - g - d, север = к.север + g + d + h;
        места.push_back({восток, восток + w, юг - h, юг});
        места.push_back({восток, восток + w, север - h, север});
        места.push_back({запад, запад + w, юг - h, юг});
        места.push_back({запад, запад + w, север - h, север});
    }
    // Each place's distance squared, worked out once.
    std::vector<std::pair<double, size_t>> даль(места.size());
    for (size_t i = 0; i < места.size(); ++i) {
        const РамкаПодписи& р = места[i];
        // Clamping finds the box's point nearest to the start, so a box over the start has
        // distance 0; for a box spanning 4..8 and a start at 1, dx is 3.
        const double dx = std::clamp(начало.x(), р.запад, р.восток) - начало.x();
        const double dy = std::clamp(начало.y(), р.юг, р.север) - начало.y();
        даль[i] = {dx * dx + dy * dy, i};
    }
    // Pairs compare by distance, then by index, so places equally near keep the order they were
    // built in although std::sort is not stable.
    std::sort(даль.begin(), даль.end());
    std::vector<РамкаПодписи> поДали;
    поДали.reserve(места.size());
    for (const auto& [d, i] : даль)
        поДали.push_back(места[i]);
    return поДали;
}

ЗанятыеЯчейки::ЗанятыеЯчейки(const РамкаПодписи& область, double шаг, const std::vector<РазмерыПодписейТочек::Штрих>& штрихи,
                             const std::vector<РамкаПодписи>& рамки)
    : m_область(область) {
    const double ширина = область.восток - область.запад, высота = область.север - область.юг;
    // With no usable area or step no grid is built: m_суммы stays empty and занята answers false
    // for every box.
    if (!(ширина > 0) || !(высота > 0) || !std::isfinite(ширина) || !std::isfinite(высота) || !(шаг > 0))
        return;
    // Coarsens the step where the area would take more than about a million cells: 10000 by 10000
    // with a step of 1 gets a step of 10. The extra cell each way holds the far edge itself, so
    // that makes 1001 by 1001.
    m_шаг = std::max(шаг, std::sqrt(ширина * высота / 1e6));
    m_x = static_cast<qint64>(std::ceil(ширина / m_шаг)) + 1;
    m_y = static_cast<qint64>(std::ceil(высота / m_шаг)) + 1;
    m_занята.assign(static_cast<size_t>(m_x * m_y), 0);
    const auto клетка = [&](qint64 x, qint64 y) {
        const double запад = m_область.запад + static_cast<double>(x) * m_шаг, юг = m_область.юг + static_cast<double>(y) * m_шаг;
        return РамкаПодписи{запад, запад + m_шаг, юг, юг + m_шаг};
    };
    for (const РамкаПодписи& р : рамки) {
        qint64 x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        if (ячейки(р, x0, x1, y0, y1))
            for (qint64 y = y0; y <= y1; ++y)
                for (qint64 x = x0; x <= x1; ++x)
                    if (Пересекаются(клетка(x, y), р))
                        отметить(x, y);
    }
    for (const РазмерыПодписейТочек::Штрих& ш : штрихи) {
        if (!std::isfinite(ш.a.x()) || !std::isfinite(ш.a.y()) || !std::isfinite(ш.b.x()) || !std::isfinite(ш.b.y()))
            continue;
        const double d = std::max(0.0, ш.полуширина);
        // Pieces no longer than a cell, each marking the cells of its box that the stroke meets.
        const double длина = std::hypot(ш.b.x() - ш.a.x(), ш.b.y() - ш.a.y());
        // The box of a whole slanting stroke would take in many cells far from it; short pieces
        // keep to those along it. A stroke of no length still gets one piece.
        const int кусков = static_cast<int>(std::clamp(std::ceil(длина / m_шаг), 1.0, 1e6));
        for (int i = 0; i < кусков; ++i) {
            const QPointF p0 = ш.a + (ш.b - ш.a) * (static_cast<double>(i) / кусков);
            const QPointF p1 = ш.a + (ш.b - ш.a) * (static_cast<double>(i + 1) / кусков);
            const РамкаПодписи кусок = Шире({std::min(p0.x(), p1.x()), std::max(p0.x(), p1.x()), std::min(p0.y(), p1.y()),
                                             std::max(p0.y(), p1.y())},
                                            d);
            qint64 x0 = 0, x1 = 0, y0 = 0, y1 = 0;
            if (ячейки(кусок, x0, x1, y0, y1))
                for (qint64 y = y0; y <= y1; ++y)
                    for (qint64 x = x0; x <= x1; ++x)
                        if (!m_занята[static_cast<size_t>(y * m_x + x)] && ОтрезокВРамке(ш.a, ш.b, Шире(клетка(x, y), d)))
                            отметить(x, y);
        }
    }
    // Entry (x + 1, y + 1) sums the marks of cells 0..x by 0..y; the leading row and column of
    // zeros spare the edges a special case. It must follow all the marking, as a later mark would
    // not show in it.
    m_суммы.assign(static_cast<size_t>((m_x + 1) * (m_y + 1)), 0);
    for (qint64 y = 0; y < m_y; ++y)
        for (qint64 x = 0; x < m_x; ++x)
            m_суммы[static_cast<size_t>((y + 1) * (m_x + 1) + x + 1)] =
                m_занята[static_cast<size_t>(y * m_x + x)] + m_суммы[static_cast<size_t>(y * (m_x + 1) + x + 1)] +
                m_суммы[static_cast<size_t>((y + 1) * (m_x + 1) + x)] - m_суммы[static_cast<size_t>(y * (m_x + 1) + x)];
}

bool ЗанятыеЯчейки::ячейки(const РамкаПодписи& р, qint64& x0, qint64& x1, qint64& y0, qint64& y1) const {
    if (m_x == 0 || !(р.восток >= m_область.запад) || !(р.запад <= m_область.восток) || !(р.север >= m_область.юг) ||
        !(р.юг <= m_область.север))
        return false;
    // For an area starting at 0 and a step of 10, a box from 15 to 38 gives cells 1..3; clamping
    // cuts off what reaches past the grid.
    x0 = std::clamp(static_cast<qint64>(std::floor((р.запад - m_область.запад) / m_шаг)), qint64{0}, m_x - 1);
    x1 = std::clamp(static_cast<qint64>(std::floor((р.восток - m_область.запад) / m_шаг)), qint64{0}, m_x - 1);
    y0 = std::clamp(static_cast<qint64>(std::floor((р.юг - m_область.юг) / m_шаг)), qint64{0}, m_y - 1);
    y1 = std::clamp(static_cast<qint64>(std::floor((р.север - m_область.юг) / m_шаг)), qint64{0}, m_y - 1);
    return true;
}

// True means a marked cell lies whole within the box. False is no proof that the place is free:
// the box may hold no whole cell, or the obstacle may lie in cells its edges cut.
bool ЗанятыеЯчейки::занята(const РамкаПодписи& р) const {
    if (m_суммы.empty())
        return false;
    // The cells whole within the box, those of the grid.
    const double x0 = std::ceil((р.запад - m_область.запад) / m_шаг), x1 = std::floor((р.восток - m_область.запад) / m_шаг) - 1;
    const double y0 = std::ceil((р.юг - m_область.юг) / m_шаг), y1 = std::floor((р.север - m_область.юг) / m_шаг) - 1;
    // At a step of 10, a box from 15 to 48 holds cells 2 and 3: ceil(1.5) = 2 and floor(4.8) - 1 =
    // 3. One from 15 to 28 gives 2 and 1, an empty range.
    if (!(x0 <= x1) || !(y0 <= y1) || x1 < 0 || y1 < 0 || x0 >= static_cast<double>(m_x) || y0 >= static_cast<double>(m_y))
        return false;
    const qint64 a = std::max<qint64>(0, static_cast<qint64>(x0)), b = std::min<qint64>(m_x - 1, static_cast<qint64>(x1));
    const qint64 c = std::max<qint64>(0, static_cast<qint64>(y0)), d = std::min<qint64>(m_y - 1, static_cast<qint64>(y1));
    const auto S = [&](qint64 x, qint64 y) { return static_cast<qint64>(m_суммы[static_cast<size_t>(y * (m_x + 1) + x)]); };
    // The corner subtracted twice is added back. The type must be signed, as the running value can
    // fall below zero before the last term.
    return S(b + 1, d + 1) - S(a, d + 1) - S(b + 1, c) + S(a, c) > 0;
}
