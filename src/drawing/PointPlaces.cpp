#include <QHash>
#include <QList>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "drawing/PointPlaces.h"

namespace {

// The place of each point, by the points' order: the index of the first point of its place. A
// point within `допуск` metres of a place's first point is of that place (the nearest such
// place); with a tolerance of 0 only equal coordinates share a place. A point without finite
// coordinates is a place of its own text.
// A cell of the grid of МестаТочек: the bits of its two numbers (equal numbers, equal bits: no
// sum below gives -0), so that two cells are one exactly when their numbers are written alike.
struct Ячейка {
    std::uint64_t x = 0, y = 0;
    bool operator==(const Ячейка&) const = default;
};
struct ХешЯчейки {
    size_t operator()(const Ячейка& я) const noexcept {
        return std::hash<std::uint64_t>()(я.x * 0x9E3779B97F4A7C15ULL ^ я.y);
    }
};

std::vector<size_t> МестаТочек(const МассивТочек& точки, double допуск) {
    std::vector<size_t> места(точки.size());
    const bool сДопуском = допуск > 0 && std::isfinite(допуск);
    // The first points of the places, by the cell of the grid (as wide as the tolerance) they
    // lie in; a point looks for its place in its cell and the eight around it. Without a
    // tolerance a cell is a point's very coordinates (-0 apart from 0, as their texts are).
    std::unordered_map<Ячейка, std::vector<size_t>, ХешЯчейки> ячейки;
    ячейки.reserve(точки.size());
    const auto ячейка = [&](double x, double y, int dx, int dy) {
        if (!сДопуском)
            return Ячейка{std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)};
        return Ячейка{std::bit_cast<std::uint64_t>(std::floor(x / допуск) + dx),
                      std::bit_cast<std::uint64_t>(std::floor(y / допуск) + dy)};
    };
    // A point without finite coordinates: a place of its own text.
    QHash<QString, size_t> безКоординат;
    for (size_t i = 0; i < точки.size(); ++i) {
        const ТочкаЧертежа& т = точки[i];
        if (!std::isfinite(т.X) || !std::isfinite(т.Y)) {
            const QString своя = QString::number(т.X) + u'\n' + QString::number(т.Y);
            места[i] = *безКоординат.insert(своя, безКоординат.value(своя, i));
            continue;
        }
        std::optional<size_t> место;
        double ближе = 0;
        const int шаг = сДопуском ? 1 : 0;
        for (int dx = -шаг; dx <= шаг; ++dx)
            for (int dy = -шаг; dy <= шаг; ++dy) {
                const auto найдено = ячейки.find(ячейка(т.X, т.Y, dx, dy));
                if (найдено == ячейки.end())
                    continue;
                for (size_t первая : найдено->second) {
                    const double d = std::hypot(точки[первая].X - т.X, точки[первая].Y - т.Y);
                    if (d <= (сДопуском ? допуск : 0) && (!место || d < ближе || (d == ближе && первая < *место))) {
                        место = первая;
                        ближе = d;
                    }
                }
            }
        if (!место) {
            ячейки[ячейка(т.X, т.Y, 0, 0)].push_back(i);
            место = i;
        }
        места[i] = *место;
    }
    return места;
}

// The most names one label of a place holds, as many as a label joins.
constexpr qsizetype kИменВПодписи = 10;

// A place of more names than one label holds (points a survey put by the dozen within a fraction
// of a millimetre of paper) becomes places of ten names each, in the names' order, each at the
// first point of its names: a label of dozens of names would run out of any frame.
void разделитьБольшиеМеста(const МассивТочек& точки, МестаИменТочек& итог) {
    QHash<size_t, QList<size_t>> члены;
    for (size_t i = 0; i < точки.size(); ++i)
        if (итог.имена[итог.места[i]].size() > kИменВПодписи)
            члены[итог.места[i]].append(i);
    for (auto it = члены.cbegin(); it != члены.cend(); ++it) {
        const size_t место = it.key();
        const QStringList все = итог.имена[место];
        const size_t частей = static_cast<size_t>((все.size() + kИменВПодписи - 1) / kИменВПодписи);
        std::vector<std::optional<size_t>> первые(частей);
        первые[0] = место;
        QHash<QString, size_t> часть;
        for (qsizetype k = 0; k < все.size(); ++k)
            часть.insert(все[k], static_cast<size_t>(k / kИменВПодписи));
        for (size_t p : it.value()) {
            const QString имя = точки[p].Обозначение.trimmed();
            const size_t ч = имя.isEmpty() ? 0 : часть.value(имя, 0);
            if (!первые[ч])
                первые[ч] = p;
            итог.места[p] = *первые[ч];
        }
        for (size_t ч = 0; ч < частей; ++ч)
            if (первые[ч])
                итог.имена[*первые[ч]] = все.mid(static_cast<qsizetype>(ч) * kИменВПодписи, kИменВПодписи);
    }
}

}  // namespace

double ДопускМестаТочек(double знаменательМасштаба) {
    return знаменательМасштаба > 0 && std::isfinite(знаменательМасштаба) ? знаменательМасштаба * 0.0005 : 0;
}

МестаИменТочек ИменаМестТочек(const МассивТочек& точки, double допуск) {
    МестаИменТочек итог{МестаТочек(точки, допуск), std::vector<QStringList>(точки.size())};
    for (size_t i = 0; i < точки.size(); ++i) {
        const QString имя = точки[i].Обозначение.trimmed();
        QStringList& здесь = итог.имена[итог.места[i]];
        if (!имя.isEmpty() && !здесь.contains(имя))
            здесь.append(имя);
    }
    for (size_t i = 0; i < точки.size(); ++i) {
        const QString своё = точки[i].Обозначение.trimmed();
        // The own name first: most places hold it there already, alone.
        if (итог.места[i] == i && !своё.isEmpty() && итог.имена[i].value(0) != своё) {
            итог.имена[i].removeAll(своё);
            итог.имена[i].prepend(своё);
        }
    }
    разделитьБольшиеМеста(точки, итог);
    return итог;
}

QString ПодписьИмен(const QStringList& имена) {
    if (имена.size() < 2)
        return имена.value(0);
    return имена.first() + QStringLiteral(" (") + имена.mid(1).join(QStringLiteral(", ")) + u')';
}

std::vector<std::optional<QString>> ПодписиМестТочек(const МассивТочек& точки, double допуск) {
    return ПодписиМестТочек(точки, ИменаМестТочек(точки, допуск));
}

std::vector<std::optional<QString>> ПодписиМестТочек(const МассивТочек& точки, const МестаИменТочек& места) {
    std::vector<std::optional<QString>> подписи(точки.size());
    for (size_t i = 0; i < точки.size(); ++i) {
        if (места.места[i] != i)
            continue;
        const QStringList& порядок = места.имена[i];
        const QString своё = точки[i].Обозначение.trimmed();
        if (порядок.size() > 1)
            подписи[i] = ПодписьИмен(порядок);
        else
            // The place's one name, though a later point there holds it: the first point carries it.
            подписи[i] = своё.isEmpty() && !порядок.isEmpty() ? порядок.first() : точки[i].Обозначение;
    }
    return подписи;
}

