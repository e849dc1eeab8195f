/*
 * Works out where a key pressed in a floating cell editor moves the current cell, without changing
 * the grid: text boxes follow the shared rule, list boxes the one below.
 */
#include "subdoc/widgets/SubdocCellKeys.h"

#include "plan/TextGrid.h"

using namespace ЯчейкиТаблицы;

Переход КлавишаЯчейкиПоддокумента(const TextGrid& grid, Клавиша key, bool textEditor, bool caretAtEnd,
                                   bool caretAtStart) {
    if (textEditor)
        return КлавишаРедактора(grid, key, true, caretAtEnd, caretAtStart);
    const int last = grid.cols() - 1;
    const int lastRow = grid.rows() - 1;
    const int r = grid.row, c = grid.col;
    const auto to = [](int row, int col) { return Переход{true, false, row, col}; };
    const auto forward = [&](bool append) -> Переход {
        // Cells count from 1 here. With 4 rows and 3 columns, Enter in (2, 2) goes to (3, 1), and
        // in the last cell (3, 2) it asks for a new row and cell (4, 1).
        if (c >= last && r >= lastRow)
            return append ? Переход{true, true, lastRow + 1, 1} : Переход{};
        return c >= last ? to(r + 1, 1) : to(r, c + 1);
    };
    switch (key) {
    case Клавиша::Enter: return forward(true);
    case Клавиша::Right: return caretAtEnd ? forward(false) : Переход{};
    case Клавиша::Left:
        if (!caretAtStart || (c <= 1 && r <= 1))
            return {};
        return c <= 1 ? to(r - 1, last) : to(r, c - 1);
    case Клавиша::Up: return r > 1 ? to(r - 1, c) : Переход{};
    case Клавиша::Down: return r < lastRow ? to(r + 1, c) : Переход{};
    case Клавиша::Tab: return {};
    }
    return {};
}
