/*
 * Spares most cell texts a copy when cleaning, and rewrites the rows of a grid in a given order.
 * Cleaning first tests the text and copies it only when the test fails; reordering compares the
 * order with the grid's own and writes only cells that differ.
 */
#include "geometry/TableRows.h"

#include "app/TextHelpers.h"
#include "plan/TextGrid.h"

bool ТекстЧистый(QStringView text) {
    if (text.isEmpty())
        return true;
    const QChar first = text.front();
    const QChar last = text.back();
    return first != u' ' && last != u' ' && last != u'\n' && last != u'\r' && last != QChar(0)
           && !text.contains(QChar(30)) && !text.contains(u'-');
}

QString ОчищенныйТекст(const QString& text, bool дефисВПустое) {
    if (ТекстЧистый(text))
        return text;
    QString copy = text;
    return ОчиститьТекстЯчейки(copy, дефисВПустое);
}

void ПереставитьСтроки(TextGrid& grid, const std::vector<int>& order) {
    const int rows = grid.rows();
    const int cols = grid.cols();
    bool same = static_cast<int>(order.size()) == rows;
    for (size_t k = 0; same && k < order.size(); ++k)
        same = order[k] == static_cast<int>(k);
    if (same || order.empty())
        return;

    // All source cells are copied before the first write, since a written row may be the source of
    // a later one: with order 0, 2, 1, row 1 is overwritten before row 2 needs its old content.
    std::vector<std::vector<TextGrid::Cell>> cells(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        auto& row = cells[k];
        row.resize(static_cast<size_t>(cols));
        // An index outside the grid leaves the row's cells default-built, which makes it empty.
        if (order[k] < 0 || order[k] >= rows)
            continue;
        for (int c = 0; c < cols; ++c)
            row[static_cast<size_t>(c)] = grid.cell(order[k], c);
    }
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    grid.setRows(static_cast<int>(order.size()));
    for (size_t k = 0; k < cells.size(); ++k) {
        for (int c = 0; c < cols; ++c) {
            const auto& cell = cells[k][static_cast<size_t>(c)];
            if (!(grid.cell(static_cast<int>(k), c) == cell))
                grid.setCell(static_cast<int>(k), c, cell);
        }
    }
    grid.setRedraw(redraw);
}
