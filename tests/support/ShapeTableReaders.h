#pragma once

// What every reader of a point table gives over the tables typed from known shapes (ShapeTables.h)
// beside the shape's own figures. The readers: the check every calculation and the export make
// before they read (the rows the one reading of the table cannot read, the chains of pieces that
// form no ring, the contours of no area, the topology of the rings, an unclosed contour before an
// empty row, one number at two places), the contours the area and the accuracy of areas sum
// (КонтурыИзТаблицы, asking nothing: a question is answered No), and the rings the export writes. A
// table either is named by the check (every reader refuses it), or each reader gives the shape's
// figures: the plot's area, the area of each contour (its outer ring less its holes), and for the
// export each ring's points once each in the shape's order (either way round), closed (a ring
// written unclosed is named by the export). Anything else is a silent wrong figure. Header only.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/NumberReading.h"
#include "export/PointContours.h"
#if __has_include("geometry/DesignationPlaces.h")
#include "geometry/DesignationPlaces.h"
#include "geometry/UnclosedRings.h"
#endif
#include "geometry/TableContours.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "support/ShapeTables.h"

namespace shape_tables {

// Asks nothing: every question is answered No.
class БезВопросов final : public Prompter {
public:
    Answer message(const QString&, MessageButtons buttons, MessageIcon, const QString&, std::optional<Answer>) override {
        return buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
    }
    int choose(const QString&, const QList<NamedButton>&, int, int escapeButton, MessageIcon, const QString&) override {
        return escapeButton;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// What the readers gave over one table.
enum class Исход { Фигура, Назван, Неверно };
struct Прочтение {
    Исход исход = Исход::Фигура;
    bool проверкой = false;  // named by the check before the readers (a calculation refuses)
    QString почему;          // what a wrong figure was
};

// The check before every reader: the rows the one reading cannot read (points without coordinates,
// rows that are no point, gaps), the chains of pieces that form no ring, the contours of no area.
// Where the build has them (a build before them is run over the same tables to compare): the
// topology of the rings as the area reads them (a ring crossing itself, a contour repeating or
// overlapping another of its plot), a contour typed without its closing row whose first point comes
// back after an empty row, and one number given to two places.
inline bool названо(const TextGrid& grid, const Набор& t) {
    const Графы g = графы(t.вид);
    const ТочкиТаблицы points(grid, g.пары, g.чтение);
    if (!points.нечитаемые().isEmpty() || !points.пропуски().isEmpty() || !points.цепочкиБезКольца().empty())
        return true;
    ПараметрыКонтуров parameters;
    parameters.КольцаИзЧастей = g.чтение.открытыеКонцы;
    if (!КонтурыБезПлощади(grid, g.x, g.y, parameters).empty())
        return true;
#if __has_include("geometry/DesignationPlaces.h")
    if (!ИзъяныКонтуров(grid, g.x, g.y, parameters).empty())
        return true;
    // A contour typed without its closing row whose first point comes back after an empty row.
    if (!НезамкнутыеПередПустой(grid, g.x, g.y, parameters).empty())
        return true;
    if (!ОбозначенияВДвухМестах(grid, points, ГрафыОбозначений(g.пары)).empty())
        return true;
#endif
    return false;
}

inline bool равны(double a, double b) { return std::fabs(a - b) < 1e-6; }

// A ring written as the shape's ring: the same corners once each, in its order either way round.
inline bool тотЖеКруг(const std::vector<std::pair<double, double>>& written, const Кольцо& ring) {
    const size_t n = ring.size();
    if (written.size() != n)
        return false;
    const auto at = [&](size_t i) { return std::pair<double, double>(kX0 + ring[i].x, kY0 + ring[i].y); };
    for (size_t s = 0; s < n; ++s) {
        bool forward = true, backward = true;
        for (size_t i = 0; i < n && (forward || backward); ++i) {
            forward = forward && written[i] == at((s + i) % n);
            backward = backward && written[i] == at((s + n - i) % n);
        }
        if (forward || backward)
            return true;
    }
    return false;
}

// Every reader over the table, beside the shape.
inline Прочтение прочитать(const Фигура& f, const Набор& t, const TextGrid& grid) {
    if (названо(grid, t))
        return {Исход::Назван, true, {}};
    const Графы g = графы(t.вид);
    // The area and the accuracy of areas: the contours summed, a contour a line with its holes.
    БезВопросов no;
    ПараметрыКонтуров parameters;
    parameters.ОбозначениеПоУмолчанию = t.вид == ВидТаблицы::Части ? QStringLiteral(":1") : QStringLiteral(":ЗУ1");
    parameters.КольцаИзЧастей = g.чтение.открытыеКонцы;
    TextGrid copy = grid;
    int x = g.x, y = g.y;
    const КонтурыТаблицы read = КонтурыИзТаблицы(&copy, x, y, g.mt, parameters, no);
    double total = 0;
    std::vector<double> lines;
    for (const КонтурТаблицы& k : read) {
        total += k.Площадь;
        if (k.Площадь > 0 || lines.empty())
            lines.push_back(0);
        lines.back() += k.Площадь;
    }
    std::vector<double> truth;
    for (const КонтурФигуры& k : f.контуры)
        truth.push_back(площадьКонтура(k));
    const bool sameLines =
        lines.size() == truth.size() && std::equal(lines.begin(), lines.end(), truth.begin(), равны);
    if (!равны(total, площадьФигуры(f)) || !sameLines) {
        QStringList got;
        for (double line : lines)
            got << QString::number(line, 'f', 2);
        return {Исход::Неверно, false, QStringLiteral("area %1 (%2), the shape's %3")
                                    .arg(QString::number(total, 'f', 2), got.join(QStringLiteral(" + ")),
                                         QString::number(площадьФигуры(f), 'f', 2))};
    }
    // The export: each contour's rings, each point once, closed (or named unclosed).
    TextGrid tidied;
    const std::vector<КонтурТочек> written =
        КонтурыТаблицыТочек(grid, g.x, g.y, g.mt, parameters.ОбозначениеПоУмолчанию, tidied, g.чтение.открытыеКонцы);
    std::vector<const Кольцо*> rings;
    for (const КонтурФигуры& k : f.контуры) {
        rings.push_back(&k.внешнее);
        for (const Кольцо& hole : k.дыры)
            rings.push_back(&hole);
    }
    if (written.size() != rings.size())
        return {Исход::Неверно, false, QStringLiteral("export: %1 rings, the shape has %2").arg(written.size()).arg(rings.size())};
    bool unclosed = false;
    for (size_t i = 0; i < written.size(); ++i) {
        const КонтурТочек& k = written[i];
        std::vector<std::pair<double, double>> points;
        std::vector<int> rows = k.ряд;
        if (rows.empty())
            for (int r = k.перваяСтрока; r <= k.последняяСтрока; ++r)
                rows.push_back(r);
        for (const int r : rows) {
            const std::optional<double> px = ЧислоГрафы(tidied.textView(r, g.x));
            const std::optional<double> py = ЧислоГрафы(tidied.textView(r, g.y));
            if (!px && !py)
                continue;
            points.emplace_back(px.value_or(0), py.value_or(0));
        }
        // A point typed twice in a row in a ring of a closed table is written as typed: the same
        // figure. A ring of pieces names each point once.
        if (t.вид == ВидТаблицы::Кольца)
            points.erase(std::unique(points.begin(), points.end()), points.end());
        if (points.size() > 1 && points.front() == points.back())
            points.pop_back();
        else
            unclosed = true;
        if (!тотЖеКруг(points, *rings[i]))
            return {Исход::Неверно, false, QStringLiteral("export: ring %1 of %2 points is not the shape's").arg(i + 1).arg(points.size())};
    }
    // A ring written without its closing point is named by the export.
    return {unclosed ? Исход::Назван : Исход::Фигура, false, {}};
}

}  // namespace shape_tables
