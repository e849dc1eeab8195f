#include <QList>
#include <QSet>
#include <QPointF>
#include <QSizeF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/PointLabelPlacement.h"

#include "drawing/CaptionLeaders.h"
#include "drawing/CaptionPlaces.h"
#include "drawing/ContourAreas.h"
#include "drawing/LabelObstacles.h"

namespace {

using Рамка = РамкаПодписи;
using Итог = РасстановкаПодписейТочек;
// The labels and captions placed, in the cells of their boxes.
using СеткаРамок = СеткаЗаписей<РамкаВСетке>;

// With the places beside the symbol's corners, tried after the usual ones: right below and above,
// left below and above, clear of the symbol and of a line along the point's height as well (a
// corner of a plot whose sides run across and down, its other places beyond the frame).
constexpr int kМестРядом = 12;
// The most names one label joins: a crowd of points too near for the scale is not read off a
// label of hundreds of names either.
constexpr qsizetype kНаибольшеИмен = 10;
// The places a caption is tried at over its contour's box, about.
constexpr size_t kМестПоКонтуру = 4096;
// The places the walks farther out try over the whole drawing: so many, and so many more a caption
// (a block of 60 small plots with their corners named tries some 5,000; a place under the fixed
// ink costs a few additions).
constexpr size_t kЗапасМест = 8192, kМестНаПодпись = 16;

bool конечна(const ТочкаЧертежа& т) { return std::isfinite(т.X) && std::isfinite(т.Y); }

// How much a place over ink costs a label: another text most (a length figure, a caption: neither
// reads where they meet), then a symbol, whose ink is densest but reads beside the letters'
// halo, and least a line or a ring, crossed by a stroke.
int вес(int под) {
    return (под & Итог::ЗнакиТочек ? 8 : 0) + (под & Итог::Длины ? 16 : 0) + (под & Итог::ДругиеКонтуры ? 16 : 0) +
           (под & Итог::Линии ? 1 : 0) + (под & Итог::Круги ? 1 : 0);
}

class Расстановка {
public:
    Расстановка(const МассивТочек& точки, double допуск, const РазмерыПодписейТочек& размеры,
                const std::vector<ПодписьКонтура>& контуры);

    РасстановкаПодписейТочек run() {
        for (size_t j = 0; j < m_контуры.size(); ++j) {
            if (прервать(j))
                return std::move(m_итог);
            поставитьКонтур(j);
        }
        for (size_t i = 0; i < m_точки.size(); ++i) {
            if (прервать(i))
                return std::move(m_итог);
            if (подписывается(i))
                поставить(i);
        }
        // The captions that gave their places to labels, placed again among them.
        std::sort(m_вытеснены.begin(), m_вытеснены.end());
        m_вытеснены.erase(std::unique(m_вытеснены.begin(), m_вытеснены.end()), m_вытеснены.end());
        for (size_t j : m_вытеснены) {
            for (size_t k = 0; k < m_итог.контурыПоверх.size(); ++k)
                if (m_итог.контурыПоверх[k] == j) {
                    m_итог.контурыПоверх.erase(m_итог.контурыПоверх.begin() + static_cast<std::ptrdiff_t>(k));
                    m_итог.подКонтурами.erase(m_итог.подКонтурами.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                }
            поставитьКонтур(j);
        }
        m_итог.подПодписями.assign(m_точки.size(), 0);
        for (size_t i = 0; i < m_точки.size(); ++i) {
            if (!m_рамки[i])
                continue;
            m_итог.углы[i] = QPointF(m_рамки[i]->запад, m_рамки[i]->север);
            m_итог.размеры[i] = QSizeF(m_рамки[i]->восток - m_рамки[i]->запад, m_рамки[i]->север - m_рамки[i]->юг);
            if (соединяетМеста(i))
                m_итог.соединенные << *m_итог.подписи[i];
            m_итог.подПодписями[i] = подЧернилами(*m_рамки[i], i) | подПодписями(*m_рамки[i], i);
            if (m_итог.подПодписями[i] & Итог::ЗнакиТочек)
                m_поверхЗнаков.push_back(i);
            if ((m_итог.подПодписями[i] & Итог::Подписи) || лежитНаТексте(*m_рамки[i], i))
                m_поверх.push_back(i);
        }
        const auto назвать = [&](std::vector<size_t>& какие, QStringList& список) {
            std::sort(какие.begin(), какие.end());
            for (size_t i : какие)
                if (m_итог.подписи[i] && m_рамки[i])
                    список << *m_итог.подписи[i];
        };
        назвать(m_поверх, m_итог.поверх);
        назвать(m_поверхЗнаков, m_итог.поверхЗнаков);
        for (size_t j = 0; j < m_контуры.size(); ++j)
            m_итог.углыКонтуров.emplace_back(m_рамки[m_точки.size() + j]->запад, m_рамки[m_точки.size() + j]->север);
        назватьНечитаемые();
        return std::move(m_итог);
    }

private:
    // Whether to end short, asked every so many labels.
    bool прервать(size_t i) {
        if (i % 64 != 0 || !m_размеры.прервать || !m_размеры.прервать())
            return false;
        m_итог.прервана = true;
        return true;
    }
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
    Рамка местоКонтура(size_t j, int k) const { return МестоПодписиКонтура(m_контуры[j], k, отступКонтура()); }
    // How far beside a contour's box its caption keeps: beyond the largest symbol and a blank.
    double отступКонтура() const { return std::max(m_наибольшийЗнак, m_размеры.пробел) + m_размеры.зазор; }
    // What a caption's box meets: symbols, ink, other captions and labels (ПодКонтуром).
    int подКонтуром(const Рамка& р, size_t j) const;
    // Free of every mark: no label, caption, symbol or ink.
    bool свободна(const Рамка& р, size_t a) const;
    // A caption's place beside its contour free of every mark and a blank's width across from
    // every other text (a label, a caption, a length figure): two texts on one line, set out where
    // the drawing has room, never read as one.
    bool свободнаРядом(const Рамка& р, size_t a) const;
    // The first place free of all inside the frame in rings farther out around a caption's
    // centred place, each place of a ring as far again as the caption is tall, whose middle stays
    // within the box of its contour's points: a contour whose middle and sides are taken (its
    // sides at the frame's edge, a point in its middle) keeps its caption inside where it has
    // room. (A contour without rings; never in another contour's.)
    std::optional<Рамка> вКонтуре(size_t j) const;
    bool вЧужом(size_t j, const Рамка& р) const { return m_естьОбласти && m_области.вЧужом(j, р); }

    bool внутриСвоего(size_t j, const Рамка& р) const { return m_области.рамкаВнутри(j, р) && !вЧужом(j, р); }
    // Where a caption's leader starts: inside its contour, at the middle of its widest stretch.
    QPointF началоВыноски(size_t j) const;
    // The caption of a contour with rings: the first of its places inside them free of all inside
    // the frame, its usual ones first, then over the whole of its box; else the first beside the
    // contour free of all inside the frame and outside every other contour whose leader crosses no
    // other plot's side and no label or caption, its usual places beside first; else centred on
    // its contour where it lies over nothing but lines, in no other plot and on no text; else
    // farther out nearest first over the whole frame as far as such a leader reaches; else one
    // whose leader crosses a label or caption and no plot; else the one inside free of labels, captions and length figures over
    // the least ink; else, where the frame cuts all, the first inside free of all, then the one
    // inside over the least ink; else the nearest beside whose leader crosses one other plot or
    // text; else, where no place is free (none a leader reaches across one plot at most), centred
    // on its contour or beside it over no text and the least ink (over the neighbouring plots,
    // said so); else the nearest place free of all in the frame outside every other contour,
    // whatever its leader crosses (rather than on a text); else the first inside, else centred on
    // its contour, over a text. True where it stands beside with a leader.
    std::pair<Рамка, bool> вСвоемКонтуре(size_t j);
    // Whether a place is passed at a glance: beyond the frame, or a cell whole within it under
    // the fixed ink.
    bool мимо(const Рамка& р);
    // Where a caption's places beside its contour are looked for: the frame, or without one the
    // drawing's box with room around it for the caption.
    Рамка областьПоиска(size_t j) const;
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
    // Each other point within `радиус` of point `p` with its distance, in no order.
    template <typename F>
    void обойтиСоседей(size_t p, double радиус, F&& f);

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
    СтороныКонтуров m_стороны;                  // the contours' sides, which a leader keeps off
    // The places the walks farther out for the captions, and the places over the neighbours, may
    // still try, all together: a few score a caption, so that a crowd of captions with no room
    // anywhere (a large drawing zoomed far out) costs about what the usual places cost, while a
    // drawing of some hundreds of plots never runs short.
    size_t m_запасМест = 0;
    // The cells under the fixed ink, for the walks over the frame: made when a walk first needs them.
    std::optional<ЗанятыеЯчейки> m_занятые;
    Рамка m_чертеж;                             // the box of the points
    // Each point's neighbours as far as they were asked for, nearest first: no more than the
    // nearest kСоседейВПамяти, so that a crowd (a large drawing at a coarse scale, where a label's
    // height holds thousands of points) keeps no list of thousands for each point; `все` when the
    // list holds every one.
    static constexpr size_t kСоседейВПамяти = 32;
    struct Соседи {
        double радиус = -1;
        bool все = true;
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

inline int Расстановка::подЧернилами(const Рамка& р, size_t a, bool любые) const {
    const double кайма = std::max(0.0, m_размеры.кайма);
    const bool знаки = m_знаки.обойти(Шире(р, m_наибольшийЗнак + m_размеры.зазор + кайма), [&](const РамкаВСетке& з) {
        return (a >= m_точки.size() || m_группа[з.что] != a) && Пересекаются(з.р, р);
    });
    if (знаки && любые)
        return Итог::ЗнакиТочек;
    return m_чернила->под(Шире(р, m_размеры.зазор / 2 + кайма), своя(a), любые ? ~0 : 0) |
           (знаки ? Итог::ЗнакиТочек : 0);
}
inline std::optional<size_t> Расстановка::своя(size_t a) const {
    if (a < m_выноска.size())
        return m_выноска[a];
    return a - m_точки.size() < m_выноскаКонтура.size() ? m_выноскаКонтура[a - m_точки.size()] : std::nullopt;
}
inline int Расстановка::подПодписями(const Рамка& р, size_t a, int стоп) const {
    const Рамка с = Шире(р, m_размеры.зазор / 2), вокруг = Шире(р, m_размеры.зазор);
    const auto встречает = [&](const РамкаВСетке& з) { return з.что != a && Пересекаются(з.р, с); };
    int что = m_сетка.обойти(вокруг, встречает) ? Итог::Подписи : 0;
    if (что & стоп)
        return что;
    if (m_сеткаКонтуров.обойти(вокруг, встречает))
        что |= Итог::ДругиеКонтуры;
    return что;
}
inline bool Расстановка::вРамке(const Рамка& р) const {
    return !m_рамка || (р.запад >= m_рамка->запад && р.восток <= m_рамка->восток && р.юг >= m_рамка->юг &&
                        р.север <= m_рамка->север);
}
inline bool Расстановка::подписиПробы(Пробы& п, int k, int нельзя) const {
    Ответ& о = п.подписи[static_cast<size_t>(k)];
    if (!(о.что & нельзя) && !о.полон) {
        о.что |= подПодписями(п.рамки[static_cast<size_t>(k)], п.a, нельзя);
        // The question stops short of the captions only where it met a label it may not.
        о.полон = !(о.что & нельзя & Итог::Подписи);
    }
    return о.что & нельзя;
}
inline int Расстановка::чернилаПробы(Пробы& п, int k, bool всё) const {
    Ответ& о = п.чернила[static_cast<size_t>(k)];
    if (о.полон || (!всё && о.что))
        return о.что;
    о.что = подЧернилами(п.рамки[static_cast<size_t>(k)], п.a, !всё);
    о.полон = всё || о.что == 0;
    return о.что;
}
inline std::optional<Рамка> Расстановка::лучшее(Пробы& п, int нельзя, bool чисто, bool рамка) const {
    std::optional<Рамка> лучшая;
    int меньше = std::numeric_limits<int>::max();
    for (int k = 0; k < п.мест; ++k) {
        const Рамка& р = п.рамки[static_cast<size_t>(k)];
        if (п.чужие[static_cast<size_t>(k)] || (рамка && !вРамке(р)) || подписиПробы(п, k, нельзя))
            continue;
        const int чернила = чернилаПробы(п, k, !чисто);
        const int под = вес(чернила) + (чернила ? 1 : 0);
        if (под == 0)
            return р;
        if (!чисто && под < меньше) {
            меньше = под;
            лучшая = р;
        }
    }
    return лучшая;
}
inline bool Расстановка::выноскаСвободна(QPointF точка, QPointF конец, size_t a) const {
    const Рамка путь{std::min(точка.x(), конец.x()), std::max(точка.x(), конец.x()), std::min(точка.y(), конец.y()),
                     std::max(точка.y(), конец.y())};
    const auto пересекает = [&](const РамкаВСетке& з) {
        return з.что != a && ОтрезокВРамке(точка, конец, *m_рамки[з.что]);
    };
    return !m_сетка.обойти(путь, пересекает) && !m_сеткаКонтуров.обойти(путь, пересекает);
}
inline void Расстановка::занять(size_t a, const Рамка& р) {
    m_рамки[a] = р;
    // Kept widened by half the gap, as every question meets it.
    (a < m_точки.size() ? m_сетка : m_сеткаКонтуров).добавить(р, {Шире(р, m_размеры.зазор / 2), a});
}

Расстановка::Расстановка(const МассивТочек& точки, double допуск, const РазмерыПодписейТочек& размеры,
            const std::vector<ПодписьКонтура>& контуры)
    : m_точки(точки), m_размеры(размеры), m_контуры(контуры), m_места(ИменаМестТочек(точки, допуск)),
      m_сетка(), m_сеткаКонтуров(), m_знаки(), m_области(контуры) {
    if (размеры.рамка)
        m_рамка = Рамка{размеры.рамка->запад, размеры.рамка->восток, размеры.рамка->юг, размеры.рамка->север};
    const size_t n = точки.size();
    m_итог.подписи = ПодписиМестТочек(точки, m_места);
    m_итог.углы.resize(n);
    m_итог.размеры.resize(n);
    m_итог.выноски.resize(n);
    m_выноска.resize(n);
    m_группа = m_места.места;
    m_члены.resize(n);
    m_сПодписью.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_сПодписью[i] = сПодписью(i);
    m_рамки.resize(n + контуры.size());
    m_выноскаКонтура.resize(контуры.size());
    m_итог.выноскиКонтуров.resize(контуры.size());
    for (size_t j = 0; j < контуры.size() && !m_естьОбласти; ++j)
        m_естьОбласти = m_области.есть(j);
    m_размерПодписи.resize(n);
    m_соседи.resize(n);
    m_место.resize(n);
    m_встречена.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        m_место[i] = {точки[i].X, точки[i].Y};
    for (size_t i = 0; i < n; ++i)
        m_члены[m_группа[i]].push_back(i);
    double высота = 0, знак = 0, ширины = 0;
    size_t подписей = 0;
    Рамка область{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                  std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    for (size_t i = 0; i < n; ++i) {
        знак = std::max(знак, символ(i));
        if (конечна(m_точки[i]))
            область = {std::min(область.запад, m_точки[i].Y), std::max(область.восток, m_точки[i].Y),
                       std::min(область.юг, m_точки[i].X), std::max(область.север, m_точки[i].X)};
        if (подписывается(i)) {
            m_размерПодписи[i] = измерить(i);
            высота = std::max(высота, m_размерПодписи[i].height());
            ширины += m_размерПодписи[i].width();
            ++подписей;
        }
    }
    m_наибольшийЗнак = знак;
    // Cells about a label's height: a box meets only the few things around it. With no label
    // to place (the labels off), about a caption's height.
    if (высота == 0)
        for (const ПодписьКонтура& к : контуры)
            if (std::isfinite(к.размер.height()))
                высота = std::max(высота, к.размер.height());
    // The labels' and captions' cells about three times as wide as a label is on average:
    // a line of text takes a cell or two, a label joining several names a few.
    const double ширина = std::max(высота, подписей ? 3 * ширины / static_cast<double>(подписей) : 0);
    m_сетка = СеткаРамок(область, ширина, высота);
    m_сеткаКонтуров = СеткаРамок(область, ширина, высота);
    m_знаки = СеткаРамок(область, std::max(высота / 2, 2 * знак));
    m_чернила.emplace(размеры, высота);
    m_стороны = СтороныКонтуров(контуры, высота);
    m_запасМест = kЗапасМест + kМестНаПодпись * контуры.size();
    m_чертеж = область;
    if (!размеры.длины.empty()) {
        m_длины = СеткаРамок(область, ширина, высота);
        for (size_t i = 0; i < размеры.длины.size(); ++i)
            m_длины.добавить(размеры.длины[i], {размеры.длины[i], i});
    }
    for (size_t i = 0; i < n; ++i)
        if (конечна(m_точки[i]))
            m_знаки.добавить(знакТочки(i), {Шире(знакТочки(i), std::max(0.0, размеры.кайма)), i});
}

inline bool Расстановка::сПодписью(size_t i) const {
    return конечна(m_точки[i]) && m_итог.подписи[i] && !m_итог.подписи[i]->trimmed().isEmpty();
}

inline bool Расстановка::соединяетМеста(size_t a) const {
    if (!m_итог.подписи[a] || m_места.имена[a].size() < 2)
        return false;
    for (size_t p : m_члены[a])
        if (!m_точки[p].Обозначение.trimmed().isEmpty() &&
            (m_точки[p].X != m_точки[a].X || m_точки[p].Y != m_точки[a].Y))
            return true;
    return false;
}

inline QSizeF Расстановка::измерить(size_t i) const {
    const QSizeF s = m_размеры.подпись ? m_размеры.подпись(i, *m_итог.подписи[i]) : QSizeF();
    return {std::isfinite(s.width()) ? std::max(0.0, s.width()) : 0,
            std::isfinite(s.height()) ? std::max(0.0, s.height()) : 0};
}

inline Рамка Расстановка::знакТочки(size_t i) const {
    const double s = символ(i) + m_размеры.зазор / 2;
    return {m_точки[i].Y - s, m_точки[i].Y + s, m_точки[i].X - s, m_точки[i].X + s};
}

inline Рамка Расстановка::место(size_t i, int k, QSizeF s) const {
    const double x = m_точки[i].Y, y = m_точки[i].X, w = s.width(), h = s.height();
    const double g = m_размеры.пробел;
    const double вертикаль = std::max(символ(i), g / 2) + m_размеры.зазор;
    const double сбоку = std::max(g, символ(i) + g / 2);
    double запад = 0, север = 0;
    switch (k) {
    case 0: запад = x + сбоку, север = y; break;                  // right below
    case 1: запад = x + сбоку, север = y + h; break;              // right above
    case 2: запад = x - сбоку - w, север = y; break;              // left below
    case 3: запад = x - сбоку - w, север = y + h; break;          // left above
    case 4: запад = x - w / 2, север = y - вертикаль; break;      // below
    case 5: запад = x - w / 2, север = y + вертикаль + h; break;  // above
    case 6: запад = x + сбоку, север = y + h / 2; break;          // right
    case 7: запад = x - сбоку - w, север = y + h / 2; break;      // left
    case 8: запад = x + сбоку, север = y - вертикаль; break;      // right below the corner
    case 9: запад = x + сбоку, север = y + вертикаль + h; break;  // right above the corner
    case 10: запад = x - сбоку - w, север = y - вертикаль; break;  // left below the corner
    default: запад = x - сбоку - w, север = y + вертикаль + h; break;  // left above the corner
    }
    return {запад, запад + w, север - h, север};
}








inline void Расстановка::поставить(size_t a) {
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    for (;;) {
        const QSizeF s = m_размерПодписи[a];
        Пробы п = пробы(a, kМестРядом, [&](int k) { return место(a, k, s); });
        if (const std::optional<Рамка> р = лучшее(п, всё, true, true))
            return занять(a, *р);
        // A point's names outrank the contours' captions: a place free but for captions is
        // taken, and the captions there find places of their own after the labels.
        if (const std::optional<Рамка> р = лучшее(п, Итог::Подписи, true, true)) {
            вытеснитьПодписиКонтуров(*р);
            return занять(a, *р);
        }
        const std::optional<size_t> b = ближайшая(a, s.height());
        if (!b) {
            // No named point near: the place inside the frame free of other labels over the
            // least ink, else one free of all that the frame cuts, else one over ink that the
            // frame cuts; else one over captions, which give it up (placed again after the labels,
            // they find room elsewhere where there is any); else the first, over another label.
            std::optional<Рамка> р = лучшее(п, всё, false, true);
            if (!р)
                р = сВыноской(a, s);
            if (!р && m_рамка) {
                р = лучшее(п, всё, true, false);
                if (!р)
                    р = лучшее(п, всё, false, false);
            }
            if (!р) {
                р = лучшее(п, Итог::Подписи, false, true);
                if (!р && m_рамка)
                    р = лучшее(п, Итог::Подписи, false, false);
            }
            const Рамка где = р.value_or(п.рамки[0]);
            if (подПодписями(где, a, Итог::ДругиеКонтуры) & Итог::ДругиеКонтуры)
                вытеснитьПодписиКонтуров(где);
            return занять(a, где);
        }
        // The earlier of the two keeps the label; a label placed before is placed again, a
        // later group had no label yet.
        const size_t первая = std::min(a, *b), вторая = std::max(a, *b);
        соединить(первая, вторая);
        if (первая != a) {
            снять(первая);
            a = первая;
        }
    }
}

inline void Расстановка::снять(size_t a) {
    m_сетка.убрать(*m_рамки[a], a);
    m_рамки[a].reset();
    if (m_выноска[a]) {
        m_чернила->убратьВыноску(*m_выноска[a]);
        m_выноска[a].reset();
        m_итог.выноски[a].reset();
    }
}


inline std::optional<Рамка> Расстановка::сВыноской(size_t a, QSizeF s) {
    const QPointF точка(m_точки[a].Y, m_точки[a].X);
    const auto конецВыноски = [&точка](const Рамка& р) {
        return QPointF(std::clamp(точка.x(), р.запад, р.восток), std::clamp(точка.y(), р.юг, р.север));
    };
    std::optional<Рамка> перваяСвободная;
    for (int кольцо = 1; кольцо <= kКолецМест; ++кольцо)
        for (int k = 0; k < kМестКольца; ++k) {
            const Рамка кандидат = вКольце(место(a, k, s), k, кольцо, s.height());
            if (!свободнаВРамке(кандидат, a))
                continue;
            if (выноскаСвободна(точка, конецВыноски(кандидат), a))
                return сВыноской(a, кандидат, конецВыноски(кандидат));
            if (!перваяСвободная)
                перваяСвободная = кандидат;
        }
    if (перваяСвободная)
        return сВыноской(a, *перваяСвободная, конецВыноски(*перваяСвободная));
    return std::nullopt;
}

inline Рамка Расстановка::вКольце(const Рамка& р, int k, int кольцо, double h) {
    const double x = kКольцоX[k] * кольцо * h, y = kКольцоY[k] * кольцо * h;
    return Рамка{р.запад + x, р.восток + x, р.юг + y, р.север + y};
}

inline bool Расстановка::свободнаВРамке(const Рамка& р, size_t a) const {
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    return вРамке(р) && !подПодписями(р, a, всё) && !подЧернилами(р, a, true);
}

inline std::optional<Рамка> Расстановка::сВыноской(size_t a, const Рамка& р, QPointF конец) {
    m_итог.выноски[a] = конец;
    m_выноска[a] = m_чернила->добавитьВыноску(QPointF(m_точки[a].Y, m_точки[a].X), конец, m_размеры.зазор / 2);
    return р;
}


inline std::optional<size_t> Расстановка::ближайшая(size_t a, double близко) {
    std::optional<size_t> лучшая;
    double ближе = близко;
    const auto взвесить = [&](double d, size_t q) {
        const size_t b = m_группа[q];
        if (b == a || m_группа[b] != b || !m_сПодписью[b] || имен(a) + имен(b) > kНаибольшеИмен)
            return;
        if (d < ближе || !лучшая || b < *лучшая) {
            ближе = d;
            лучшая = b;
        }
    };
    for (size_t p : m_члены[a]) {
        if (!конечна(m_точки[p]))
            continue;
        const std::vector<Сосед>& список = соседи(p, близко);
        bool дальше = false;  // a neighbour kept lies farther than the nearest found
        for (const Сосед& с : список) {
            if (с.d > ближе) {
                дальше = true;
                break;
            }
            взвесить(с.d, с.q);
        }
        // The list ends before the nearest found: the points beyond it, as near or nearer, walked
        // again (those walked before weigh the same again).
        if (!дальше && !m_соседи[p].все)
            обойтиСоседей(p, близко, [&](double d, size_t q) {
                if (d <= ближе)
                    взвесить(d, q);
            });
    }
    return лучшая;
}

template <typename F>
inline void Расстановка::обойтиСоседей(size_t p, double радиус, F&& f) {
    const Место т = m_место[p];
    // A symbol lying in several cells is met once.
    ++m_обход;
    m_знаки.обойти({т.Y - радиус, т.Y + радиус, т.X - радиус, т.X + радиус}, [&](const РамкаВСетке& з) {
        const size_t q = з.что;
        if (m_встречена[q] == m_обход)
            return false;
        m_встречена[q] = m_обход;
        const double dx = m_место[q].X - т.X, dy = m_место[q].Y - т.Y;
        if (q != p && std::max(std::abs(dx), std::abs(dy)) <= радиус) {
            const double d = std::hypot(dx, dy);
            if (d <= радиус)
                f(d, q);
        }
        return false;
    });
}

inline const std::vector<Расстановка::Сосед>& Расстановка::соседи(size_t p, double радиус) {
    Соседи& с = m_соседи[p];
    if (с.радиус >= радиус)
        return с.список;
    с.радиус = радиус;
    с.список.clear();
    с.все = true;
    // The nearest kСоседейВПамяти kept as a heap while the walk goes (the farthest on top).
    обойтиСоседей(p, радиус, [&](double d, size_t q) {
        const Сосед новый{d, q};
        if (с.список.size() < kСоседейВПамяти) {
            с.список.push_back(новый);
            std::push_heap(с.список.begin(), с.список.end());
            return;
        }
        с.все = false;
        if (новый < с.список.front()) {
            std::pop_heap(с.список.begin(), с.список.end());
            с.список.back() = новый;
            std::push_heap(с.список.begin(), с.список.end());
        }
    });
    std::sort_heap(с.список.begin(), с.список.end());
    с.список.shrink_to_fit();
    return с.список;
}

inline void Расстановка::соединить(size_t первая, size_t вторая) {
    QStringList& имена = m_места.имена[первая];
    if (имена.isEmpty())
        имена << m_итог.подписи[первая]->trimmed();
    const QStringList добавить =
        m_места.имена[вторая].isEmpty() ? QStringList{m_итог.подписи[вторая]->trimmed()} : m_места.имена[вторая];
    for (const QString& имя : добавить)
        if (!имена.contains(имя))
            имена << имя;
    m_итог.подписи[первая] = ПодписьИмен(имена);
    m_размерПодписи[первая] = измерить(первая);
    m_итог.подписи[вторая].reset();
    if (m_рамки[вторая])
        m_сетка.убрать(*m_рамки[вторая], вторая);
    m_рамки[вторая].reset();
    for (size_t p : m_члены[вторая]) {
        m_группа[p] = первая;
        m_члены[первая].push_back(p);
    }
    m_члены[вторая].clear();
}

inline bool Расстановка::лежитНаТексте(const Рамка& р, size_t a) const {
    const auto на = [&](const РамкаВСетке& з) { return з.что != a && m_рамки[з.что] && Пересекаются(*m_рамки[з.что], р); };
    return m_сеткаКонтуров.обойти(р, на) || (a >= m_точки.size() && m_сетка.обойти(р, на)) ||
           m_длины.обойти(р, [&](const РамкаВСетке& з) { return Пересекаются(з.р, р); });
}

inline void Расстановка::назватьНечитаемые() {
    for (size_t j = 0; j < m_контуры.size(); ++j) {
        const size_t номер = m_точки.size() + j;
        if (m_рамки[номер] && !m_контуры[j].текст.isEmpty() && лежитНаТексте(*m_рамки[номер], номер))
            m_итог.контурыНеЧитаются << m_контуры[j].текст;
    }
    for (size_t i = 0; i < m_размеры.длины.size() && i < m_размеры.текстыДлин.size(); ++i) {
        const Рамка& д = m_размеры.длины[i];
        const auto на = [&](const РамкаВСетке& з) { return m_рамки[з.что] && Пересекаются(*m_рамки[з.что], д); };
        if (m_сетка.обойти(д, на) || m_сеткаКонтуров.обойти(д, на) ||
            m_длины.обойти(д, [&](const РамкаВСетке& з) { return з.что != i && Пересекаются(з.р, д); }))
            m_итог.длиныНеЧитаются << m_размеры.текстыДлин[i];
    }
    // A text named once, however many of its figures lie on others.
    m_итог.контурыНеЧитаются.removeDuplicates();
    m_итог.длиныНеЧитаются.removeDuplicates();
    std::sort(m_вынесены.begin(), m_вынесены.end());
    m_вынесены.erase(std::unique(m_вынесены.begin(), m_вынесены.end()), m_вынесены.end());
    for (size_t j : m_вынесены)
        if (m_итог.выноскиКонтуров[j])
            m_итог.контурыВынесены << m_контуры[j].текст;
    // A caption over the neighbouring plots is said so, not as printed over their lines; one on a
    // text is named as not read.
    std::vector<bool> вСоседних(m_контуры.size(), false);
    const QSet<QString> неЧитаются(m_итог.контурыНеЧитаются.begin(), m_итог.контурыНеЧитаются.end());
    for (size_t j = 0; j < m_контуры.size(); ++j) {
        const size_t номер = m_точки.size() + j;
        if (m_рамки[номер] && !m_контуры[j].текст.isEmpty() && !неЧитаются.contains(m_контуры[j].текст) &&
            вЧужом(j, *m_рамки[номер])) {
            вСоседних[j] = true;
            m_итог.контурыВСоседних << m_контуры[j].текст;
        }
    }
    m_итог.контурыВСоседних.removeDuplicates();
    for (size_t k = m_итог.контурыПоверх.size(); k-- > 0;)
        if (вСоседних[m_итог.контурыПоверх[k]]) {
            m_итог.контурыПоверх.erase(m_итог.контурыПоверх.begin() + static_cast<std::ptrdiff_t>(k));
            m_итог.подКонтурами.erase(m_итог.подКонтурами.begin() + static_cast<std::ptrdiff_t>(k));
        }
}

inline void Расстановка::вытеснитьПодписиКонтуров(const Рамка& р) {
    m_сеткаКонтуров.обойти(Шире(р, m_размеры.зазор), [&](const РамкаВСетке& з) {
        if (Пересекаются(з.р, Шире(р, m_размеры.зазор / 2)))
            m_вытеснены.push_back(з.что - m_точки.size());
        return false;
    });
    for (size_t j : m_вытеснены)
        if (m_рамки[m_точки.size() + j]) {
            m_сеткаКонтуров.убрать(*m_рамки[m_точки.size() + j], m_точки.size() + j);
            m_рамки[m_точки.size() + j].reset();
            if (m_выноскаКонтура[j]) {
                m_чернила->убратьВыноску(*m_выноскаКонтура[j]);
                m_выноскаКонтура[j].reset();
                m_итог.выноскиКонтуров[j].reset();
            }
        }
}


inline int Расстановка::подКонтуром(const Рамка& р, size_t j) const {
    const size_t номер = m_точки.size() + j;
    return подЧернилами(р, номер) | подПодписями(р, номер);
}

inline bool Расстановка::свободна(const Рамка& р, size_t a) const {
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    return !подПодписями(р, a, всё) && !подЧернилами(р, a, true);
}

inline bool Расстановка::свободнаРядом(const Рамка& р, size_t a) const {
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    // The wider box free of labels holds the box itself free of them: asked once, the wider.
    const Рамка шире{р.запад - std::max(0.0, m_размеры.пробел), р.восток + std::max(0.0, m_размеры.пробел), р.юг, р.север};
    return !подПодписями(шире, a, всё) && !подЧернилами(р, a, true) && !(подЧернилами(шире, a) & Итог::Длины);
}

inline std::optional<Рамка> Расстановка::вКонтуре(size_t j) const {
    const ПодписьКонтура& к = m_контуры[j];
    const size_t номер = m_точки.size() + j;
    const double h = к.размер.height();
    if (!(h > 0))
        return std::nullopt;
    std::optional<Рамка> найдена;
    ВКольцах(местоКонтура(j, 1), h, [&](const Рамка& р) {
        const double cx = (р.запад + р.восток) / 2, cy = (р.юг + р.север) / 2;
        if (cx < к.запад || cx > к.восток || cy < к.юг || cy > к.север || !вРамке(р) || !свободна(р, номер) ||
            вЧужом(j, р))
            return false;
        найдена = р;
        return true;
    });
    return найдена;
}



inline QPointF Расстановка::началоВыноски(size_t j) const {
    const std::vector<QPointF>& опоры = m_области.опоры(j);
    const ПодписьКонтура& к = m_контуры[j];
    return опоры.empty() ? QPointF((к.запад + к.восток) / 2, (к.юг + к.север) / 2) : опоры.front();
}

inline std::pair<Рамка, bool> Расстановка::вСвоемКонтуре(size_t j) {
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    const size_t номер = m_точки.size() + j;
    const ПодписьКонтура& к = m_контуры[j];
    const std::vector<QPointF>& опоры = m_области.опоры(j);
    const std::vector<Рамка> внутри = МестаВнутриКонтура(к, опоры, отступКонтура());
    // Whether each place inside lies inside, asked once: -1 not yet.
    std::vector<signed char> вСвоем(внутри.size(), -1);
    const auto внутриМеста = [&](size_t i) {
        if (вСвоем[i] < 0)
            вСвоем[i] = внутриСвоего(j, внутри[i]) ? 1 : 0;
        return вСвоем[i] == 1;
    };
    // Whether a place lies inside its own contour asked first where the contour's ring alone
    // tells (a place across its side is no place inside, whatever lies there).
    for (size_t i = 0; i < внутри.size(); ++i)
        if (вРамке(внутри[i]) && m_области.рамкаВнутри(j, внутри[i]) && свободна(внутри[i], номер) && внутриМеста(i))
            return {внутри[i], false};
    // Farther in, over the whole of the contour's box: a long strip, a plot whose middle is taken.
    std::optional<Рамка> дальше;
    ОбойтиМестаПоКонтуру(к, kМестПоКонтуру, [&](const Рамка& р) {
        if (вРамке(р) && m_области.рамкаВнутри(j, р) && свободна(р, номер) && !вЧужом(j, р))
            дальше = р;
        return дальше.has_value();
    });
    if (дальше)
        return {*дальше, false};

    const QPointF середина = началоВыноски(j);
    // The leader toward the caption's nearest point, from just inside the contour's side (half
    // the caption's height in): a short stroke across the side, not one through the contour.
    const auto конец = [&середина](const Рамка& р) {
        return QPointF(std::clamp(середина.x(), р.запад, р.восток), std::clamp(середина.y(), р.юг, р.север));
    };
    const auto начало = [&](const Рамка& р) { return m_области.уСтороны(j, середина, конец(р), к.размер.height() / 2); };
    // What a leader to a place beside runs across: the other plots whose sides it crosses (no more
    // than two counted) and whether it crosses a label or caption.
    struct Путь {
        int контуров = 0;
        bool текст = false;
        bool чист() const { return контуров == 0 && !текст; }
    };
    const auto путь = [&](const Рамка& р) {
        const QPointF a = начало(р), b = конец(р);
        return Путь{m_стороны.пересекает(a, b, j, 2), !выноскаСвободна(a, b, номер)};
    };
    // Of the free places beside whose leaders cross something: the one across the fewest plots,
    // then across no text, then the nearest.
    struct Рядом {
        Рамка р;
        Путь п;
        double даль = 0;
    };
    std::optional<Рядом> лучшаяРядом;
    const auto запомнить = [&](const Рамка& р, const Путь& п) {
        const double dx = конец(р).x() - середина.x(), dy = конец(р).y() - середина.y();
        const Рядом новая{р, п, std::hypot(dx, dy)};
        if (!лучшаяРядом || std::tie(новая.п.контуров, новая.п.текст, новая.даль) <
                                std::tie(лучшаяРядом->п.контуров, лучшаяРядом->п.текст, лучшаяРядом->даль))
            лучшаяРядом = новая;
    };
    const auto рядомСВыноской = [&](const Рамка& р) {
        return std::pair{сВыноскойКонтура(j, р, начало(р), конец(р)), true};
    };
    for (const Рамка& р : МестаРядомСКонтуром(к, середина, отступКонтура())) {
        if (!вРамке(р) || !свободнаРядом(р, номер) || вЧужом(j, р))
            continue;
        const Путь п = путь(р);
        if (п.чист())
            return рядомСВыноской(р);
        запомнить(р, п);
    }
    // Centred on its contour across its sides where it lies over nothing but lines there, in no
    // other plot and on no text: a caption over its own plot's sides reads as its own better than
    // one farther out with a leader (and leaves the room farther out to its neighbours).
    const double w = к.размер.width(), h = к.размер.height();
    const Рамка поСередине{середина.x() - w / 2, середина.x() + w / 2, середина.y() - h / 2, середина.y() + h / 2};
    if (вРамке(поСередине) && !вЧужом(j, поСередине) && !подПодписями(поСередине, номер, всё) &&
        (подЧернилами(поСередине, номер) & ~Итог::Линии) == 0)
        return {поСередине, false};
    // Farther out, nearest first, as far as a straight leader reaches across no other plot's side,
    // over the whole frame (without one, the drawing and room around it): the walk goes on only
    // past places such a leader reaches (the map of its reach, `ДальВыноски`, which gathers the
    // plots' sides ring by ring as far out as the walk has come); a free place there whose
    // leader, drawn from just inside the contour's side, crosses nothing (no text either) is
    // taken, or a free place inside the contour.
    const Рамка гдеИскать = областьПоиска(j);
    const double радиус = std::hypot(std::max(std::abs(гдеИскать.запад - середина.x()), std::abs(гдеИскать.восток - середина.x())),
                                     std::max(std::abs(гдеИскать.юг - середина.y()), std::abs(гдеИскать.север - середина.y()))) +
                          w + h;
    ДальВыноски даль(середина, радиус, 2 * h, m_стороны, j);
    std::optional<std::pair<Рамка, bool>> найдена;
    ОбойтиМестаВокруг(середина, к.размер, h, h, гдеИскать, [&](const Рамка& р) {
        if (m_запасМест == 0)
            return ДальшеМеста::Стоп;
        --m_запасМест;
        if (!даль.доходит(конец(р)))
            return ДальшеМеста::Тупик;
        if (мимо(р) || !свободна(р, номер) || вЧужом(j, р))
            return ДальшеМеста::Дальше;
        if (внутриСвоего(j, р)) {
            найдена = std::pair{р, false};
            return ДальшеМеста::Стоп;
        }
        if (свободнаРядом(р, номер)) {
            const Путь п = путь(р);
            if (п.чист()) {
                найдена = std::pair{р, true};
                return ДальшеМеста::Стоп;
            }
            запомнить(р, п);
        }
        return ДальшеМеста::Дальше;
    });
    if (найдена)
        return найдена->second ? рядомСВыноской(найдена->first) : *найдена;
    // A leader across a label or caption, none across another plot.
    if (лучшаяРядом && лучшаяРядом->п.контуров == 0)
        return рядомСВыноской(лучшаяРядом->р);
    // Inside over the least ink, on no text: a caption reads over a line or a symbol by its halo.
    const auto меньшеЧернил = [&](bool рамка) {
        std::optional<Рамка> лучшая;
        int меньше = std::numeric_limits<int>::max();
        for (size_t i = 0; i < внутри.size(); ++i) {
            if ((рамка && !вРамке(внутри[i])) || подПодписями(внутри[i], номер, всё) || !внутриМеста(i))
                continue;
            const int чернила = подЧернилами(внутри[i], номер);
            if (чернила & Итог::Длины)
                continue;
            if (вес(чернила) < меньше) {
                меньше = вес(чернила);
                лучшая = внутри[i];
            }
        }
        return лучшая;
    };
    if (const std::optional<Рамка> р = меньшеЧернил(true))
        return {*р, false};
    if (m_рамка) {
        for (size_t i = 0; i < внутри.size(); ++i)
            if (свободна(внутри[i], номер) && внутриМеста(i))
                return {внутри[i], false};
        if (const std::optional<Рамка> р = меньшеЧернил(false))
            return {*р, false};
    }
    // A leader across one other plot or text, to the nearest free place of those tried; a leader
    // across more would read as their boundary: rather over the neighbours, said.
    if (лучшаяРядом && лучшаяРядом->п.контуров + (лучшаяРядом->п.текст ? 1 : 0) <= 1)
        return рядомСВыноской(лучшаяРядом->р);
    // No place free anywhere: over the neighbouring plots where no text lies (said so), centred on
    // its own contour (over its own sides, whatever ink), else at the place beside over the least
    // ink whose leader crosses one other plot or text at most.
    const auto наТексте = [&](const Рамка& р) {
        return подПодписями(р, номер, всё) != 0 || (подЧернилами(р, номер) & Итог::Длины) != 0;
    };
    if (вРамке(поСередине) && !наТексте(поСередине))
        return {поСередине, false};
    std::optional<std::pair<Рамка, bool>> поверх;
    int меньше = std::numeric_limits<int>::max();
    for (const Рамка& р : МестаРядомСКонтуром(к, середина, отступКонтура())) {
        if (меньше == 0 || m_запасМест == 0)
            break;
        --m_запасМест;
        if (!вРамке(р) || наТексте(р))
            continue;
        if (const Путь п = путь(р); п.контуров + (п.текст ? 1 : 0) > 1)
            continue;
        if (const int под = вес(подЧернилами(р, номер)); под < меньше) {
            меньше = под;
            поверх = std::pair{р, true};
        }
    }
    if (поверх)
        return поверх->second ? рядомСВыноской(поверх->first) : *поверх;
    // Rather than on a text, at the nearest place free of all outside every other contour, over
    // the whole frame, whatever its leader crosses (the room inside taken by the points' names,
    // the neighbours' middles by their captions).
    std::optional<Рамка> свободная;
    ОбойтиМестаВокруг(середина, к.размер, h, h, гдеИскать, [&](const Рамка& р) {
        if (m_запасМест == 0)
            return ДальшеМеста::Стоп;
        --m_запасМест;
        if (мимо(р) || вЧужом(j, р) || !свободнаРядом(р, номер))
            return ДальшеМеста::Дальше;
        свободная = р;
        return ДальшеМеста::Стоп;
    });
    if (свободная)
        return внутриСвоего(j, *свободная) ? std::pair{*свободная, false} : рядомСВыноской(*свободная);
    for (size_t i = 0; i < внутри.size(); ++i)
        if (внутриМеста(i))
            return {внутри[i], false};
    return {поСередине, false};
}

inline bool Расстановка::мимо(const Рамка& р) {
    if (!m_занятые) {
        // Over the frame, or the drawing and room around it for the widest caption; cells a third
        // of the lowest caption's height across, so that every caption holds some whole.
        double высота = std::numeric_limits<double>::max(), ширина = 0;
        for (const ПодписьКонтура& к : m_контуры)
            if (к.размер.height() > 0 && std::isfinite(к.размер.height()) && std::isfinite(к.размер.width())) {
                высота = std::min(высота, к.размер.height());
                ширина = std::max(ширина, к.размер.width());
            }
        const Рамка область = m_рамка ? *m_рамка : Шире(m_чертеж, 2 * ширина + 2 * высота + отступКонтура());
        std::vector<Рамка> рамки = m_размеры.длины;
        for (size_t i = 0; i < m_точки.size(); ++i)
            if (конечна(m_точки[i]))
                рамки.push_back(Шире(знакТочки(i), std::max(0.0, m_размеры.кайма)));
        m_занятые.emplace(область, высота / 3, m_размеры.штрихи, рамки);
    }
    return !вРамке(р) || m_занятые->занята(р);
}

inline Рамка Расстановка::областьПоиска(size_t j) const {
    if (m_рамка)
        return *m_рамка;
    const ПодписьКонтура& к = m_контуры[j];
    Рамка р = m_чертеж;
    if (!(р.запад <= р.восток))
        р = {к.запад, к.восток, к.юг, к.север};
    р = {std::min(р.запад, к.запад), std::max(р.восток, к.восток), std::min(р.юг, к.юг), std::max(р.север, к.север)};
    return Шире(р, к.размер.width() + 2 * к.размер.height() + отступКонтура());
}

inline Рамка Расстановка::сВыноскойКонтура(size_t j, const Рамка& р, QPointF начало, QPointF конец) {
    m_итог.выноскиКонтуров[j] = std::pair{начало, конец};
    m_выноскаКонтура[j] = m_чернила->добавитьВыноску(начало, конец, m_размеры.зазор / 2);
    return р;
}

inline Рамка Расстановка::безКолец(size_t j) {
    constexpr int kМестКонтура = 9;
    static_assert(kМестКонтура <= kМестРядом);
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    const size_t номер = m_точки.size() + j;
    Пробы п = пробы(номер, kМестКонтура, [&](int k) { return местоКонтура(j, k); });
    if (m_естьОбласти)
        for (int k = 0; k < kМестКонтура; ++k)
            п.чужие[static_cast<size_t>(k)] = вЧужом(j, п.рамки[static_cast<size_t>(k)]);
    std::optional<Рамка> р = лучшее(п, всё, true, true);
    if (!р)
        р = вКонтуре(j);
    if (!р)
        р = лучшее(п, всё, false, true);
    if (!р && m_рамка)
        р = лучшее(п, всё, true, false);
    return р.value_or(местоКонтура(j, 0));
}

inline void Расстановка::поставитьКонтур(size_t j) {
    const size_t номер = m_точки.size() + j;
    Рамка р;
    // A caption with no text to print (a contour without a key) needs no place inside, nor a leader.
    const QSizeF размер = m_контуры[j].размер;
    if (m_области.есть(j) && размер.width() > 0 && размер.height() > 0) {
        const auto [где, рядом] = вСвоемКонтуре(j);
        р = где;
        if (рядом && !m_контуры[j].текст.isEmpty())
            m_вынесены.push_back(j);
    } else {
        р = безКолец(j);
    }
    if (const int под = подКонтуром(р, j)) {
        m_итог.контурыПоверх.push_back(j);
        m_итог.подКонтурами.push_back(под);
    }
    занять(номер, р);
}

}  // namespace

РасстановкаПодписейТочек РасставитьПодписиТочек(const МассивТочек& точки, double допуск,
                                                  const РазмерыПодписейТочек& размеры,
                                                  const std::vector<ПодписьКонтура>& контуры) {
    return Расстановка(точки, допуск, размеры, контуры).run();
}
