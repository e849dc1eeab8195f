#pragma once

#include <QString>

#include <functional>
#include <vector>

// A table field's cells as text, the way the plan keeps them: row 0 holds the column
// captions, column 0 the row numbers, data cells are rows 1..rows()-1 and columns
// 1..cols()-1. Besides its text a cell may carry a background and a text colour
// (colour values R + 256*G + 65536*B, -1 when the cell has none of its own) and a
// picture (an index into the style pictures of its column's editor, -1 for none).
// The grid also keeps the current cell, the other corner of the selection and column
// widths in twips, as the editor and the commands use them.
class TextGrid {
public:
    struct Cell {
        QString text;
        int backColor = -1;
        int foreColor = -1;
        int picture = -1;
        bool operator==(const Cell&) const = default;
    };

    // Called after a change: (row, col) of the changed cell, or (-1, -1) when rows,
    // columns or many cells changed at once.
    using ChangeHandler = std::function<void(int row, int col)>;

    explicit TextGrid(int rows = 1, int cols = 1);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Grows or shrinks keeping the cells that remain; never below one row and one column.
    void setRows(int rows);
    void setCols(int cols);
    void resize(int rows, int cols);

    bool contains(int row, int col) const;
    // The text of a cell; "" outside the grid.
    const QString& text(int row, int col) const;
    // Writes a cell; false (and nothing changes) outside the grid.
    bool setText(int row, int col, const QString& text);

    const Cell& cell(int row, int col) const;
    bool setCell(int row, int col, const Cell& cell);
    bool setBackColor(int row, int col, int color);
    bool setForeColor(int row, int col, int color);
    bool setPicture(int row, int col, int picture);

    // Inserts an empty row before `row` (1..rows()); removes a row (1..rows()-1).
    bool insertRow(int row);
    // Inserts `count` empty rows before `row` (1..rows()) at once, reported as one change;
    // a count of 0 changes nothing. False (and nothing changes) for a row outside that
    // range or a negative count.
    bool insertRows(int row, int count);
    bool removeRow(int row);
    // Empties every data cell (texts, colours, pictures), keeping the size and captions.
    void clearData();

    // Current cell and selection corner, as the commands move them.
    int row = 0;
    int col = 0;
    int rowSel = 0;
    int colSel = 0;

    // Column widths in twips (0 when not laid out yet).
    int colWidth(int col) const;
    void setColWidth(int col, int twips);

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    // The redraw switch: while it is off, changes are not reported; switching it on again
    // reports one change of everything when anything changed meanwhile.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);

    bool operator==(const TextGrid& other) const;

private:
    void changed(int row, int col) const;
    Cell* at(int row, int col);

    int m_rows = 1;
    int m_cols = 1;
    std::vector<std::vector<Cell>> m_cells;
    std::vector<int> m_colWidths;
    ChangeHandler m_onChange;
    bool m_redraw = true;
    mutable bool m_changedWhileOff = false;
};
