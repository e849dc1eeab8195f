/*
 * Finds designations that a point table gives to more than one place. The coordinate pairs first
 * decide which column holds the designation for each pair; each column is then walked on its own,
 * keeping the first place seen per designation as the baseline against which later rows are
 * compared. The overload taking only pairs builds both inputs itself, so callers that already hold
 * the read points can avoid a second reading.
 */
#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>

#include "geometry/DesignationPlaces.h"

#include "app/TextHelpers.h"
#include "geometry/BlankCell.h"
#include "plan/TextGrid.h"

std::vector<ГрафаОбозначения> ГрафыОбозначений(const ПарыКоординат& пары) {
    std::vector<ГрафаОбозначения> columns;
    if (пары.empty())
        return columns;
    int firstCoordinate = пары.front().first;
    for (const auto& [x, y] : пары)
        firstCoordinate = std::min({firstCoordinate, x, y});
    // A designation column for each pair, else column 1 names every pair's place.
    const bool each = firstCoordinate - 1 >= static_cast<int>(пары.size());
    for (size_t p = 0; p < пары.size(); ++p)
        columns.push_back({each ? 1 + static_cast<int>(p) : 1, p});
    return columns;
}

std::vector<ДваМестаОбозначения> ОбозначенияВДвухМестах(const TextGrid& grid, const ТочкиТаблицы& точки,
                                                        const std::vector<ГрафаОбозначения>& графы) {
    std::vector<ДваМестаОбозначения> found;
    for (const ГрафаОбозначения& column : графы) {
        // The first row giving each designation a place, and that place.
        QHash<QString, std::pair<int, ПоложениеТочки>> first;
        // Row 0 is skipped, and both row counts bound the walk because the points and the grid
        // come in as separate arguments.
        for (int r = 1; r < точки.строк() && r < grid.rows(); ++r) {
            if (точки.вид(r) != ВидСтрокиТочек::Точка)
                continue;
            const std::optional<ПоложениеТочки> place = точки.положение(r, column.пара);
            if (!place)
                continue;
            const QString name = ОбрезатьПробелы(grid.text(r, column.графа));
            if (ПустаяЯчейка(name))
                continue;
            const auto at = first.constFind(name);
            // The baseline is never replaced: with place A in row 2, B in row 5, C in row 7 and B
            // again in row 9, the results pair row 2 with 5 and row 2 with 7.
            if (at == first.cend()) {
                first.insert(name, {r, *place});
                continue;
            }
            if (at->second == *place)
                continue;
            // Each other place once: a ring's closing row there is the same place again.
            const auto again = [&](const ДваМестаОбозначения& f) {
                return f.графа == column.графа && f.обозначение == name && f.другоеМесто == *place;
            };
            if (std::any_of(found.begin(), found.end(), again))
                continue;
            found.push_back({name, at->first, at->second, r, *place, column.графа});
        }
    }
    // The results were gathered column by column, so they are put back into row order here, with
    // the column deciding within a row.
    std::sort(found.begin(), found.end(), [](const ДваМестаОбозначения& a, const ДваМестаОбозначения& b) {
        return a.другая != b.другая ? a.другая < b.другая : a.графа < b.графа;
    });
    return found;
}

std::vector<ДваМестаОбозначения> ОбозначенияВДвухМестах(const TextGrid& grid, const ПарыКоординат& пары) {
    return ОбозначенияВДвухМестах(grid, ТочкиТаблицы(grid, пары), ГрафыОбозначений(пары));
}

QString ОписаниеДвухМест(const ДваМестаОбозначения& места) {
    const auto place = [](int row, const ПоложениеТочки& p) {
        return QStringLiteral("строка %1 (X %2, Y %3)")
            .arg(row)
            .arg(QString::number(p.X, 'f', 2), QString::number(p.Y, 'f', 2));
    };
    // The multi-argument arg fills all markers in one pass, so a designation that itself contains
    // "%2" is not expanded.
    return QStringLiteral("точка %1 указана в двух разных местах: %2 и %3")
        .arg(места.обозначение, place(места.строка, места.место), place(места.другая, места.другоеМесто));
}
