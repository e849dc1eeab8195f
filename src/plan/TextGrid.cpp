#include "plan/TextGrid.h"

#include <algorithm>
#include <limits>

namespace {
const TextGrid::Cell& emptyCell() {
    static const TextGrid::Cell cell;
    return cell;
}
}  // namespace

TextGrid::TextGrid(int rows, int cols) { resize(rows, cols); }

void TextGrid::setRows(int rows) { resize(rows, m_cols); }

void TextGrid::setCols(int cols) { resize(m_rows, cols); }

void TextGrid::resize(int rows, int cols) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    if (rows == m_rows && cols == m_cols && !m_cells.empty())
        return;
    // Only new rows need cells when the columns stay: growing row by row stays linear.
    const size_t firstNew = cols == m_cols ? std::min(m_cells.size(), static_cast<size_t>(rows)) : 0;
    m_cells.resize(static_cast<size_t>(rows));
    for (size_t r = firstNew; r < m_cells.size(); ++r)
        m_cells[r].resize(static_cast<size_t>(cols));
    m_colWidths.resize(static_cast<size_t>(cols), 0);
    m_rows = rows;
    m_cols = cols;
    row = std::min(row, m_rows - 1);
    rowSel = std::min(rowSel, m_rows - 1);
    col = std::min(col, m_cols - 1);
    colSel = std::min(colSel, m_cols - 1);
    changed(-1, -1);
}

bool TextGrid::contains(int r, int c) const { return r >= 0 && c >= 0 && r < m_rows && c < m_cols; }

TextGrid::Cell* TextGrid::at(int r, int c) {
    return contains(r, c) ? &m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)] : nullptr;
}

const TextGrid::Cell& TextGrid::cell(int r, int c) const {
    return contains(r, c) ? m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)] : emptyCell();
}

const QString& TextGrid::text(int r, int c) const { return cell(r, c).text; }

bool TextGrid::setText(int r, int c, const QString& text) {
    Cell* target = at(r, c);
    if (!target)
        return false;
    if (target->text != text) {
        target->text = text;
        changed(r, c);
    }
    return true;
}

bool TextGrid::setCell(int r, int c, const Cell& value) {
    Cell* target = at(r, c);
    if (!target)
        return false;
    if (!(*target == value)) {
        *target = value;
        changed(r, c);
    }
    return true;
}

bool TextGrid::setBackColor(int r, int c, int color) {
    Cell value = cell(r, c);
    value.backColor = color;
    return setCell(r, c, value);
}

bool TextGrid::setForeColor(int r, int c, int color) {
    Cell value = cell(r, c);
    value.foreColor = color;
    return setCell(r, c, value);
}

bool TextGrid::setPicture(int r, int c, int picture) {
    Cell value = cell(r, c);
    value.picture = picture;
    return setCell(r, c, value);
}

bool TextGrid::insertRow(int r) { return insertRows(r, 1); }

bool TextGrid::insertRows(int r, int count) {
    if (r < 1 || r > m_rows || count < 0 || count > std::numeric_limits<int>::max() - m_rows)
        return false;
    if (count == 0)
        return true;
    m_cells.insert(m_cells.begin() + r, static_cast<size_t>(count), std::vector<Cell>(static_cast<size_t>(m_cols)));
    m_rows += count;
    changed(-1, -1);
    return true;
}

bool TextGrid::removeRow(int r) {
    if (r < 1 || r >= m_rows)
        return false;
    m_cells.erase(m_cells.begin() + r);
    --m_rows;
    row = std::min(row, m_rows - 1);
    rowSel = std::min(rowSel, m_rows - 1);
    changed(-1, -1);
    return true;
}

void TextGrid::clearData() {
    for (int r = 1; r < m_rows; ++r)
        for (int c = 1; c < m_cols; ++c)
            m_cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = Cell();
    changed(-1, -1);
}

int TextGrid::colWidth(int c) const {
    return c >= 0 && c < m_cols ? m_colWidths[static_cast<size_t>(c)] : 0;
}

void TextGrid::setColWidth(int c, int twips) {
    if (c >= 0 && c < m_cols)
        m_colWidths[static_cast<size_t>(c)] = twips;
}

bool TextGrid::operator==(const TextGrid& other) const {
    return m_rows == other.m_rows && m_cols == other.m_cols && m_cells == other.m_cells;
}

void TextGrid::setRedraw(bool on) {
    if (on == m_redraw)
        return;
    m_redraw = on;
    if (on && m_changedWhileOff) {
        m_changedWhileOff = false;
        changed(-1, -1);
    }
}

void TextGrid::changed(int r, int c) const {
    if (!m_redraw) {
        m_changedWhileOff = true;
        return;
    }
    if (m_onChange)
        m_onChange(r, c);
}
