#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/PointLabelPlacement.h"

namespace {

// A box in the drawing's units, north upwards.
struct Рамка {
    double запад = 0, восток = 0, юг = 0, север = 0;
    bool пересекает(const Рамка& другая) const {
        return запад < другая.восток && другая.запад < восток && юг < другая.север && другая.юг < север;
    }
    Рамка шире(double d) const { return {запад - d, восток + d, юг - d, север + d}; }
};

constexpr int kМест = 8;
// The most names one label joins: a crowd of points too near for the scale is not read off a
// label of hundreds of names either.
constexpr qsizetype kНаибольшеИмен = 10;

bool конечна(const ТочкаЧертежа& т) { return std::isfinite(т.X) && std::isfinite(т.Y); }

// The cells of a grid over the points' extent: a label meets only what lies in the cells its box
// covers. A box beyond the extent falls into the cells at its edge.
class Сетка {
public:
    Сетка() = default;
    Сетка(const Рамка& область, double шаг) : m_область(область) {
        const auto размах = [](double от, double до) { return до - от >= 0 && std::isfinite(до - от) ? до - от : 0; };
        const double ширина = размах(область.запад, область.восток), высота = размах(область.юг, область.север);
        if (ширина == 0)
            m_область.запад = std::isfinite(область.запад) ? область.запад : 0;
        if (высота == 0)
            m_область.юг = std::isfinite(область.юг) ? область.юг : 0;
        // No more than about a million cells, however fine the step.
        m_шаг = std::max({шаг > 0 && std::isfinite(шаг) ? шаг : 1, ширина / 1024, высота / 1024});
        m_x = static_cast<qint64>(std::clamp(ширина / m_шаг, 0.0, 1024.0)) + 1;
        m_y = static_cast<qint64>(std::clamp(высота / m_шаг, 0.0, 1024.0)) + 1;
        m_ячейки.resize(static_cast<size_t>(m_x * m_y));
    }

    void добавить(const Рамка& р, size_t что) {
        const auto [x0, x1, y0, y1] = ячейки(р);
        for (qint64 y = y0; y <= y1; ++y)
            for (qint64 x = x0; x <= x1; ++x)
                m_ячейки[static_cast<size_t>(y * m_x + x)].push_back(что);
    }
    void убрать(const Рамка& р, size_t что) {
        const auto [x0, x1, y0, y1] = ячейки(р);
        for (qint64 y = y0; y <= y1; ++y)
            for (qint64 x = x0; x <= x1; ++x) {
                std::vector<size_t>& список = m_ячейки[static_cast<size_t>(y * m_x + x)];
                список.erase(std::remove(список.begin(), список.end(), что), список.end());
            }
    }
    // Each entry of the cells the box covers, perhaps more than once, until `f` says stop (true);
    // true when it did.
    template <class F>
    bool обойти(const Рамка& р, F&& f) const {
        const auto [x0, x1, y0, y1] = ячейки(р);
        for (qint64 y = y0; y <= y1; ++y)
            for (qint64 x = x0; x <= x1; ++x)
                for (size_t что : m_ячейки[static_cast<size_t>(y * m_x + x)])
                    if (f(что))
                        return true;
        return false;
    }

private:
    struct Диапазон {
        qint64 x0, x1, y0, y1;
    };
    static qint64 ячейка(double v, double начало, double шаг, qint64 всего) {
        const double c = std::floor((v - начало) / шаг);
        return static_cast<qint64>(std::clamp(std::isnan(c) ? 0.0 : c, 0.0, static_cast<double>(всего - 1)));
    }
    Диапазон ячейки(const Рамка& р) const {
        return {ячейка(р.запад, m_область.запад, m_шаг, m_x), ячейка(р.восток, m_область.запад, m_шаг, m_x),
                ячейка(р.юг, m_область.юг, m_шаг, m_y), ячейка(р.север, m_область.юг, m_шаг, m_y)};
    }

    Рамка m_область;
    double m_шаг = 1;
    qint64 m_x = 1, m_y = 1;
    std::vector<std::vector<size_t>> m_ячейки{1};
};

class Расстановка {
public:
    Расстановка(const МассивТочек& точки, double допуск, const РазмерыПодписейТочек& размеры,
                const std::vector<ПодписьКонтура>& контуры)
        : m_точки(точки), m_размеры(размеры), m_контуры(контуры), m_места(ИменаМестТочек(точки, допуск)),
          m_сетка(), m_знаки() {
        if (размеры.рамка)
            m_рамка = Рамка{размеры.рамка->запад, размеры.рамка->восток, размеры.рамка->юг, размеры.рамка->север};
        const size_t n = точки.size();
        m_итог.подписи = ПодписиМестТочек(точки, m_места);
        m_итог.углы.resize(n);
        m_итог.размеры.resize(n);
        m_группа = m_места.места;
        m_члены.resize(n);
        m_сПодписью.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_сПодписью[i] = сПодписью(i);
        m_рамки.resize(n + контуры.size());
        m_размерПодписи.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_члены[m_группа[i]].push_back(i);
        double высота = 0, знак = 0;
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
            }
        }
        m_наибольшийЗнак = знак;
        // Cells about a label's height: a label's box meets only the few things around it.
        m_сетка = Сетка(область, высота);
        m_знаки = Сетка(область, std::max(высота / 2, 2 * знак));
        for (size_t i = 0; i < n; ++i)
            if (конечна(m_точки[i]))
                m_знаки.добавить(знакТочки(i), i);
    }

    РасстановкаПодписейТочек run() {
        for (size_t j = 0; j < m_контуры.size(); ++j)
            поставитьКонтур(j);
        for (size_t i = 0; i < m_точки.size(); ++i)
            if (подписывается(i))
                поставить(i);
        for (size_t i = 0; i < m_точки.size(); ++i) {
            if (!m_рамки[i])
                continue;
            m_итог.углы[i] = QPointF(m_рамки[i]->запад, m_рамки[i]->север);
            m_итог.размеры[i] = QSizeF(m_рамки[i]->восток - m_рамки[i]->запад, m_рамки[i]->север - m_рамки[i]->юг);
            if (соединяетМеста(i))
                m_итог.соединенные << *m_итог.подписи[i];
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
        return m_итог;
    }

private:
    // An anchor of a label to place: the first point of its group with finite coordinates and a
    // name that is not all blanks.
    bool подписывается(size_t i) const { return m_группа[i] == i && m_сПодписью[i]; }
    bool сПодписью(size_t i) const {
        return конечна(m_точки[i]) && m_итог.подписи[i] && !m_итог.подписи[i]->trimmed().isEmpty();
    }
    // A label with the names of points that lie apart.
    bool соединяетМеста(size_t a) const {
        if (!m_итог.подписи[a] || m_места.имена[a].size() < 2)
            return false;
        for (size_t p : m_члены[a])
            if (!m_точки[p].Обозначение.trimmed().isEmpty() &&
                (m_точки[p].X != m_точки[a].X || m_точки[p].Y != m_точки[a].Y))
                return true;
        return false;
    }
    qsizetype имен(size_t a) const { return std::max<qsizetype>(1, m_места.имена[a].size()); }
    double символ(size_t i) const { return i < m_размеры.знаки.size() ? std::max(0.0, m_размеры.знаки[i]) : 0; }
    // The label's size with its text as it stands now.
    QSizeF измерить(size_t i) const {
        const QSizeF s = m_размеры.подпись ? m_размеры.подпись(i, *m_итог.подписи[i]) : QSizeF();
        return {std::isfinite(s.width()) ? std::max(0.0, s.width()) : 0,
                std::isfinite(s.height()) ? std::max(0.0, s.height()) : 0};
    }
    Рамка знакТочки(size_t i) const {
        const double s = символ(i) + m_размеры.зазор / 2;
        return {m_точки[i].Y - s, m_точки[i].Y + s, m_точки[i].X - s, m_точки[i].X + s};
    }

    // The label's box at one of the places around its point, in the order they are tried.
    Рамка место(size_t i, int k, QSizeF s) const {
        const double x = m_точки[i].Y, y = m_точки[i].X, w = s.width(), h = s.height();
        const double g = m_размеры.пробел;
        const double вертикаль = std::max(символ(i), g / 2) + m_размеры.зазор;
        const double сбоку = std::max(g, символ(i) + g / 2);
        double запад = 0, север = 0;
        switch (k) {
        case 0: запад = x + g, север = y; break;                      // right below
        case 1: запад = x + g, север = y + h; break;                  // right above
        case 2: запад = x - g - w, север = y; break;                  // left below
        case 3: запад = x - g - w, север = y + h; break;              // left above
        case 4: запад = x - w / 2, север = y - вертикаль; break;      // below
        case 5: запад = x - w / 2, север = y + вертикаль + h; break;  // above
        case 6: запад = x + сбоку, север = y + h / 2; break;          // right
        default: запад = x - сбоку - w, север = y + h / 2; break;     // left
        }
        return {запад, запад + w, север - h, север};
    }

    // What a label of group `a` in that box meets: each other label and each symbol of a point
    // of another group, told by its group and the point (a label by its first point), until `f`
    // says stop (true).
    template <class F>
    void помехи(const Рамка& р, size_t a, bool знаки, F&& f) const {
        const Рамка с = р.шире(m_размеры.зазор / 2);
        const bool стоп = m_сетка.обойти(с, [&](size_t b) {
            return b != a && m_рамки[b] && m_рамки[b]->шире(m_размеры.зазор / 2).пересекает(с) && f(b, b);
        });
        if (знаки && !стоп)
            m_знаки.обойти(р.шире(m_наибольшийЗнак + m_размеры.зазор), [&](size_t p) {
                return m_группа[p] != a && знакТочки(p).пересекает(р) && f(m_группа[p], p);
            });
    }
    // Inside the frame, or no frame.
    bool вРамке(const Рамка& р) const {
        return !m_рамка || (р.запад >= m_рамка->запад && р.восток <= m_рамка->восток && р.юг >= m_рамка->юг &&
                            р.север <= m_рамка->север);
    }
    bool свободно(const Рамка& р, size_t a, bool знаки, bool рамка) const {
        if (рамка && !вРамке(р))
            return false;
        bool занято = false;
        помехи(р, a, знаки, [&](size_t, size_t) { return занято = true; });
        return !занято;
    }

    void поставить(size_t a) {
        for (;;) {
            const QSizeF s = m_размерПодписи[a];
            for (int k = 0; k < kМест; ++k)
                if (свободно(место(a, k, s), a, true, true))
                    return занять(a, место(a, k, s));
            const std::optional<size_t> b = ближайшая(a, s.height());
            if (!b) {
                // No named point near: the first place free of other labels inside the frame
                // (over another point's symbol), else one free of symbols too that the frame
                // cuts, else one over a symbol that the frame cuts, else the first.
                const auto первоеСвободное = [&](bool знаки, bool рамка) -> std::optional<Рамка> {
                    for (int k = 0; k < kМест; ++k)
                        if (свободно(место(a, k, s), a, знаки, рамка))
                            return место(a, k, s);
                    return std::nullopt;
                };
                if (const std::optional<Рамка> р = первоеСвободное(false, true)) {
                    m_поверхЗнаков.push_back(a);
                    return занять(a, *р);
                }
                if (m_рамка) {
                    if (const std::optional<Рамка> р = первоеСвободное(true, false))
                        return занять(a, *р);
                    if (const std::optional<Рамка> р = первоеСвободное(false, false)) {
                        m_поверхЗнаков.push_back(a);
                        return занять(a, *р);
                    }
                }
                m_поверх.push_back(a);
                return занять(a, место(a, 0, s));
            }
            // The earlier of the two keeps the label; a label placed before is placed again, a
            // later group had no label yet.
            const size_t первая = std::min(a, *b), вторая = std::max(a, *b);
            соединить(первая, вторая);
            if (первая != a) {
                m_сетка.убрать(*m_рамки[первая], первая);
                m_рамки[первая].reset();
                m_поверх.erase(std::remove(m_поверх.begin(), m_поверх.end(), первая), m_поверх.end());
                m_поверхЗнаков.erase(std::remove(m_поверхЗнаков.begin(), m_поверхЗнаков.end(), первая),
                                     m_поверхЗнаков.end());
                a = первая;
            }
        }
    }

    // A contour's caption at one of its places, in the order they are tried.
    Рамка местоКонтура(size_t j, int k) const {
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
    // What of the points' symbols and the other captions the box meets (РасстановкаПодписейТочек::
    // ПодКонтуром), 0 for neither.
    int подКонтуром(const Рамка& р) const {
        const size_t n = m_точки.size();
        const Рамка с = р.шире(m_размеры.зазор / 2);
        int что = 0;
        if (m_сетка.обойти(с, [&](size_t b) { return b >= n && m_рамки[b] && m_рамки[b]->шире(m_размеры.зазор / 2).пересекает(с); }))
            что |= РасстановкаПодписейТочек::ДругиеКонтуры;
        if (m_знаки.обойти(р.шире(m_наибольшийЗнак + m_размеры.зазор),
                           [&](size_t p) { return конечна(m_точки[p]) && знакТочки(p).пересекает(р); }))
            что |= РасстановкаПодписейТочек::ЗнакиТочек;
        return что;
    }
    // The first of a caption's places inside the frame free of symbols and other captions, else
    // the first free of them that the frame cuts, else its usual place, told with what it covers.
    void поставитьКонтур(size_t j) {
        constexpr int kМестКонтура = 9;
        const size_t номер = m_точки.size() + j;
        for (int k = 0; k < kМестКонтура; ++k)
            if (вРамке(местоКонтура(j, k)) && подКонтуром(местоКонтура(j, k)) == 0)
                return занять(номер, местоКонтура(j, k));
        if (m_рамка)
            for (int k = 0; k < kМестКонтура; ++k)
                if (подКонтуром(местоКонтура(j, k)) == 0)
                    return занять(номер, местоКонтура(j, k));
        m_итог.контурыПоверх.push_back(j);
        m_итог.подКонтурами.push_back(подКонтуром(местоКонтура(j, 0)));
        занять(номер, местоКонтура(j, 0));
    }

    void занять(size_t a, const Рамка& р) {
        m_рамки[a] = р;
        m_сетка.добавить(р, a);
    }

    // The group with a label to carry names whose point is nearest to a point of group `a`, if
    // nearer than a's label is tall (near points join, a crowd farther apart does not), and
    // whose names together with a's make no more than the most a label joins.
    std::optional<size_t> ближайшая(size_t a, double близко) const {
        std::optional<size_t> лучшая;
        double ближе = близко;
        for (size_t p : m_члены[a]) {
            if (!конечна(m_точки[p]))
                continue;
            const ТочкаЧертежа& т = m_точки[p];
            const Рамка около{т.Y - близко, т.Y + близко, т.X - близко, т.X + близко};
            m_знаки.обойти(около, [&](size_t q) {
                const size_t b = m_группа[q];
                if (b == a || m_группа[b] != b || !m_сПодписью[b] || имен(a) + имен(b) > kНаибольшеИмен)
                    return false;
                // A point certainly farther than the nearest so far is passed over before its
                // distance is taken: farther along one axis, or by its squares beyond any rounding.
                const double dx = m_точки[q].X - т.X, dy = m_точки[q].Y - т.Y;
                if (std::max(std::abs(dx), std::abs(dy)) > ближе || dx * dx + dy * dy > ближе * ближе * (1 + 1e-9))
                    return false;
                const double d = std::hypot(dx, dy);
                if (d < ближе || (d == ближе && (!лучшая || b < *лучшая))) {
                    ближе = d;
                    лучшая = b;
                }
                return false;
            });
        }
        return лучшая;
    }

    // Group `вторая` joins `первая`: its points, its names after the first's, one label.
    void соединить(size_t первая, size_t вторая) {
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

    const МассивТочек& m_точки;
    const РазмерыПодписейТочек& m_размеры;
    const std::vector<ПодписьКонтура>& m_контуры;
    МестаИменТочек m_места;
    РасстановкаПодписейТочек m_итог;
    std::vector<size_t> m_поверх;                // labels left over another label
    std::vector<size_t> m_поверхЗнаков;          // labels left over another point's symbol
    std::vector<bool> m_сПодписью;               // a first point of a place with a name to print
    std::vector<size_t> m_группа;               // the first point of each point's label group
    std::vector<std::vector<size_t>> m_члены;   // the points of each group, at its first point
    std::vector<std::optional<Рамка>> m_рамки;  // the placed labels, at their groups' first points
    std::vector<QSizeF> m_размерПодписи;         // each label's size, at its group's first point
    Сетка m_сетка;                              // the placed labels
    Сетка m_знаки;                              // the points' symbols
    double m_наибольшийЗнак = 0;
    std::optional<Рамка> m_рамка;               // the printed frame, when there is one
};

}  // namespace

РасстановкаПодписейТочек РасставитьПодписиТочек(const МассивТочек& точки, double допуск,
                                                  const РазмерыПодписейТочек& размеры,
                                                  const std::vector<ПодписьКонтура>& контуры) {
    return Расстановка(точки, допуск, размеры, контуры).run();
}
