#include <QHash>
#include <QList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/PointLabelPlacement.h"

#include "drawing/DrawingRoutine.h"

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
// A box that covers more cells than this is looked at by every query.
constexpr qint64 kБольшая = 4096;

bool конечна(const ТочкаЧертежа& т) { return std::isfinite(т.X) && std::isfinite(т.Y); }

// The cells of a grid as wide as the widest label: a label meets only what lies in the cells its
// box covers.
class Сетка {
public:
    explicit Сетка(double шаг) : m_шаг(шаг > 0 && std::isfinite(шаг) ? шаг : 1) {}

    void добавить(const Рамка& р, size_t что) {
        const auto [x0, x1, y0, y1] = ячейки(р);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kБольшая) {
            m_большие.append(что);
            return;
        }
        for (qint64 x = x0; x <= x1; ++x)
            for (qint64 y = y0; y <= y1; ++y)
                m_ячейки[{x, y}].append(что);
    }
    // Each entry of the cells the box covers, perhaps more than once, until `f` says stop (true);
    // true when it did.
    template <class F>
    bool обойти(const Рамка& р, F&& f) const {
        const auto [x0, x1, y0, y1] = ячейки(р);
        for (size_t что : m_большие)
            if (f(что))
                return true;
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kБольшая) {
            for (const QList<size_t>& список : m_ячейки)
                for (size_t что : список)
                    if (f(что))
                        return true;
            return false;
        }
        for (qint64 x = x0; x <= x1; ++x)
            for (qint64 y = y0; y <= y1; ++y) {
                const auto найдено = m_ячейки.constFind({x, y});
                if (найдено != m_ячейки.constEnd())
                    for (size_t что : *найдено)
                        if (f(что))
                            return true;
            }
        return false;
    }

private:
    struct Диапазон {
        qint64 x0, x1, y0, y1;
    };
    qint64 ячейка(double v) const {
        const double c = std::floor(v / m_шаг);
        return static_cast<qint64>(std::clamp(c, -1e15, 1e15));
    }
    Диапазон ячейки(const Рамка& р) const {
        return {ячейка(р.запад), ячейка(р.восток), ячейка(р.юг), ячейка(р.север)};
    }

    double m_шаг;
    QHash<std::pair<qint64, qint64>, QList<size_t>> m_ячейки;
    QList<size_t> m_большие;
};

class Расстановка {
public:
    Расстановка(const МассивТочек& точки, double допуск, const РазмерыПодписейТочек& размеры)
        : m_точки(точки), m_размеры(размеры), m_места(ИменаМестТочек(точки, допуск)),
          m_сетка(1), m_знаки(1) {
        const size_t n = точки.size();
        m_итог.подписи = ПодписиМестТочек(точки, допуск);
        m_итог.углы.resize(n);
        m_итог.размеры.resize(n);
        m_группа = m_места.места;
        m_члены.resize(n);
        m_сПодписью.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_сПодписью[i] = сПодписью(i);
        m_рамки.resize(n);
        for (size_t i = 0; i < n; ++i)
            m_члены[m_группа[i]].push_back(i);
        double шаг = 0, высота = 0, знак = 0;
        for (size_t i = 0; i < n; ++i) {
            знак = std::max(знак, символ(i));
            if (подписывается(i)) {
                const QSizeF s = размер(i);
                шаг = std::max({шаг, s.width(), s.height()});
                высота = std::max(высота, s.height());
            }
        }
        m_наибольшийЗнак = знак;
        m_сетка = Сетка(шаг + m_размеры.пробел);
        // Symbols by finer cells: a label's box meets only a few of the points around it.
        m_знаки = Сетка(std::max(высота / 2, 2 * знак));
        for (size_t i = 0; i < n; ++i)
            if (конечна(m_точки[i]))
                m_знаки.добавить(знакТочки(i), i);
    }

    РасстановкаПодписейТочек run() {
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
        std::sort(m_поверх.begin(), m_поверх.end());
        for (size_t i : m_поверх)
            if (m_итог.подписи[i] && m_рамки[i])
                m_итог.поверх << *m_итог.подписи[i];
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
    QSizeF размер(size_t i) const {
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
    bool свободно(const Рамка& р, size_t a, bool знаки) const {
        bool занято = false;
        помехи(р, a, знаки, [&](size_t, size_t) { return занято = true; });
        return !занято;
    }

    void поставить(size_t a) {
        for (;;) {
            const QSizeF s = размер(a);
            for (int k = 0; k < kМест; ++k)
                if (свободно(место(a, k, s), a, true))
                    return занять(a, место(a, k, s));
            const std::optional<size_t> b = ближайшаяПомеха(a, s);
            if (!b) {
                // Only the group's own points, points without a name or labels of points farther
                // away stand in its way: the first place free of other labels, or the first.
                for (int k = 0; k < kМест; ++k)
                    if (свободно(место(a, k, s), a, false))
                        return занять(a, место(a, k, s));
                m_поверх.push_back(a);
                return занять(a, место(a, 0, s));
            }
            // The earlier of the two keeps the label; a label placed before is placed again, a
            // later group had no label yet.
            const size_t первая = std::min(a, *b), вторая = std::max(a, *b);
            соединить(первая, вторая);
            if (первая != a) {
                m_рамки[первая].reset();
                m_поверх.erase(std::remove(m_поверх.begin(), m_поверх.end(), первая), m_поверх.end());
                a = первая;
            }
        }
    }

    void занять(size_t a, const Рамка& р) {
        m_рамки[a] = р;
        m_сетка.добавить(р, a);
    }

    // The group, with a label to carry names, whose label or symbol stands in the way of group
    // `a` at any of its places and whose point in the way is nearest to a's first point, if
    // nearer than a's label is tall: near points join, a crowd far apart does not.
    std::optional<size_t> ближайшаяПомеха(size_t a, QSizeF s) const {
        std::optional<size_t> лучшая;
        double ближе = s.height();
        const ТочкаЧертежа& т = m_точки[a];
        for (int k = 0; k < kМест; ++k)
            помехи(место(a, k, s), a, true, [&](size_t b, size_t p) {
                if (b == a || m_группа[b] != b || !m_сПодписью[b] || имен(a) + имен(b) > kНаибольшеИмен)
                    return false;
                const double d = std::hypot(m_точки[p].X - т.X, m_точки[p].Y - т.Y);
                if (d < ближе || (d == ближе && (!лучшая || b < *лучшая))) {
                    ближе = d;
                    лучшая = b;
                }
                return false;
            });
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
        m_итог.подписи[вторая].reset();
        m_рамки[вторая].reset();
        for (size_t p : m_члены[вторая]) {
            m_группа[p] = первая;
            m_члены[первая].push_back(p);
        }
        m_члены[вторая].clear();
    }

    const МассивТочек& m_точки;
    const РазмерыПодписейТочек& m_размеры;
    МестаИменТочек m_места;
    РасстановкаПодписейТочек m_итог;
    std::vector<size_t> m_поверх;                // labels left over another label
    std::vector<bool> m_сПодписью;               // a first point of a place with a name to print
    std::vector<size_t> m_группа;               // the first point of each point's label group
    std::vector<std::vector<size_t>> m_члены;   // the points of each group, at its first point
    std::vector<std::optional<Рамка>> m_рамки;  // the placed labels, at their groups' first points
    Сетка m_сетка;                              // the placed labels
    Сетка m_знаки;                              // the points' symbols
    double m_наибольшийЗнак = 0;
};

}  // namespace

РасстановкаПодписейТочек РасставитьПодписиТочек(const МассивТочек& точки, double допуск,
                                                  const РазмерыПодписейТочек& размеры) {
    return Расстановка(точки, допуск, размеры).run();
}
