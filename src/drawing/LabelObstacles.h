#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "drawing/LabelSizes.h"
#include "geometry/DrawingLine.h"
#include "geometry/DrawingPoint.h"

// LabelObstacles: what the label placement finds near a box, and the drawing's ink it keeps off.

using РамкаПодписи = РазмерыПодписейТочек::Рамка;

inline bool Пересекаются(const РамкаПодписи& a, const РамкаПодписи& b) {
    return a.запад < b.восток && b.запад < a.восток && a.юг < b.север && b.юг < a.север;
}
inline РамкаПодписи Шире(const РамкаПодписи& р, double d) { return {р.запад - d, р.восток + d, р.юг - d, р.север + d}; }
// Whether the stroke from a to b (east, north) meets the box: their boxes overlap, and the box's
// corners do not all lie on one side of the stroke's line.
bool ОтрезокВРамке(QPointF a, QPointF b, const РамкаПодписи& р);

// The cells of a grid over an extent: an entry meets only what lies in the cells its box covers,
// so that finding what lies near a box costs the few entries around it, whatever the drawing's
// size. A box beyond the extent falls into the cells at its edge.
class ЯчейкиСетки {
public:
    ЯчейкиСетки() = default;
    ЯчейкиСетки(const РамкаПодписи& область, double шаг) : ЯчейкиСетки(область, шаг, шаг) {}
    // Cells `шагX` wide (east) and `шагY` tall (north): boxes much wider than tall (a line of
    // text) take fewer cells in cells as wide as they are.
    ЯчейкиСетки(const РамкаПодписи& область, double шагX, double шагY);
    // The lesser side of a cell.
    double шаг() const { return std::min(m_шагX, m_шагY); }

protected:
    struct Диапазон {
        qint64 x0, x1, y0, y1;
    };
    // Asked for every box a question or an entry walks: kept inline.
    [[gnu::always_inline]] Диапазон ячейки(const РамкаПодписи& р) const {
        return {столбец(р.запад), столбец(р.восток), строка(р.юг), строка(р.север)};
    }
    size_t ячеек() const { return static_cast<size_t>(m_x * m_y); }
    size_t ячейка(qint64 x, qint64 y) const { return static_cast<size_t>(y * m_x + x); }

private:
    // The cell along one axis a coordinate falls in, the edge cell beyond the extent: between
    // them the whole number of cells, the fraction cut off (no rounding call).
    [[gnu::always_inline]] static qint64 номер(double v, double начало, double доли, qint64 всего) {
        const double c = (v - начало) * доли;
        if (!(c > 0))  // before the extent, or no number
            return 0;
        return c < static_cast<double>(всего - 1) ? static_cast<qint64>(c) : всего - 1;
    }
    [[gnu::always_inline]] qint64 столбец(double восток) const { return номер(восток, m_область.запад, m_наX, m_x); }
    [[gnu::always_inline]] qint64 строка(double север) const { return номер(север, m_область.юг, m_наY, m_y); }

    РамкаПодписи m_область;
    double m_шагX = 1, m_шагY = 1;
    double m_наX = 1, m_наY = 1;  // cells a metre
    qint64 m_x = 1, m_y = 1;
};

// A grid's entry with its box kept beside its number, for a question to meet the box in the cell
// itself.
struct РамкаВСетке {
    РамкаПодписи р;
    size_t что = 0;
};
inline size_t НомерЗаписи(size_t что) { return что; }
inline size_t НомерЗаписи(const РамкаВСетке& з) { return з.что; }

// The entries (numbers, or boxes with their numbers) in the cells they cover.
template <class Запись>
class СеткаЗаписей : public ЯчейкиСетки {
public:
    СеткаЗаписей() = default;
    СеткаЗаписей(const РамкаПодписи& область, double шаг) : ЯчейкиСетки(область, шаг), m_ячейки(ячеек()) {}
    СеткаЗаписей(const РамкаПодписи& область, double шагX, double шагY)
        : ЯчейкиСетки(область, шагX, шагY), m_ячейки(ячеек()) {}

    void добавить(const РамкаПодписи& р, const Запись& что) {
        const Диапазон д = ячейки(р);
        for (qint64 y = д.y0; y <= д.y1; ++y)
            for (qint64 x = д.x0; x <= д.x1; ++x) {
                std::vector<Запись>& список = m_ячейки[ячейка(x, y)];
                if (список.empty() || НомерЗаписи(список.back()) != НомерЗаписи(что))
                    список.push_back(что);
            }
    }
    // Along a stroke from a to b (east, north) widened by `полуширина`: the cells it passes.
    void добавитьОтрезок(double ax, double ay, double bx, double by, double полуширина, const Запись& что);
    void убрать(const РамкаПодписи& р, size_t что) {
        const Диапазон д = ячейки(р);
        for (qint64 y = д.y0; y <= д.y1; ++y)
            for (qint64 x = д.x0; x <= д.x1; ++x) {
                std::vector<Запись>& список = m_ячейки[ячейка(x, y)];
                список.erase(std::remove_if(список.begin(), список.end(),
                                            [что](const Запись& з) { return НомерЗаписи(з) == что; }),
                             список.end());
            }
    }
    // Each entry of the cells the box covers, perhaps more than once, until `f` says stop (true);
    // true when it did.
    template <class F>
    bool обойти(const РамкаПодписи& р, F&& f) const {
        const Диапазон д = ячейки(р);
        for (qint64 y = д.y0; y <= д.y1; ++y)
            for (qint64 x = д.x0; x <= д.x1; ++x)
                for (const Запись& что : m_ячейки[ячейка(x, y)])
                    if (f(что))
                        return true;
        return false;
    }

private:
    std::vector<std::vector<Запись>> m_ячейки = std::vector<std::vector<Запись>>(1);
};

template <class Запись>
void СеткаЗаписей<Запись>::добавитьОтрезок(double ax, double ay, double bx, double by, double полуширина,
                                           const Запись& что) {
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
        return;
    // Pieces no longer than a cell, each entered by its box: a long stroke takes the cells it
    // passes, not the whole of its box.
    const double длина = std::hypot(bx - ax, by - ay);
    const int кусков = static_cast<int>(std::clamp(std::ceil(длина / шаг()), 1.0, 8192.0));
    for (int i = 0; i < кусков; ++i) {
        const double t0 = static_cast<double>(i) / кусков, t1 = static_cast<double>(i + 1) / кусков;
        const double x0 = ax + (bx - ax) * t0, y0 = ay + (by - ay) * t0;
        const double x1 = ax + (bx - ax) * t1, y1 = ay + (by - ay) * t1;
        добавить(Шире({std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)}, полуширина), что);
    }
}

// A grid of numbers: of points' symbols, of strokes.
using СеткаПодписей = СеткаЗаписей<size_t>;

// The drawing's ink besides the points' symbols (РазмерыПодписейТочек's strokes, rings and length
// figures) in a grid: what of it a box meets, by kind (РасстановкаПодписейТочек::ПодКонтуром).
class ЧернилаПодписей {
public:
    ЧернилаПодписей(const РазмерыПодписейТочек& размеры, double шаг);
    // What of it a box meets; a label's own leader (`своя`, its number) is no ink under it. With
    // `стоп`, the kinds found until one of its kinds is.
    int под(const РамкаПодписи& р, std::optional<size_t> своя = std::nullopt, int стоп = 0) const;
    // A leader drawn from a point to its label placed away from it: a line from then on; its
    // number, by which `убратьВыноску` takes it back when the label is placed again.
    size_t добавитьВыноску(QPointF a, QPointF b, double полуширина);
    void убратьВыноску(size_t номер) { m_выноски[номер].reset(); }

private:
    const РазмерыПодписейТочек& m_размеры;
    СеткаПодписей m_сетка;
    std::vector<std::optional<РазмерыПодписейТочек::Штрих>> m_выноски;
};

// What the drawing inks besides its points' symbols, as the drawing routine draws it, for the
// labels to keep off: the free lines and the contour segments in their styles, the circles of a
// radius, and, while labels are on, the length figures of the lines that show their length.
struct МеркиЧернил {
    double u = 0;                   // the symbol unit, ground metres
    double пиксель = 0;             // a pixel of the screen (1/96 inch on paper), ground metres
    std::optional<double> мм;       // a millimetre of paper in ground metres; on paper only
    bool подписи = true;            // the length figures are printed
    // The size of a length figure's text in ground metres.
    std::function<QSizeF(const QString&)> длина;
};
void ДобавитьЧернилаЧертежа(РазмерыПодписейТочек& размеры, const МассивТочек& точки, const МассивЛиний& линии,
                            const МеркиЧернил& мерки);
// A fingerprint of what of the model inks the drawing besides its points' places and names: the
// lines (ends, styles, colours, lengths shown) and the points' line styles, line colours, colours
// and symbols; a kept placement serves only the same.
size_t ОтпечатокЧернил(const МассивТочек& точки, const МассивЛиний& линии);
