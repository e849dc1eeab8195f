/*
 * Fills the length column of a point grid from its X and Y columns. It looks for lengths already
 * present and asks before clearing them, then reads the coordinates into `places`, and last walks
 * the rows to write the lengths. Row 0 is skipped in each pass.
 */
#include <optional>

#include "geometry/ActSideLengths.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/PlaneGeometry.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

constexpr int ГрафаX = 2;
constexpr int ГрафаY = 3;
constexpr int ГрафаS = 4;

// The number a coordinate cell holds: trimmed, "," read as "."; nothing when the text is empty,
// "-" or does not begin with a number.
std::optional<double> координата(const QString& cell) {
    QString text = ОбрезатьПробелы(cell);
    text.replace(u',', u'.');
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    if (i < text.size() && text[i] == u'.')
        ++i;
    // The scan only checks that a number begins here: "-" gives nothing, while "-,5", by now
    // "-.5", passes on to ЧислоТекста.
    if (i >= text.size() || !text[i].isDigit())
        return std::nullopt;
    return ЧислоТекста(text);
}

QString длина(double x1, double y1, double x2, double y2) {
    const double d = Расстояние(x1, y1, x2, y2);
    return d == 0 ? QStringLiteral("-") : ФиксированныйКЧетному(d, 2);
}

}  // namespace

bool РассчитатьРасстояния(TextGrid& grid, Prompter& asker) {
    const int last = grid.rows() - 1;
    bool filled = false;
    for (int r = 1; r <= last && !filled; ++r) {
        const QString s = ОбрезатьПробелы(grid.text(r, ГрафаS));
        filled = !s.isEmpty() && s != u"-";
    }
    // The caller's redraw state is saved and put back on both ways out.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    if (filled) {
        if (asker.message(QStringLiteral("Расстояние между соседними точками уже рассчитано. Очистить графу?"),
                          MessageButtons::YesNo, MessageIcon::Warning, {}, Answer::Yes)
            != Answer::Yes) {
            grid.setRedraw(redraw);
            return false;
        }
        for (int r = 1; r <= last; ++r)
            grid.setText(r, ГрафаS, QString());
    }
    // Indexed by row number; the extra slot after the last row stays empty, so looking one row
    // ahead is always within the vector.
    std::vector<std::optional<std::pair<double, double>>> places(static_cast<size_t>(last) + 2);
    for (int r = 1; r <= last; ++r) {
        const auto x = координата(grid.text(r, ГрафаX));
        const auto y = координата(grid.text(r, ГрафаY));
        if (x && y)
            places[static_cast<size_t>(r)] = std::make_pair(*x, *y);
    }
    int first = 1;
    for (int r = 1; r <= last; ++r) {
        const auto& here = places[static_cast<size_t>(r)];
        if (!here) {
            // A row without a point ends the contour. With points in rows 1 to 3 and row 4 blank,
            // row 3 measures back to row 1 and `first` becomes 5. A lone point measures to itself
            // and gets "-".
            first = r + 1;
            continue;
        }
        const auto& next = places[static_cast<size_t>(r) + 1];
        const auto& to = (r == last || !next) ? places[static_cast<size_t>(first)] : next;
        if (to)
            grid.setText(r, ГрафаS, длина(here->first, here->second, to->first, to->second));
    }
    grid.setRedraw(redraw);
    return true;
}
