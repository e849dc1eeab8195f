#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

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
class СеткаПодписей {
public:
    СеткаПодписей() = default;
    СеткаПодписей(const РамкаПодписи& область, double шаг);

    void добавить(const РамкаПодписи& р, size_t что);
    // Along a stroke from a to b (east, north) widened by `полуширина`: the cells it passes.
    void добавитьОтрезок(double ax, double ay, double bx, double by, double полуширина, size_t что);
    void убрать(const РамкаПодписи& р, size_t что);
    // Each entry of the cells the box covers, perhaps more than once, until `f` says stop (true);
    // true when it did.
    template <class F>
    bool обойти(const РамкаПодписи& р, F&& f) const {
        const Диапазон д = ячейки(р);
        for (qint64 y = д.y0; y <= д.y1; ++y)
            for (qint64 x = д.x0; x <= д.x1; ++x)
                for (size_t что : m_ячейки[static_cast<size_t>(y * m_x + x)])
                    if (f(что))
                        return true;
        return false;
    }
    double шаг() const { return m_шаг; }

private:
    struct Диапазон {
        qint64 x0, x1, y0, y1;
    };
    Диапазон ячейки(const РамкаПодписи& р) const;

    РамкаПодписи m_область;
    double m_шаг = 1;
    qint64 m_x = 1, m_y = 1;
    std::vector<std::vector<size_t>> m_ячейки{1};
};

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
