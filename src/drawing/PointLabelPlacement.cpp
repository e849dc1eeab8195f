#include <QList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "drawing/PointLabelPlacement.h"

#include "drawing/LabelPlacementRun.h"

namespace расстановка_подписей {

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
    if (!размеры.длины.empty()) {
        m_длины = СеткаРамок(область, ширина, высота);
        for (size_t i = 0; i < размеры.длины.size(); ++i)
            m_длины.добавить(размеры.длины[i], {размеры.длины[i], i});
    }
    for (size_t i = 0; i < n; ++i)
        if (конечна(m_точки[i]))
            m_знаки.добавить(знакТочки(i), {Шире(знакТочки(i), std::max(0.0, размеры.кайма)), i});
}

РасстановкаПодписейТочек Расстановка::run() {
    for (size_t j = 0; j < m_контуры.size(); ++j)
        поставитьКонтур(j);
    for (size_t i = 0; i < m_точки.size(); ++i)
        if (подписывается(i))
            поставить(i);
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

bool Расстановка::сПодписью(size_t i) const {
    return конечна(m_точки[i]) && m_итог.подписи[i] && !m_итог.подписи[i]->trimmed().isEmpty();
}

bool Расстановка::соединяетМеста(size_t a) const {
    if (!m_итог.подписи[a] || m_места.имена[a].size() < 2)
        return false;
    for (size_t p : m_члены[a])
        if (!m_точки[p].Обозначение.trimmed().isEmpty() &&
            (m_точки[p].X != m_точки[a].X || m_точки[p].Y != m_точки[a].Y))
            return true;
    return false;
}

QSizeF Расстановка::измерить(size_t i) const {
    const QSizeF s = m_размеры.подпись ? m_размеры.подпись(i, *m_итог.подписи[i]) : QSizeF();
    return {std::isfinite(s.width()) ? std::max(0.0, s.width()) : 0,
            std::isfinite(s.height()) ? std::max(0.0, s.height()) : 0};
}

Рамка Расстановка::знакТочки(size_t i) const {
    const double s = символ(i) + m_размеры.зазор / 2;
    return {m_точки[i].Y - s, m_точки[i].Y + s, m_точки[i].X - s, m_точки[i].X + s};
}

Рамка Расстановка::место(size_t i, int k, QSizeF s) const {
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

int Расстановка::подЧернилами(const Рамка& р, size_t a, bool любые) const {
    const double кайма = std::max(0.0, m_размеры.кайма);
    const bool знаки = m_знаки.обойти(Шире(р, m_наибольшийЗнак + m_размеры.зазор + кайма), [&](const РамкаВСетке& з) {
        return (a >= m_точки.size() || m_группа[з.что] != a) && Пересекаются(з.р, р);
    });
    if (знаки && любые)
        return Итог::ЗнакиТочек;
    return m_чернила->под(Шире(р, m_размеры.зазор / 2 + кайма), своя(a), любые ? ~0 : 0) |
           (знаки ? Итог::ЗнакиТочек : 0);
}

std::optional<size_t> Расстановка::своя(size_t a) const {
    if (a < m_выноска.size())
        return m_выноска[a];
    return a - m_точки.size() < m_выноскаКонтура.size() ? m_выноскаКонтура[a - m_точки.size()] : std::nullopt;
}

int Расстановка::подПодписями(const Рамка& р, size_t a, int стоп) const {
    const Рамка с = Шире(р, m_размеры.зазор / 2), вокруг = Шире(р, m_размеры.зазор);
    const auto встречает = [&](const РамкаВСетке& з) { return з.что != a && Пересекаются(з.р, с); };
    int что = m_сетка.обойти(вокруг, встречает) ? Итог::Подписи : 0;
    if (что & стоп)
        return что;
    if (m_сеткаКонтуров.обойти(вокруг, встречает))
        что |= Итог::ДругиеКонтуры;
    return что;
}

bool Расстановка::вРамке(const Рамка& р) const {
    return !m_рамка || (р.запад >= m_рамка->запад && р.восток <= m_рамка->восток && р.юг >= m_рамка->юг &&
                        р.север <= m_рамка->север);
}

bool Расстановка::подписиПробы(Пробы& п, int k, int нельзя) const {
    Ответ& о = п.подписи[static_cast<size_t>(k)];
    if (!(о.что & нельзя) && !о.полон) {
        о.что |= подПодписями(п.рамки[static_cast<size_t>(k)], п.a, нельзя);
        // The question stops short of the captions only where it met a label it may not.
        о.полон = !(о.что & нельзя & Итог::Подписи);
    }
    return о.что & нельзя;
}

int Расстановка::чернилаПробы(Пробы& п, int k, bool всё) const {
    Ответ& о = п.чернила[static_cast<size_t>(k)];
    if (о.полон || (!всё && о.что))
        return о.что;
    о.что = подЧернилами(п.рамки[static_cast<size_t>(k)], п.a, !всё);
    о.полон = всё || о.что == 0;
    return о.что;
}

std::optional<Рамка> Расстановка::лучшее(Пробы& п, int нельзя, bool чисто, bool рамка) const {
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

void Расстановка::поставить(size_t a) {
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
            // frame cuts, else the first, over another label.
            std::optional<Рамка> р = лучшее(п, всё, false, true);
            if (!р)
                р = сВыноской(a, s);
            if (!р && m_рамка) {
                р = лучшее(п, всё, true, false);
                if (!р)
                    р = лучшее(п, всё, false, false);
            }
            return занять(a, р.value_or(п.рамки[0]));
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

void Расстановка::снять(size_t a) {
    m_сетка.убрать(*m_рамки[a], a);
    m_рамки[a].reset();
    if (m_выноска[a]) {
        m_чернила->убратьВыноску(*m_выноска[a]);
        m_выноска[a].reset();
        m_итог.выноски[a].reset();
    }
}

bool Расстановка::выноскаСвободна(QPointF точка, QPointF конец, size_t a) const {
    const Рамка путь{std::min(точка.x(), конец.x()), std::max(точка.x(), конец.x()), std::min(точка.y(), конец.y()),
                     std::max(точка.y(), конец.y())};
    const auto пересекает = [&](const РамкаВСетке& з) {
        return з.что != a && ОтрезокВРамке(точка, конец, *m_рамки[з.что]);
    };
    return !m_сетка.обойти(путь, пересекает) && !m_сеткаКонтуров.обойти(путь, пересекает);
}

std::optional<Рамка> Расстановка::сВыноской(size_t a, QSizeF s) {
    const QPointF точка(m_точки[a].Y, m_точки[a].X);
    const auto конецВыноски = [&точка](const Рамка& р) {
        return QPointF(std::clamp(точка.x(), р.запад, р.восток), std::clamp(точка.y(), р.юг, р.север));
    };
    std::optional<Рамка> перваяСвободная;
    for (int кольцо = 1; кольцо <= kКолец; ++кольцо)
        for (int k = 0; k < kМест; ++k) {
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

Рамка Расстановка::вКольце(const Рамка& р, int k, int кольцо, double h) {
    const double x = kКольцоX[k] * кольцо * h, y = kКольцоY[k] * кольцо * h;
    return Рамка{р.запад + x, р.восток + x, р.юг + y, р.север + y};
}

bool Расстановка::свободнаВРамке(const Рамка& р, size_t a) const {
    constexpr int всё = Итог::Подписи | Итог::ДругиеКонтуры;
    return вРамке(р) && !подПодписями(р, a, всё) && !подЧернилами(р, a, true);
}

std::optional<Рамка> Расстановка::сВыноской(size_t a, const Рамка& р, QPointF конец) {
    m_итог.выноски[a] = конец;
    m_выноска[a] = m_чернила->добавитьВыноску(QPointF(m_точки[a].Y, m_точки[a].X), конец, m_размеры.зазор / 2);
    return р;
}

void Расстановка::занять(size_t a, const Рамка& р) {
    m_рамки[a] = р;
    // Kept widened by half the gap, as every question meets it.
    (a < m_точки.size() ? m_сетка : m_сеткаКонтуров).добавить(р, {Шире(р, m_размеры.зазор / 2), a});
}

std::optional<size_t> Расстановка::ближайшая(size_t a, double близко) {
    std::optional<size_t> лучшая;
    double ближе = близко;
    for (size_t p : m_члены[a]) {
        if (!конечна(m_точки[p]))
            continue;
        for (const Сосед& с : соседи(p, близко)) {
            if (с.d > ближе)
                break;
            const size_t b = m_группа[с.q];
            if (b == a || m_группа[b] != b || !m_сПодписью[b] || имен(a) + имен(b) > kНаибольшеИмен)
                continue;
            if (с.d < ближе || !лучшая || b < *лучшая) {
                ближе = с.d;
                лучшая = b;
            }
        }
    }
    return лучшая;
}

const std::vector<Расстановка::Сосед>& Расстановка::соседи(size_t p, double радиус) {
    Соседи& с = m_соседи[p];
    if (с.радиус >= радиус)
        return с.список;
    с.радиус = радиус;
    с.список.clear();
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
                с.список.push_back({d, q});
        }
        return false;
    });
    std::sort(с.список.begin(), с.список.end());
    return с.список;
}

void Расстановка::соединить(size_t первая, size_t вторая) {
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

}  // namespace расстановка_подписей

РасстановкаПодписейТочек РасставитьПодписиТочек(const МассивТочек& точки, double допуск,
                                                  const РазмерыПодписейТочек& размеры,
                                                  const std::vector<ПодписьКонтура>& контуры) {
    return расстановка_подписей::Расстановка(точки, допуск, размеры, контуры).run();
}
