/*
 * Finds the place of each contour's caption, takes captions back when another box needs the room,
 * and gathers at the end the texts that cannot be read. поставитьКонтур is the way in: a contour
 * with areas goes to вСвоемКонтуре, which may add a leader, the others to безКолец, and the chosen
 * box ends in занять. Points and contours share one numbering in m_рамки, points first, so contour
 * j is m_точки.size() + j. A caption taken back has neither box nor leader until its contour is
 * placed again. назватьНечитаемые reads the boxes as they stand, so it belongs after the placing.
 */
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/LabelPlacementRun.h"

namespace расстановка_подписей {

// An entry of the two caption grids is a number in m_рамки, where its present box is looked up; an
// entry of m_длины is a number of a length instead, so its own box is compared. The point captions
// are asked about only for a contour's number: a point learns here of contour captions and lengths
// alone.
bool Расстановка::лежитНаТексте(const Рамка& р, size_t a) const {
    const auto на = [&](const РамкаВСетке& з) { return з.что != a && m_рамки[з.что] && Пересекаются(*m_рамки[з.что], р); };
    return m_сеткаКонтуров.обойти(р, на) || (a >= m_точки.size() && m_сетка.обойти(р, на)) ||
           m_длины.обойти(р, [&](const РамкаВСетке& з) { return Пересекаются(з.р, р); });
}

// Contours without a box or with an empty text are passed over, and lengths are read only as far
// as both of their lists go, since a box and its text are paired by index. A length is not held
// against itself, hence the check on its number.
void Расстановка::назватьНечитаемые() {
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
    // A contour placed, taken back and placed again can stand here twice, so the numbers are
    // sorted for unique to drop repeats. Its leader may also be gone by now, the last place being
    // inside, so only contours that still have one are named.
    std::sort(m_вынесены.begin(), m_вынесены.end());
    m_вынесены.erase(std::unique(m_вынесены.begin(), m_вынесены.end()), m_вынесены.end());
    for (size_t j : m_вынесены)
        if (m_итог.выноскиКонтуров[j])
            m_итог.контурыВынесены << m_контуры[j].текст;
}

// The grid is walked in full first and changed only afterwards, so that no entry is removed under
// the walk.
void Расстановка::вытеснитьПодписиКонтуров(const Рамка& р) {
    m_сеткаКонтуров.обойти(Шире(р, m_размеры.зазор), [&](const РамкаВСетке& з) {
        if (Пересекаются(з.р, Шире(р, m_размеры.зазор / 2)))
            m_вытеснены.push_back(з.что - m_точки.size());
        return false;
    });
    // A number listed twice does no harm: the first pass empties its box and the second finds
    // none.
    for (size_t j : m_вытеснены)
        if (m_рамки[m_точки.size() + j]) {
            // The grid finds the entry by its box, so the entry goes before the box is reset;
            // likewise the ink of the leader goes before its handle.
            m_сеткаКонтуров.убрать(*m_рамки[m_точки.size() + j], m_точки.size() + j);
            m_рамки[m_точки.size() + j].reset();
            if (m_выноскаКонтура[j]) {
                m_чернила->убратьВыноску(*m_выноскаКонтура[j]);
                m_выноскаКонтура[j].reset();
                m_итог.выноскиКонтуров[j].reset();
            }
        }
}

// Places 0 to 4 lie about the centre of the contour's box, 5 to 8 outside it at the clearance g; y
// grows northward. For a box 0..100 by 0..60, a caption 20 by 10 and g = 4, place 1 is 40..60 by
// 25..35 and place 5 is 40..60 by -14..-4.
Рамка Расстановка::местоКонтура(size_t j, int k) const {
    const ПодписьКонтура& к = m_контуры[j];
    const double w = к.размер.width(), h = к.размер.height();
    const double x = (к.запад + к.восток) / 2, y = (к.юг + к.север) / 2;
    const double g = std::max(m_наибольшийЗнак, m_размеры.пробел) + m_размеры.зазор;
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

// The two masks are joined bit by bit, so both are always asked, and zero means that nothing was
// found under the box.
int Расстановка::подКонтуром(const Рамка& р, size_t j) const {
    const size_t номер = m_точки.size() + j;
    return подЧернилами(р, номер) | подПодписями(р, номер);
}

bool Расстановка::свободна(const Рамка& р, size_t a) const {
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    return !подПодписями(р, a, всё) && !подЧернилами(р, a, true);
}

std::optional<Рамка> Расстановка::вКонтуре(size_t j) const {
    const ПодписьКонтура& к = m_контуры[j];
    const size_t номер = m_точки.size() + j;
    const double h = к.размер.height();
    // Written as a negation so that a NaN height is turned away along with zero and negative ones;
    // the height is the step of the rings.
    if (!(h > 0))
        return std::nullopt;
    std::optional<Рамка> найдена;
    вКольцах(местоКонтура(j, 1), h, [&](const Рамка& р) {
        const double cx = (р.запад + р.восток) / 2, cy = (р.юг + р.север) / 2;
        // Only the caption's centre has to be within the contour's box, so a caption larger than
        // its contour can still be placed here.
        if (cx < к.запад || cx > к.восток || cy < к.юг || cy > к.север || !вРамке(р) || !свободна(р, номер) ||
            вЧужом(j, р))
            return false;
        найдена = р;
        return true;
    });
    return найдена;
}

// The order is the order of preference, as вСвоемКонтуре takes the first that suits. These are
// candidates only: the box test is rough, and внутриСвоего decides later. An empty list means the
// caption is larger than the contour's box or has no height.
std::vector<Рамка> Расстановка::местаВнутри(size_t j) const {
    std::vector<Рамка> места;
    const ПодписьКонтура& к = m_контуры[j];
    const double w = к.размер.width(), h = к.размер.height();
    if (!(h > 0) || w > к.восток - к.запад || h > к.север - к.юг)
        return места;
    const std::vector<QPointF>& опоры = m_области.опоры(j);
    const auto вСередине = [w, h](QPointF о) { return Рамка{о.x() - w / 2, о.x() + w / 2, о.y() - h / 2, о.y() + h / 2}; };
    // Only a place within the contour's box can lie inside it.
    const auto добавить = [&](const Рамка& р) {
        if (р.запад >= к.запад && р.восток <= к.восток && р.юг >= к.юг && р.север <= к.север)
            места.push_back(р);
    };
    добавить(местоКонтура(j, 0));
    if (!опоры.empty())
        добавить(вСередине(опоры.front()));
    for (int k = 1; k < 5; ++k)
        добавить(местоКонтура(j, k));
    const auto кольца = [&](const Рамка& середина) {
        вКольцах(середина, h, [&](const Рамка& р) {
            добавить(р);
            return false;
        });
    };
    кольца(местоКонтура(j, 1));
    // The first point's own place was offered above, ahead of places 1 to 4, so here it adds only
    // its rings.
    for (size_t i = 0; i < опоры.size(); ++i) {
        if (i > 0)
            места.push_back(вСередине(опоры[i]));
        кольца(вСередине(опоры[i]));
    }
    return места;
}

std::vector<Рамка> Расстановка::местаРядом(size_t j, QPointF начало) const {
    std::vector<Рамка> места;
    const ПодписьКонтура& к = m_контуры[j];
    const double w = к.размер.width(), h = к.размер.height();
    const double g = std::max(m_наибольшийЗнак, m_размеры.пробел) + m_размеры.зазор;
    // Eight places a ring, four at the sides and four at the corners, each ring one caption height
    // farther out than the last.
    for (int кольцо = 0; кольцо <= kКолец; ++кольцо) {
        const double d = кольцо * h;
        for (int k = 5; k < 9; ++k) {
            const Рамка р = местоКонтура(j, k);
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
    // The distance is to the nearest point of the place, zero if the start is inside it. For the
    // box 0..100 by 0..60 with g = 4, a 20 by 10 caption and the start at (50, 30), the place
    // under gives 34² = 1156, the one on the right 54² = 2916.
    for (size_t i = 0; i < места.size(); ++i) {
        const Рамка& р = места[i];
        const double dx = std::clamp(начало.x(), р.запад, р.восток) - начало.x();
        const double dy = std::clamp(начало.y(), р.юг, р.север) - начало.y();
        даль[i] = {dx * dx + dy * dy, i};
    }
    // Equal distances fall back on the index, so the place pushed earlier wins: under and over the
    // contour tie at 1156 above, and under comes first.
    std::sort(даль.begin(), даль.end());
    std::vector<Рамка> поДали;
    поДали.reserve(места.size());
    for (const auto& [d, i] : даль)
        поДали.push_back(места[i]);
    return поДали;
}

QPointF Расстановка::началоВыноски(size_t j) const {
    const std::vector<QPointF>& опоры = m_области.опоры(j);
    const ПодписьКонтура& к = m_контуры[j];
    return опоры.empty() ? QPointF((к.запад + к.восток) / 2, (к.юг + к.север) / 2) : опоры.front();
}

// Tries ever weaker demands and always returns a place; the flag says whether it is beside the
// contour with a leader. Nothing is recorded until a place beside is settled on, through
// сВыноскойКонтура.
std::pair<Рамка, bool> Расстановка::вСвоемКонтуре(size_t j) {
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    const size_t номер = m_точки.size() + j;
    const std::vector<Рамка> внутри = местаВнутри(j);
    // Whether each place inside lies inside, asked once: -1 not yet.
    std::vector<signed char> вСвоем(внутри.size(), -1);
    const auto внутриМеста = [&](size_t i) {
        if (вСвоем[i] < 0)
            вСвоем[i] = внутриСвоего(j, внутри[i]) ? 1 : 0;
        return вСвоем[i] == 1;
    };
    for (size_t i = 0; i < внутри.size(); ++i)
        if (вРамке(внутри[i]) && свободна(внутри[i], номер) && внутриМеста(i))
            return {внутри[i], false};
    std::optional<Рамка> перваяРядом;
    const QPointF середина = началоВыноски(j);
    // The leader toward the caption's nearest point, from just inside the contour's side (half
    // the caption's height in): a short stroke across the side, not one through the contour.
    const auto конец = [&середина](const Рамка& р) {
        return QPointF(std::clamp(середина.x(), р.запад, р.восток), std::clamp(середина.y(), р.юг, р.север));
    };
    const auto начало = [&](const Рамка& р) {
        return m_области.уСтороны(j, середина, конец(р), m_контуры[j].размер.height() / 2);
    };
    for (const Рамка& р : местаРядом(j, середина)) {
        if (!вРамке(р) || !свободна(р, номер) || вЧужом(j, р))
            continue;
        if (выноскаСвободна(начало(р), конец(р), номер))
            return {сВыноскойКонтура(j, р, начало(р), конец(р)), true};
        // The places come nearest first, so this keeps the nearest free one, used with a crossing
        // leader if no leader is clear.
        if (!перваяРядом)
            перваяРядом = р;
    }
    if (перваяРядом)
        return {сВыноскойКонтура(j, *перваяРядом, начало(*перваяРядом), конец(*перваяРядом)), true};
    const auto меньшеЧернил = [&](bool рамка) {
        std::optional<Рамка> лучшая;
        int меньше = std::numeric_limits<int>::max();
        for (size_t i = 0; i < внутри.size(); ++i) {
            if ((рамка && !вРамке(внутри[i])) || подПодписями(внутри[i], номер, всё) || !внутриМеста(i))
                continue;
            const int под = вес(подЧернилами(внутри[i], номер));
            // Strictly less, so among equal weights the earlier, preferred place stays: weights 3,
            // 1, 1 give the second.
            if (под < меньше) {
                меньше = под;
                лучшая = внутри[i];
            }
        }
        return лучшая;
    };
    if (const std::optional<Рамка> р = меньшеЧернил(true))
        return {*р, false};
    // Only now may the caption leave the frame, first for a wholly free place, then for the one
    // with the least ink under it.
    if (m_рамка) {
        for (size_t i = 0; i < внутри.size(); ++i)
            if (свободна(внутри[i], номер) && внутриМеста(i))
                return {внутри[i], false};
        if (const std::optional<Рамка> р = меньшеЧернил(false))
            return {*р, false};
    }
    for (size_t i = 0; i < внутри.size(); ++i)
        if (внутриМеста(i))
            return {внутри[i], false};
    // No candidate lies inside, so the caption is centred on the leader's start without any check.
    const ПодписьКонтура& к = m_контуры[j];
    const double w = к.размер.width(), h = к.размер.height();
    return {Рамка{середина.x() - w / 2, середина.x() + w / 2, середина.y() - h / 2, середина.y() + h / 2}, false};
}

// The handle is kept so that вытеснитьПодписиКонтуров can take this leader out of the ink again.
// The box passes through unchanged; занять deals with it later.
Рамка Расстановка::сВыноскойКонтура(size_t j, const Рамка& р, QPointF начало, QPointF конец) {
    m_итог.выноскиКонтуров[j] = std::pair{начало, конец};
    m_выноскаКонтура[j] = m_чернила->добавитьВыноску(начало, конец, m_размеры.зазор / 2);
    return р;
}

Рамка Расстановка::безКолец(size_t j) {
    constexpr int kМестКонтура = 9;
    static_assert(kМестКонтура <= kМестРядом);
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    const size_t номер = m_точки.size() + j;
    Пробы п = пробы(номер, kМестКонтура, [&](int k) { return местоКонтура(j, k); });
    if (m_естьОбласти)
        for (int k = 0; k < kМестКонтура; ++k)
            п.чужие[static_cast<size_t>(k)] = вЧужом(j, п.рамки[static_cast<size_t>(k)]);
    // The strictest choice among the nine comes first, then a free place on the rings, and only
    // then the choices with one of the last two flags dropped. If all fail, the caption's top left
    // corner goes to the centre.
    std::optional<Рамка> р = лучшее(п, всё, true, true);
    if (!р)
        р = вКонтуре(j);
    if (!р)
        р = лучшее(п, всё, false, true);
    if (!р && m_рамка)
        р = лучшее(п, всё, true, false);
    return р.value_or(местоКонтура(j, 0));
}

void Расстановка::поставитьКонтур(size_t j) {
    const size_t номер = m_точки.size() + j;
    Рамка р;
    if (m_области.есть(j)) {
        const auto [где, рядом] = вСвоемКонтуре(j);
        р = где;
        if (рядом && !m_контуры[j].текст.isEmpty())
            m_вынесены.push_back(j);
    } else {
        р = безКолец(j);
    }
    // The two lists grow together, so the mask at an index belongs to the contour at the same
    // index.
    if (const int под = подКонтуром(р, j)) {
        m_итог.контурыПоверх.push_back(j);
        m_итог.подКонтурами.push_back(под);
    }
    занять(номер, р);
}

}  // namespace расстановка_подписей
