#pragma once

#include <QPointF>
#include <QSizeF>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/ContourAreas.h"
#include "drawing/LabelObstacles.h"
#include "drawing/LabelSizes.h"
#include "drawing/PointPlaces.h"
#include "geometry/DrawingPoint.h"

namespace расстановка_подписей {

using Рамка = РамкаПодписи;
using Итог = РасстановкаПодписейТочек;
// The labels and captions placed, in the cells of their boxes.
using СеткаРамок = СеткаЗаписей<РамкаВСетке>;

inline constexpr int kМест = 8;
// The rings farther out that a label with a leader, or a caption inside its contour, is tried
// in: how many, and the direction of each of the eight places of a ring (east, north).
inline constexpr int kКолец = 6;
inline constexpr int kКольцоX[kМест] = {1, 1, -1, -1, 0, 0, 1, -1};
inline constexpr int kКольцоY[kМест] = {-1, 1, -1, 1, -1, 1, 0, 0};
// With the places beside the symbol's corners, tried after the usual ones: right below and above,
// left below and above, clear of the symbol and of a line along the point's height as well (a
// corner of a plot whose sides run across and down, its other places beyond the frame).
inline constexpr int kМестРядом = 12;
// The most names one label joins: a crowd of points too near for the scale is not read off a
// label of hundreds of names either.
inline constexpr qsizetype kНаибольшеИмен = 10;

inline bool конечна(const ТочкаЧертежа& т) { return std::isfinite(т.X) && std::isfinite(т.Y); }

// How much a place over ink costs a label: another text most (a length figure, a caption: neither
// reads where they meet), then a symbol, whose ink is densest but reads beside the letters'
// halo, and least a line or a ring, crossed by a stroke.
inline int вес(int под) {
    return (под & Итог::ЗнакиТочек ? 8 : 0) + (под & Итог::Длины ? 16 : 0) + (под & Итог::ДругиеКонтуры ? 16 : 0) +
           (под & Итог::Линии ? 1 : 0) + (под & Итог::Круги ? 1 : 0);
}

// Расстановка: the run of one placement of a drawing's labels and captions
// (РасставитьПодписиТочек): the grids of what is placed and the result it fills. Its two sources
// share it: PointLabelPlacement.cpp places the points' labels, CaptionPlacement.cpp the contours'
// captions among them and names the texts that lie on others.
class Расстановка {
public:
    Расстановка(const МассивТочек& точки, double допуск, const РазмерыПодписейТочек& размеры,
                const std::vector<ПодписьКонтура>& контуры);

    РасстановкаПодписейТочек run();

private:
    // An anchor of a label to place: the first point of its group with finite coordinates and a
    // name that is not all blanks.
    bool подписывается(size_t i) const { return m_группа[i] == i && m_сПодписью[i]; }
    bool сПодписью(size_t i) const;
    // A label with the names of points that lie apart.
    bool соединяетМеста(size_t a) const;
    qsizetype имен(size_t a) const { return std::max<qsizetype>(1, m_места.имена[a].size()); }
    double символ(size_t i) const { return i < m_размеры.знаки.size() ? std::max(0.0, m_размеры.знаки[i]) : 0; }
    // The label's size with its text as it stands now.
    QSizeF измерить(size_t i) const;
    Рамка знакТочки(size_t i) const;

    // The label's box at one of the places around its point, in the order they are tried: each
    // starts beyond the point's own symbol, a blank from a dot.
    Рамка место(size_t i, int k, QSizeF s) const;

    // What a box meets besides the labels and captions: the symbols of the points of other groups
    // than `a` (every point's for a caption, `a` past the points) and the rest of the ink, by kind;
    // the leader drawn to `a`'s own label, which ends at it, is not under it. With `любые` only
    // whether it meets any: the first kind found.
    int подЧернилами(const Рамка& р, size_t a, bool любые = false) const;
    // The leader drawn to label or caption `a`, among the ink.
    std::optional<size_t> своя(size_t a) const;
    // Whether the text at `р`, label or caption `a`, lies on a caption or a length figure, box over
    // box (a caption on a label too): neither reads there.
    bool лежитНаТексте(const Рамка& р, size_t a) const;
    // The captions and length figures that lie on another text, and the captions set beside their
    // contours, named.
    void назватьНечитаемые();
    // The labels (Подписи) and captions (ДругиеКонтуры) other than `a` a box meets; with `стоп`,
    // those found until one of its kinds is.
    int подПодписями(const Рамка& р, size_t a, int стоп = 0) const;
    // Inside the frame, or no frame.
    bool вРамке(const Рамка& р) const;
    // The places a label or caption is tried at, each asked what it meets at most once while the
    // labels and captions placed stay as they are: the tries of the weaker conditions after the
    // first find the answers the first tries got. An answer is as full as its question needed:
    // the kinds found so far, and whether they are all.
    struct Ответ {
        int что = 0;
        bool полон = false;
    };
    struct Пробы {
        size_t a = 0;
        int мест = 0;
        std::array<Рамка, kМестРядом> рамки{};
        std::array<Ответ, kМестРядом> подписи{}, чернила{};
        std::array<bool, kМестРядом> чужие{};  // a caption's place inside another contour
    };
    template <class Место>
    Пробы пробы(size_t a, int мест, Место&& место) const {
        Пробы п{a, мест, {}, {}, {}, {}};
        for (int k = 0; k < мест; ++k)
            п.рамки[static_cast<size_t>(k)] = место(k);
        return п;
    }
    // Whether place `k` meets a label or caption of the kinds `нельзя`.
    bool подписиПробы(Пробы& п, int k, int нельзя) const;
    // The ink place `k` meets: every kind with `всё`, else nothing exactly where it meets none.
    int чернилаПробы(Пробы& п, int k, bool всё) const;
    // The first of the places tried inside the frame (or any, without `рамка`) that meets
    // nothing of `нельзя` among the labels and captions, and the least ink (none with `чисто`).
    std::optional<Рамка> лучшее(Пробы& п, int нельзя, bool чисто, bool рамка) const;

    void поставить(size_t a);
    // The captions a label's place `р` meets give it up: each is placed again after the labels.
    void вытеснитьПодписиКонтуров(const Рамка& р);
    // A label placed before taken off to be placed again, with its leader.
    void снять(size_t a);

    // Whether the leader from a point to the end of its label `a` passes clear of every other
    // label and caption placed.
    bool выноскаСвободна(QPointF точка, QPointF конец, size_t a) const;
    // The first place free of all inside the frame in rings farther out around the point, each
    // place of a ring as far again as a label is tall beyond the one at the point, whose leader
    // from the point crosses no other label, else the first whose leader does (a line under a
    // label, which reads on); the leader, now a line the later labels keep off. One walk through
    // the rings finds both: the first free place is kept while one with a clear leader is looked
    // for after it.
    std::optional<Рамка> сВыноской(size_t a, QSizeF s);
    // The place `k` of a label's usual ones moved out to ring `кольцо`, as far again as the label
    // is tall `h` each ring.
    static Рамка вКольце(const Рамка& р, int k, int кольцо, double h);
    // Inside the frame and free of every mark.
    bool свободнаВРамке(const Рамка& р, size_t a) const;
    // Label `a` placed at `р` away from its point: the leader to its end `конец` is drawn.
    std::optional<Рамка> сВыноской(size_t a, const Рамка& р, QPointF конец);
    // A contour's caption at one of its places, in the order they are tried.
    Рамка местоКонтура(size_t j, int k) const;
    // What a caption's box meets: symbols, ink, other captions and labels (ПодКонтуром).
    int подКонтуром(const Рамка& р, size_t j) const;
    // Free of every mark: no label, caption, symbol or ink.
    bool свободна(const Рамка& р, size_t a) const;
    // Each place of the rings farther out around `середина`, ring by ring, each place of a ring as
    // far again as `h` beyond the one before; until `f` says stop (true).
    template <class F>
    static bool вКольцах(const Рамка& середина, double h, F&& f) {
        for (int кольцо = 1; кольцо <= kКолец; ++кольцо)
            for (int k = 0; k < kМест; ++k) {
                const double x = kКольцоX[k] * кольцо * h, y = kКольцоY[k] * кольцо * h;
                if (f(Рамка{середина.запад + x, середина.восток + x, середина.юг + y, середина.север + y}))
                    return true;
            }
        return false;
    }
    // The first place free of all inside the frame in rings farther out around a caption's
    // centred place, each place of a ring as far again as the caption is tall, whose middle stays
    // within the box of its contour's points: a contour whose middle and sides are taken (its
    // sides at the frame's edge, a point in its middle) keeps its caption inside where it has
    // room. (A contour without rings; never in another contour's.)
    std::optional<Рамка> вКонтуре(size_t j) const;
    bool вЧужом(size_t j, const Рамка& р) const { return m_естьОбласти && m_области.вЧужом(j, р); }

    // The places of a caption inside its contour's rings, in the order they are tried: its usual
    // place at the box's centre, centred at the middle of the contour's widest stretch across
    // (the box's centre for a rectangle; inside a triangle whose box's centre lies on its side),
    // its other places at the box's centre, then farther out in rings around the centred one and
    // around each middle of the contour's widest stretches. None where the caption is larger than
    // the box.
    std::vector<Рамка> местаВнутри(size_t j) const;
    bool внутриСвоего(size_t j, const Рамка& р) const { return m_области.рамкаВнутри(j, р) && !вЧужом(j, р); }
    // The places beside a contour, nearest to `начало` (where the leader starts) first: under,
    // over, right and left of its box and at its corners (right below, right above, left below,
    // left above), each also as far again as the caption is tall farther out ring by ring; of two
    // as near, the one in that order.
    std::vector<Рамка> местаРядом(size_t j, QPointF начало) const;
    // Where a caption's leader starts: inside its contour, at the middle of its widest stretch.
    QPointF началоВыноски(size_t j) const;
    // The caption of a contour with rings: the first of its places inside them free of all inside
    // the frame; else the first beside the contour free of all inside the frame and outside every
    // other contour, one whose leader crosses no other label or caption first, with its leader;
    // else the one inside free of labels and captions over the least ink; else, where the frame
    // cuts all, the first inside free of all, then the one inside over the least ink; else the
    // first inside, else centred on its contour. True where it stands beside with a leader.
    std::pair<Рамка, bool> вСвоемКонтуре(size_t j);
    // Caption `j` placed at `р` beside its contour: the leader from `начало` inside the contour to
    // `конец` on the caption is drawn, a line the later labels keep off.
    Рамка сВыноскойКонтура(size_t j, const Рамка& р, QPointF начало, QPointF конец);
    // The caption of a contour without rings: the first of its places inside the frame free of
    // all, else the first free of all farther inside its contour, else the one inside free of
    // labels and captions over the least ink (a caption keeps inside over symbols as a label
    // does), else the first free of all that the frame cuts, else its usual place. None inside
    // another contour's rings where it has another.
    Рамка безКолец(size_t j);
    // A caption placed: inside its contour's rings where it has them, else by its box; told with
    // what it covers where it covers anything, and as set beside its contour where it is.
    void поставитьКонтур(size_t j);

    void занять(size_t a, const Рамка& р);

    // The group with a label to carry names whose point is nearest to a point of group `a`, if
    // nearer than a's label is tall (near points join, a crowd farther apart does not), and
    // whose names together with a's make no more than the most a label joins; of two as near,
    // the earlier.
    std::optional<size_t> ближайшая(size_t a, double близко);
    // The other points within `радиус` of point `p`, nearest first (of two as near, the earlier):
    // found once, and again only for a wider radius.
    struct Сосед {
        double d;
        size_t q;
        auto operator<=>(const Сосед&) const = default;
    };
    const std::vector<Сосед>& соседи(size_t p, double радиус);

    // Group `вторая` joins `первая`: its points, its names after the first's, one label.
    void соединить(size_t первая, size_t вторая);

    const МассивТочек& m_точки;
    const РазмерыПодписейТочек& m_размеры;
    const std::vector<ПодписьКонтура>& m_контуры;
    МестаИменТочек m_места;
    РасстановкаПодписейТочек m_итог;
    std::vector<size_t> m_поверх;                // labels left over another label, or under one
    std::vector<size_t> m_вытеснены;             // captions that gave their places to labels
    std::vector<std::optional<size_t>> m_выноска;  // each label's leader among the ink
    std::vector<size_t> m_поверхЗнаков;          // labels left over another point's symbol
    std::vector<bool> m_сПодписью;               // a first point of a place with a name to print
    std::vector<size_t> m_группа;               // the first point of each point's label group
    std::vector<std::vector<size_t>> m_члены;   // the points of each group, at its first point
    std::vector<std::optional<Рамка>> m_рамки;  // the placed labels, at their groups' first points
    std::vector<QSizeF> m_размерПодписи;         // each label's size, at its group's first point
    СеткаРамок m_сетка;                         // the placed labels
    СеткаРамок m_сеткаКонтуров;                 // the placed captions
    СеткаРамок m_знаки;                         // the points' symbols with their halo
    СеткаРамок m_длины;                         // the length figures
    ОбластиКонтуров m_области;                  // the insides of the contours with rings
    bool m_естьОбласти = false;                 // some contour has rings
    std::vector<std::optional<size_t>> m_выноскаКонтура;  // each caption's leader among the ink
    std::vector<size_t> m_вынесены;             // captions set beside their contours
    std::optional<ЧернилаПодписей> m_чернила;   // the rest of the ink
    // Each point's neighbours as far as they were asked for, nearest first.
    struct Соседи {
        double радиус = -1;
        std::vector<Сосед> список;
    };
    std::vector<Соседи> m_соседи;
    // Each point's coordinates, kept close together for the walks through the symbols.
    struct Место {
        double X = 0, Y = 0;
    };
    std::vector<Место> m_место;
    // The walk of the symbols that last met each point, for a walk to meet a point once.
    std::vector<size_t> m_встречена;
    size_t m_обход = 0;
    double m_наибольшийЗнак = 0;
    std::optional<Рамка> m_рамка;               // the printed frame, when there is one
};

}  // namespace расстановка_подписей
