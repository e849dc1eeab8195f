#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/ContourAreas.h"

namespace {

bool конечна(const ТочкаЧертежа& т) { return std::isfinite(т.X) && std::isfinite(т.Y); }

// The crossings of the rings' sides with the line at `север`, east, in order.
std::vector<double> пересечения(const std::vector<std::vector<QPointF>>& кольца, double север) {
    std::vector<double> x;
    for (const std::vector<QPointF>& кольцо : кольца)
        for (size_t i = 0, n = кольцо.size(); i < n; ++i) {
            const QPointF a = кольцо[i], b = кольцо[(i + 1) % n];
            if ((a.y() > север) != (b.y() > север))
                x.push_back(a.x() + (север - a.y()) / (b.y() - a.y()) * (b.x() - a.x()));
        }
    std::sort(x.begin(), x.end());
    return x;
}

}  // namespace

std::vector<std::vector<QPointF>> КольцаКонтура(const МассивТочек& точки, size_t первая, size_t последняя) {
    std::vector<std::vector<QPointF>> кольца;
    std::vector<QPointF> кольцо;
    for (size_t i = первая; i <= последняя && i < точки.size(); ++i) {
        const ТочкаЧертежа& т = точки[i];
        if (!конечна(т)) {
            кольцо.clear();
            continue;
        }
        const QPointF место(т.Y, т.X);
        if (!кольцо.empty() && место == кольцо.back())
            continue;
        if (кольцо.empty() || место != кольцо.front()) {
            кольцо.push_back(место);
            continue;
        }
        if (кольцо.size() >= 3)
            кольца.push_back(std::move(кольцо));
        кольцо = {};
    }
    return кольца;
}

ОбластиКонтуров::ОбластиКонтуров(const std::vector<ПодписьКонтура>& контуры) : m_контуры(контуры) {
    const double много = std::numeric_limits<double>::max();
    РамкаПодписи область{много, -много, много, -много};
    double стороны = 0;
    size_t областей = 0;
    m_кольца.reserve(контуры.size());
    m_рамки.resize(контуры.size());
    m_опоры.resize(контуры.size());
    for (size_t j = 0; j < контуры.size(); ++j) {
        m_кольца.push_back(&контуры[j].кольца);
        РамкаПодписи р{много, -много, много, -много};
        for (const std::vector<QPointF>& кольцо : контуры[j].кольца)
            for (const QPointF& т : кольцо)
                р = {std::min(р.запад, т.x()), std::max(р.восток, т.x()), std::min(р.юг, т.y()), std::max(р.север, т.y())};
        m_рамки[j] = р;
        if (!есть(j))
            continue;
        область = {std::min(область.запад, р.запад), std::max(область.восток, р.восток), std::min(область.юг, р.юг),
                   std::max(область.север, р.север)};
        стороны += (р.восток - р.запад) + (р.север - р.юг);
        ++областей;
    }
    if (!областей)
        return;
    // Cells about as large as a contour is on average: a box meets the few contours around it. No
    // more than 256 cells a side, so that a contour as large as the drawing (a block's boundary
    // among its plots) fills no more than that many cells.
    const double шаг = std::max({стороны / 2 / static_cast<double>(областей), (область.восток - область.запад) / 256,
                                 (область.север - область.юг) / 256});
    m_сетка = СеткаПодписей(область, шаг);
    for (size_t j = 0; j < контуры.size(); ++j)
        if (есть(j))
            m_сетка.добавить(m_рамки[j], j);
}

bool ОбластиКонтуров::внутри(size_t j, QPointF p) const {
    bool в = false;
    for (const std::vector<QPointF>& кольцо : *m_кольца[j])
        for (size_t i = 0, n = кольцо.size(), k = n - 1; i < n; k = i++) {
            const QPointF a = кольцо[i], b = кольцо[k];
            if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < a.x() + (p.y() - a.y()) / (b.y() - a.y()) * (b.x() - a.x()))
                в = !в;
        }
    return в;
}

bool ОбластиКонтуров::пересекает(size_t j, const РамкаПодписи& р) const {
    for (const std::vector<QPointF>& кольцо : *m_кольца[j])
        for (size_t i = 0, n = кольцо.size(); i < n; ++i)
            if (ОтрезокВРамке(кольцо[i], кольцо[(i + 1) % n], р))
                return true;
    return false;
}

bool ОбластиКонтуров::рамкаВнутри(size_t j, const РамкаПодписи& р) const {
    if (!есть(j))
        return false;
    const РамкаПодписи& г = m_рамки[j];
    if (р.запад < г.запад || р.восток > г.восток || р.юг < г.юг || р.север > г.север)
        return false;
    return внутри(j, {р.запад, р.юг}) && внутри(j, {р.запад, р.север}) && внутри(j, {р.восток, р.юг}) &&
           внутри(j, {р.восток, р.север}) && !пересекает(j, р);
}

bool ОбластиКонтуров::держит(size_t k, size_t j) const {
    const quint64 пара = (static_cast<quint64>(k) << 32) ^ static_cast<quint64>(j);
    if (const auto найдено = m_держит.constFind(пара); найдено != m_держит.constEnd())
        return *найдено;
    // The box of `j` within that of `k` and a point well inside `j` inside `k`: a part drawn
    // inside its plot (sharing some of its sides or none); never a neighbour beside it, whose
    // middle lies outside, nor a plot around its part, whose box is the larger.
    const ПодписьКонтура& к = m_контуры[j];
    const РамкаПодписи& г = m_рамки[k];
    const РамкаПодписи рамка = есть(j) ? m_рамки[j] : РамкаПодписи{к.запад, к.восток, к.юг, к.север};
    const double e = 1e-9 * std::max({1.0, г.восток - г.запад, г.север - г.юг});
    const bool вРамке = рамка.запад >= г.запад - e && рамка.восток <= г.восток + e && рамка.юг >= г.юг - e &&
                        рамка.север <= г.север + e;
    const QPointF середина = есть(j) && !опоры(j).empty() ? опоры(j).front()
                                                          : QPointF((к.запад + к.восток) / 2, (к.юг + к.север) / 2);
    const bool да = вРамке && внутри(k, середина);
    m_держит.insert(пара, да);
    return да;
}

bool ОбластиКонтуров::вЧужом(size_t j, const РамкаПодписи& р) const {
    return m_сетка.обойти(р, [&](size_t k) {
        if (k == j || !Пересекаются(m_рамки[k], р) || держит(k, j))
            return false;
        return внутри(k, {(р.запад + р.восток) / 2, (р.юг + р.север) / 2}) || пересекает(k, р) ||
               внутри(k, {р.запад, р.юг}) || внутри(k, {р.восток, р.север});
    });
}

const std::vector<QPointF>& ОбластиКонтуров::опоры(size_t j) const {
    std::optional<std::vector<QPointF>>& опоры = m_опоры[j];
    if (опоры)
        return *опоры;
    опоры.emplace();
    if (!есть(j))
        return *опоры;
    const РамкаПодписи& г = m_рамки[j];
    struct Опора {
        QPointF где;
        double ширина;
    };
    std::vector<Опора> найдены;
    for (const double доля : {0.5, 0.25, 0.75}) {
        const double север = г.юг + (г.север - г.юг) * доля;
        const std::vector<double> x = пересечения(*m_кольца[j], север);
        std::optional<Опора> шире;
        for (size_t i = 0; i + 1 < x.size(); i += 2)
            if (!шире || x[i + 1] - x[i] > шире->ширина)
                шире = Опора{QPointF((x[i] + x[i + 1]) / 2, север), x[i + 1] - x[i]};
        if (шире && шире->ширина > 0)
            найдены.push_back(*шире);
    }
    // The widest first; of two as wide, the one nearer the middle.
    std::stable_sort(найдены.begin(), найдены.end(), [](const Опора& a, const Опора& b) { return a.ширина > b.ширина; });
    for (const Опора& о : найдены)
        опоры->push_back(о.где);
    return *опоры;
}

QPointF ОбластиКонтуров::уСтороны(size_t j, QPointF от, QPointF к, double глубже) const {
    const double dx = к.x() - от.x(), dy = к.y() - от.y(), длина = std::hypot(dx, dy);
    if (!есть(j) || !(длина > 0))
        return от;
    // The last crossing of a side along the stroke, by the stroke's share 0..1.
    double последняя = -1;
    for (const std::vector<QPointF>& кольцо : *m_кольца[j])
        for (size_t i = 0, n = кольцо.size(); i < n; ++i) {
            const QPointF a = кольцо[i], b = кольцо[(i + 1) % n];
            const double ex = b.x() - a.x(), ey = b.y() - a.y(), d = dx * ey - dy * ex;
            if (d == 0)
                continue;
            const double t = ((a.x() - от.x()) * ey - (a.y() - от.y()) * ex) / d;
            const double u = ((a.x() - от.x()) * dy - (a.y() - от.y()) * dx) / d;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
                последняя = std::max(последняя, t);
        }
    const double доля = последняя - глубже / длина;
    const QPointF у(от.x() + доля * dx, от.y() + доля * dy);
    // A contour crossing itself may have another side right before the last: then from `от`.
    return доля > 0 && внутри(j, у) ? у : от;
}
