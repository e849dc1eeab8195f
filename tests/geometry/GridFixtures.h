#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

#include "geometry/PointTableWriter.h"
#include "plan/TextGrid.h"

// A grid with the given captions (columns 1 on) and data rows (cells from column 1 on).
inline TextGrid Сетка(const QStringList& captions, std::initializer_list<QStringList> rows) {
    TextGrid grid(1, static_cast<int>(captions.size()) + 1);
    for (int c = 0; c < captions.size(); ++c)
        grid.setText(0, c + 1, captions[c]);
    for (const QStringList& cells : rows) {
        grid.setRows(grid.rows() + 1);
        for (int c = 0; c < cells.size(); ++c)
            grid.setText(grid.rows() - 1, c + 1, cells[c]);
    }
    return grid;
}

// The cells of a grid's data rows from column 1 on, one list per row.
inline QList<QStringList> Строки(const TextGrid& grid) {
    QList<QStringList> rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.text(r, c);
        rows << cells;
    }
    return rows;
}

// The texts of one column over the data rows.
inline QStringList Столбец(const TextGrid& grid, int col) {
    QStringList cells;
    for (int r = 1; r < grid.rows(); ++r)
        cells << grid.text(r, col);
    return cells;
}

// Copies the cells of `source` into `target` (keeping the target's change handler).
inline void Заполнить(TextGrid& target, const TextGrid& source) {
    target.resize(source.rows(), source.cols());
    for (int r = 0; r < source.rows(); ++r)
        for (int c = 0; c < source.cols(); ++c)
            target.setCell(r, c, source.cell(r, c));
}

// A painting of cells that paints nothing.
inline const ПокраскаЯчейки БезКраски = [](TextGrid&, int, int) {};
