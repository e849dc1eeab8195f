/*
 * Finds rows of a point table by their coordinate or designation texts, and expands ranges of
 * boundary points into explicit lists. The three searches go down the grid from row 1, pass over
 * rows without data and stop at the first match. ПереписатьСмежные splits its list and hands each
 * range to развернуть, which tries the contours first and then the whole table, with пройти
 * collecting the points. One Обозначения reader serves all ranges of a list, so the column it has
 * switched to carries over from one range to the next.
 */
#include <QStringList>

#include "geometry/PointLookups.h"
#include "geometry/BlankCell.h"

#include "app/TextHelpers.h"
#include "plan/TextGrid.h"

namespace {


// Columns 1 .. min(90, last) are all "" or "-".
bool безДанных(const TextGrid& grid, int row) {
    // Column 0 does not count as data, and a grid with no other column makes every row blank.
    const int last = std::min(90, grid.cols() - 1);
    for (int c = 1; c <= last; ++c) {
        if (!ПустаяЯчейка(grid.textView(row, c)))
            return false;
    }
    return true;
}

QString обозначениеСтроки(const TextGrid& grid, int row, bool plain) {
    if (plain)
        return grid.text(row, 1);
    const QString refined = grid.text(row, 2);
    return ПустаяЯчейка(refined) ? grid.text(row, 1) : refined;
}

// Reads designations for the range walk; in the refined plots' table switches to column 2 for
// good at the first row that has one there.
class Обозначения {
public:
    Обозначения(const TextGrid& grid, bool refinedSection) : m_grid(grid), m_refined(refinedSection) {}

    QString operator()(int row) {
        // The switch depends on the rows read so far: once made, rows that are read again, earlier
        // ones included, come from column 2 even where that cell is empty.
        if (m_refined && m_col == 1 && !ПустаяЯчейка(ОбрезатьПробелы(m_grid.text(row, 2))))
            m_col = 2;
        return ОбрезатьПробелы(m_grid.text(row, m_col));
    }

private:
    const TextGrid& m_grid;
    bool m_refined;
    int m_col = 1;
};

// The points gathered since the latest start row; start stays -1 until the range's first
// designation is met.
struct Обход {
    QStringList points;
    int start = -1;
};

// Pass over rows first..last: true when the range resolved (end found after the start).
bool пройти(Обход& walk, Обозначения& designation, int first, int last, const QString& from, const QString& to,
            bool endOnStartRow) {
    for (int r = first; r <= last; ++r) {
        const QString d = designation(r);
        const QString point = d + u'*' + QString::number(r);
        // Meeting the start designation again drops what was gathered, so the list runs from its
        // last occurrence before the end.
        if (d == from) {
            walk.start = r;
            walk.points = QStringList{point};
        } else if (walk.start >= 0) {
            walk.points << point;
        }
        // Without endOnStartRow the start row cannot also be the end, so a range with equal ends
        // has to go on round the contour.
        if (walk.start >= 0 && (endOnStartRow || r != walk.start) && d == to)
            return true;
    }
    return false;
}

std::optional<QString> развернуть(const TextGrid& grid, const КонтурыТаблицы& contours, const QString& contour,
                                  Обозначения& designation, const QString& from, const QString& to) {
    for (const КонтурТаблицы& c : contours) {
        if (!contour.isEmpty() && c.Обозначение != contour)
            continue;
        // The contour's last row is left out, so that a wrapped range does not list the closing
        // point as well as the first.
        const int last = c.ПоследняяСтрока - 1;
        Обход walk;
        if (пройти(walk, designation, c.ПерваяСтрока, last, from, to, false))
            return walk.points.join(u',');
        // The start is not in this contour, so there is nothing to wrap; the next contour begins
        // with a fresh walk.
        if (walk.start < 0)
            continue;
        // The end was not found after the start, so the walk goes on from the contour's first row.
        // With points 1, 2, 3, 4 in rows 1 to 4 and the closing row 5, the range 3-1 gives
        // "3*3,4*4,1*1".
        for (int r = c.ПерваяСтрока; r <= last; ++r) {
            const QString d = designation(r);
            walk.points << d + u'*' + QString::number(r);
            if (d == to)
                return walk.points.join(u',');
        }
    }
    Обход walk;
    // The last attempt ignores contours and their designations and does not wrap. Here a range
    // with equal ends resolves to the single start row.
    if (пройти(walk, designation, 1, grid.rows() - 1, from, to, true))
        return walk.points.join(u',');
    return std::nullopt;
}

}  // namespace

QString найтиСовпадение(const TextGrid* grid, const QString& x, const QString& y, bool plain) {
    if (!grid || (ПустаяЯчейка(x) && ПустаяЯчейка(y)))
        return НеНайдено;
    const int cx = plain ? 2 : 5;
    const int cy = plain ? 3 : 6;
    for (int r = 1; r < grid->rows(); ++r) {
        if (безДанных(*grid, r))
            continue;
        // Texts must agree character for character: "10.5" does not match "10.50".
        if (grid->text(r, cx) == x && grid->text(r, cy) == y)
            return обозначениеСтроки(*grid, r, plain);
    }
    return НеНайдено;
}

QString найтиСовпадение04(const TextGrid* grid04, const TextGrid* refined, int row) {
    if (!grid04 || !refined)
        return НеНайдено;
    for (int r = 1; r < grid04->rows(); ++r) {
        // Without this skip an empty row could match a refined row whose four coordinate cells are
        // empty too.
        if (безДанных(*grid04, r))
            continue;
        bool match = true;
        // Shifts by one column, since the refined layout has its extra designation in column 2:
        // columns 2 to 5 here face 3 to 6 there.
        for (int k = 0; k < 4 && match; ++k)
            match = grid04->text(r, 2 + k) == refined->text(row, 3 + k);
        if (match)
            return grid04->text(r, 1);
    }
    return НеНайдено;
}

int найтиСовпадениеНаоборот(const TextGrid* grid, QString& designation, bool plain) {
    // Trimmed before the grid is checked, so the caller's text changes even when there is no grid.
    designation = ОбрезатьПробелы(designation);
    if (!grid)
        return 0;
    for (int r = 1; r < grid->rows(); ++r) {
        // Keeps an empty designation from matching the first empty row.
        if (безДанных(*grid, r))
            continue;
        const QString own = plain ? ОбрезатьПробелы(grid->text(r, 1))
                                  : ОбрезатьПробелы(ПустаяЯчейка(grid->textView(r, 2)) ? grid->text(r, 1) : grid->text(r, 2));
        if (own == designation)
            return r;
    }
    // The search starts at row 1, so 0 cannot be mistaken for a row that was found.
    return 0;
}

void ПереписатьСмежные(QString& list, const TextGrid& grid, const КонтурыТаблицы& contours, const QString& contour,
                       const QString& section) {
    QStringList items = list.split(u',');
    Обозначения designation(grid, section == РазделУточняемых);
    for (QString& item : items) {
        if (item.isEmpty() || item == u"-" || !item.contains(u'-'))
            continue;
        if (ОбрезатьПробелы(item).count(u'-') == ОбрезатьПробелы(item).size())
            continue;  // dashes alone name no point
        if (item.startsWith(u'-'))
            item.remove(0, 1);
        if (item.endsWith(u'-'))
            item.chop(1);
        // Only the first and last pieces count: "3-4-7" is read as 3 to 7. If stripping a dash
        // left a single piece, it serves as both ends.
        const QStringList pieces = item.split(u'-');
        const QString from = ОбрезатьПробелы(pieces.first());
        const QString to = ОбрезатьПробелы(pieces.last());
        // An expansion holds commas of its own, so one item becomes several points once the list
        // is joined.
        if (const auto expansion = развернуть(grid, contours, contour, designation, from, to))
            item = *expansion;
    }
    list = items.join(u',');
}
