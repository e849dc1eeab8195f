#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

#include "plan/TextGrid.h"

namespace {
// The first chunk of a grid's text store holds a few captions; each next one twice the last,
// up to 4 MiB, the size at which a block asks for huge pages.
constexpr std::size_t kFirstChunk = 256;
constexpr std::size_t kLargestChunk = std::size_t{1} << 21;

}  // namespace

TextGrid::TextGrid(int rows, int cols) { resize(rows, cols); }

void TextGrid::setRows(int rows) { resize(rows, m_cols); }

void TextGrid::setCols(int cols) { resize(m_rows, cols); }

void TextGrid::reserveRows(int rows) {
    if (rows <= m_rows)
        return;
    // Room grows at least twofold: a table that many imports fill one after another (a plan of
    // territory's parcels into one scheme) is copied a few times in all, not at each import.
    const auto grown = [](size_t wanted, size_t capacity) {
        return wanted <= capacity ? capacity : std::max(wanted, 2 * capacity);
    };
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(m_cols);
    m_texts.reserve(grown(cells, m_texts.capacity()));
    if (hasStyles())
        m_styles.reserve(grown(cells, m_styles.capacity()));
    m_slots.reserve(grown(static_cast<size_t>(rows), m_slots.capacity()));
}

void TextGrid::resize(int rows, int cols) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    if (rows == m_rows && cols == m_cols)
        return;
    if (cols != m_cols) {
        rebuild(rows, cols);
    } else if (rows < m_rows) {
        shrinkRows(rows);
    } else {
        // New rows take new slots at the end of the block: growing row by row stays linear.
        const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(cols);
        m_texts.resize(cells);
        if (hasStyles())
            m_styles.resize(cells);
        for (int r = m_rows; r < rows; ++r)
            m_slots.push_back(r);
        m_rows = rows;
    }
    m_colWidths.resize(static_cast<size_t>(cols), 0);
    row = std::min(row, m_rows - 1);
    rowSel = std::min(rowSel, m_rows - 1);
    col = std::min(col, m_cols - 1);
    colSel = std::min(colSel, m_cols - 1);
    changed(-1, -1);
}

// A new width: the block is laid out anew, rows in their order, keeping the cells that remain.
void TextGrid::rebuild(int rows, int cols) {
    const size_t size = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    decltype(m_texts) texts(size);
    decltype(m_styles) styles(hasStyles() ? size : 0);
    const int keptRows = std::min(rows, m_rows);
    const int keptCols = std::min(cols, m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c) {
            if (r >= keptRows || c >= keptCols) {
                release(m_texts[index(r, c)]);
                continue;
            }
            const size_t to = static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
            texts[to] = m_texts[index(r, c)];
            if (hasStyles())
                styles[to] = m_styles[index(r, c)];
        }
    m_texts = std::move(texts);
    m_styles = std::move(styles);
    m_slots.resize(static_cast<size_t>(rows));
    std::iota(m_slots.begin(), m_slots.end(), 0);
    m_rows = rows;
    m_cols = cols;
    compactIfWasteful();
}

// Drops the rows from `rows` on; the rows that stay keep the slots below `rows`.
void TextGrid::shrinkRows(int rows) {
    for (int r = rows; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c) {
            Handle& h = m_texts[index(r, c)];
            release(h);
            h = 0;
        }
    std::vector<int> freed;
    for (int r = rows; r < m_rows; ++r)
        if (m_slots[static_cast<size_t>(r)] < rows)
            freed.push_back(m_slots[static_cast<size_t>(r)]);
    for (int r = 0, next = 0; next < static_cast<int>(freed.size()) && r < rows; ++r) {
        int& slot = m_slots[static_cast<size_t>(r)];
        if (slot >= rows) {
            moveSlot(slot, freed[static_cast<size_t>(next)]);
            slot = freed[static_cast<size_t>(next++)];
        }
    }
    m_slots.resize(static_cast<size_t>(rows));
    const size_t size = static_cast<size_t>(rows) * static_cast<size_t>(m_cols);
    m_texts.resize(size);
    if (hasStyles())
        m_styles.resize(size);
    // A table cut to a fraction of its size gives its memory back.
    if (m_texts.capacity() > 4 * m_texts.size() + 64) {
        m_texts.shrink_to_fit();
        m_styles.shrink_to_fit();
        m_slots.shrink_to_fit();
    }
    m_rows = rows;
    compactIfWasteful();
}

void TextGrid::moveSlot(int from, int to) {
    const size_t source = static_cast<size_t>(from) * static_cast<size_t>(m_cols);
    const size_t target = static_cast<size_t>(to) * static_cast<size_t>(m_cols);
    for (size_t c = 0; c < static_cast<size_t>(m_cols); ++c) {
        m_texts[target + c] = std::exchange(m_texts[source + c], 0);
        if (hasStyles())
            m_styles[target + c] = m_styles[source + c];
    }
}

TextGrid::Style TextGrid::style(int r, int c) const {
    return hasStyles() && contains(r, c) ? m_styles[index(r, c)] : Style();
}

TextGrid::Cell TextGrid::cell(int r, int c) const {
    if (!contains(r, c))
        return Cell();
    const Style s = style(r, c);
    return Cell{text(r, c), s.backColor, s.foreColor, s.picture};
}

QString TextGrid::text(int r, int c) const {
    if (!contains(r, c))
        return {};
    const Handle h = handle(r, c);
    if (h != 0 && lengthOf(h) == kLong)
        return m_long[positionOf(h)];
    return view(h).toString();
}

CheckedTextView TextGrid::checkedTextView(int r, int c) const {
    return CheckedTextView(contains(r, c) ? view(handle(r, c)) : QStringView(), &m_textRevision.value);
}

// Puts a text into the store: at the end of the last chunk where it has room, else into a new
// chunk; never into a chunk past the room it was made with, so that no text moves.
TextGrid::Handle TextGrid::store(QStringView text) {
    const auto length = static_cast<std::size_t>(text.size());
    if (length == 0)
        return 0;
    if (length >= kLong) {
        std::uint64_t at = m_long.size();
        if (!m_freeLong.empty()) {
            at = m_freeLong.back();
            m_freeLong.pop_back();
            m_long[at] = text.toString();
        } else {
            m_long.push_back(text.toString());
        }
        return (at << 16) | kLong;
    }
    if (m_chunks.empty() || m_chunks.back().room() < length) {
        const std::size_t last = m_chunks.empty() ? kFirstChunk / 2 : m_chunks.back().size() + m_chunks.back().room();
        m_chunks.emplace_back(std::max(length, std::min(2 * last, kLargestChunk)));
    }
    // A view of a cell of this grid stays where it is: chunks never move their characters, and
    // a text never overlaps the room it is copied into.
    Chunk& chunk = m_chunks.back();
    const std::uint64_t position = chunk.size();
    chunk.append(text.utf16(), length);
    m_storedChars += length;
    m_liveChars += length;
    return (static_cast<std::uint64_t>(m_chunks.size() - 1) << 48) | (position << 16) | length;
}

// A cell lets its text go: what it held in the chunks is left behind until the store is laid
// out anew.
void TextGrid::release(Handle h) {
    if (h == 0)
        return;
    ++m_textRevision.value;
    if (lengthOf(h) == kLong) {
        m_long[positionOf(h)] = QString();
        m_freeLong.push_back(static_cast<std::uint32_t>(positionOf(h)));
        return;
    }
    m_liveChars -= lengthOf(h);
}

bool TextGrid::put(size_t at, QStringView text) {
    Handle& h = m_texts[at];
    if (h == 0 ? text.isEmpty() : view(h) == text)
        return false;
    ++m_textRevision.value;
    const auto length = static_cast<std::uint64_t>(text.size());
    if (h != 0 && lengthOf(h) != kLong && length != 0 && length <= lengthOf(h)) {
        // No longer than before: written over in place (memmove: the text may be a part of
        // this very cell).
        char16_t* place = m_chunks[chunkOf(h)].data() + positionOf(h);
        std::memmove(place, text.utf16(), length * sizeof(char16_t));
        m_liveChars -= lengthOf(h) - length;
        h = (h & ~std::uint64_t{0xFFFF}) | length;
        return true;
    }
    // Stored before the old text is let go: the text may be a part of it.
    const Handle old = h;
    h = store(text);
    release(old);
    compactIfWasteful();
    return true;
}

// The live texts copied into fresh chunks in the order of the slots; the old chunks go.
void TextGrid::compact() {
    ++m_textRevision.value;
    std::vector<Chunk> old;
    old.swap(m_chunks);
    if (m_liveChars > 0) {
        // The first new chunk takes what there is, up to the largest chunk.
        m_chunks.emplace_back(std::min(m_liveChars, kLargestChunk));
    }
    m_storedChars = 0;
    m_liveChars = 0;
    for (Handle& h : m_texts) {
        if (h == 0 || lengthOf(h) == kLong)
            continue;
        const Chunk& from = old[chunkOf(h)];
        h = store(QStringView(from.data() + positionOf(h), static_cast<qsizetype>(lengthOf(h))));
    }
}

bool TextGrid::setText(int r, int c, const QString& text) { return setText(r, c, QStringView(text)); }

bool TextGrid::setText(int r, int c, QStringView text) {
    if (!contains(r, c))
        return false;
    if (put(index(r, c), text))
        changed(r, c);
    return true;
}

// Keeps a cell's colours and picture; the store aside is made with the first cell that has any.
void TextGrid::storeStyle(size_t at, const Style& value) {
    if (!hasStyles()) {
        if (value == Style())
            return;
        m_styles.reserve(m_texts.capacity());
        m_styles.resize(m_texts.size());
    }
    m_styles[at] = value;
}

bool TextGrid::setStyle(int r, int c, const Style& value) {
    if (!contains(r, c))
        return false;
    if (!(style(r, c) == value)) {
        storeStyle(index(r, c), value);
        changed(r, c);
    }
    return true;
}

bool TextGrid::setCell(int r, int c, const Cell& value) {
    if (!contains(r, c))
        return false;
    const Style s{value.backColor, value.foreColor, value.picture};
    const bool sameText = view(handle(r, c)) == value.text;
    if (sameText && style(r, c) == s)
        return true;
    if (!sameText)
        put(index(r, c), value.text);
    storeStyle(index(r, c), s);
    changed(r, c);
    return true;
}

bool TextGrid::setBackColor(int r, int c, int color) {
    Style s = style(r, c);
    s.backColor = color;
    return setStyle(r, c, s);
}

bool TextGrid::setForeColor(int r, int c, int color) {
    Style s = style(r, c);
    s.foreColor = color;
    return setStyle(r, c, s);
}

bool TextGrid::setPicture(int r, int c, int picture) {
    Style s = style(r, c);
    s.picture = picture;
    return setStyle(r, c, s);
}

bool TextGrid::insertRow(int r) { return insertRows(r, 1); }

bool TextGrid::insertRows(int r, int count) {
    if (r < 1 || r > m_rows || count < 0 || count > std::numeric_limits<int>::max() - m_rows)
        return false;
    if (count == 0)
        return true;
    // The new rows take new slots at the end of the block; only the slot numbers move.
    const size_t size = static_cast<size_t>(m_rows + count) * static_cast<size_t>(m_cols);
    m_texts.resize(size);
    if (hasStyles())
        m_styles.resize(size);
    const auto at = m_slots.insert(m_slots.begin() + r, static_cast<size_t>(count), 0);
    std::iota(at, at + count, m_rows);
    m_rows += count;
    changed(-1, -1);
    return true;
}

bool TextGrid::removeRow(int r) {
    if (r < 1 || r >= m_rows)
        return false;
    const int slot = m_slots[static_cast<size_t>(r)];
    for (int c = 0; c < m_cols; ++c) {
        Handle& h = m_texts[index(r, c)];
        release(h);
        h = 0;
    }
    m_slots.erase(m_slots.begin() + r);
    // The last slot moves into the freed one, so that the block stays whole.
    const int last = m_rows - 1;
    if (slot != last) {
        const auto owner = std::find(m_slots.begin(), m_slots.end(), last);
        moveSlot(last, slot);
        *owner = slot;
    }
    --m_rows;
    const size_t size = static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols);
    m_texts.resize(size);
    if (hasStyles())
        m_styles.resize(size);
    row = std::min(row, m_rows - 1);
    rowSel = std::min(rowSel, m_rows - 1);
    compactIfWasteful();
    changed(-1, -1);
    return true;
}

bool TextGrid::переставитьСтроки(const std::vector<int>& порядок, bool номераНаМесте) {
    if (порядок.size() != static_cast<size_t>(m_rows - 1))
        return false;
    std::vector<bool> named(static_cast<size_t>(m_rows), false);
    bool moved = false;
    for (size_t k = 0; k < порядок.size(); ++k) {
        const int r = порядок[k];
        if (r < 1 || r >= m_rows || named[static_cast<size_t>(r)])
            return false;
        named[static_cast<size_t>(r)] = true;
        moved = moved || r != static_cast<int>(k) + 1;
    }
    if (!moved)
        return true;
    std::vector<int> order(m_slots.size());
    order[0] = m_slots[0];
    for (size_t k = 0; k < порядок.size(); ++k)
        order[k + 1] = m_slots[static_cast<size_t>(порядок[k])];
    m_slots = std::move(order);
    if (номераНаМесте) {
        // Row k + 1 holds the number cell of row порядок[k] now: each cycle of the order
        // takes its cells back to their rows, one held aside at a time.
        std::vector<bool>& done = named;
        std::fill(done.begin(), done.end(), false);
        for (int first = 1; first < m_rows; ++first) {
            if (done[static_cast<size_t>(first)])
                continue;
            Handle heldText = m_texts[index(first, 0)];
            Style heldStyle = style(first, 0);
            for (int to = порядок[static_cast<size_t>(first) - 1]; to != first; to = порядок[static_cast<size_t>(to) - 1]) {
                std::swap(heldText, m_texts[index(to, 0)]);
                if (hasStyles())
                    std::swap(heldStyle, m_styles[index(to, 0)]);
                done[static_cast<size_t>(to)] = true;
            }
            m_texts[index(first, 0)] = heldText;
            if (hasStyles())
                m_styles[index(first, 0)] = heldStyle;
            done[static_cast<size_t>(first)] = true;
        }
    }
    changed(-1, -1);
    return true;
}

void TextGrid::clearData() {
    for (int r = 1; r < m_rows; ++r)
        for (int c = 1; c < m_cols; ++c) {
            Handle& h = m_texts[index(r, c)];
            release(h);
            h = 0;
        }
    compactIfWasteful();
    clearStylesBelowCaptions(1);
    changed(-1, -1);
}

void TextGrid::clearLooks() {
    if (clearStylesBelowCaptions(0))
        changed(-1, -1);
}

// Takes the colours and pictures off the cells of rows 1 onwards from column `firstCol`; the
// store aside goes when no cell keeps any. Whether any cell lost something.
bool TextGrid::clearStylesBelowCaptions(int firstCol) {
    if (!hasStyles())
        return false;
    bool cleared = false;
    for (int r = 1; r < m_rows; ++r)
        for (int c = firstCol; c < m_cols; ++c) {
            Style& s = m_styles[index(r, c)];
            if (!(s == Style())) {
                s = Style();
                cleared = true;
            }
        }
    bool kept = false;
    for (int c = 0; c < m_cols && !kept; ++c)
        kept = !(m_styles[index(0, c)] == Style());
    for (int r = 1; r < m_rows && !kept && firstCol > 0; ++r)
        kept = !(m_styles[index(r, 0)] == Style());
    if (!kept)
        decltype(m_styles)().swap(m_styles);
    return cleared;
}

int TextGrid::colWidth(int c) const {
    return c >= 0 && c < m_cols ? m_colWidths[static_cast<size_t>(c)] : 0;
}

void TextGrid::setColWidth(int c, int twips) {
    if (c >= 0 && c < m_cols)
        m_colWidths[static_cast<size_t>(c)] = twips;
}

bool TextGrid::operator==(const TextGrid& other) const {
    if (m_rows != other.m_rows || m_cols != other.m_cols)
        return false;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            if (view(m_texts[index(r, c)]) != other.view(other.m_texts[other.index(r, c)]))
                return false;
    if (!hasStyles() && !other.hasStyles())
        return true;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            if (!(style(r, c) == other.style(r, c)))
                return false;
    return true;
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
