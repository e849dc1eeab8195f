#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <functional>
#include <vector>

#include "plan/CheckedTextView.h"
#include "platform/LargeBuffers.h"

// A table field's cells as text, the way the plan keeps them: row 0 holds the column
// captions, column 0 the row numbers, data cells are rows 1..rows()-1 and columns
// 1..cols()-1. Besides its text a cell may carry a background and a text colour
// (colour values R + 256*G + 65536*B, -1 when the cell has none of its own) and a
// picture (an index into the style pictures of its column's editor, -1 for none).
// The grid also keeps the current cell, the other corner of the selection and column
// widths in twips, as the editor and the commands use them.
//
// Each cell is one number in a block, row by row in storage slots; a table of rows names the
// slot of each row, so that inserting, removing and reordering rows moves only those numbers,
// never the texts. The number tells where the cell's characters stand in the grid's text store:
// chunks that the texts are appended to one after another, so that a table of a million rows
// costs its characters and eight bytes a cell, not a heap block a cell. A text that is
// rewritten no longer is written over in place; the store is laid out anew once more of it is
// left behind than is in use. Colours and pictures stand aside and exist only once some cell
// of the grid has one: most tables have none, and their cells cost their texts alone.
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
    // Makes room for a table of `rows` rows at once, for one that is about to grow row by row
    // to about that size; nothing else changes. Room that must grow grows at least twofold.
    void reserveRows(int rows);

    bool contains(int row, int col) const { return row >= 0 && col >= 0 && row < m_rows && col < m_cols; }
    // The text of a cell (a copy); "" outside the grid.
    QString text(int row, int col) const;
    // The text of a cell as it stands in the grid, without a copy; valid until a text of the
    // grid next changes. "" outside the grid. Debug and sanitizer builds give a view that checks
    // this each time it is read (see CheckedTextView); release builds a plain QStringView.
#ifdef TESSERA_CHECKED_VIEWS
    using TextView = CheckedTextView;
#else
    using TextView = QStringView;
#endif
    TextView textView(int row, int col) const {
#ifdef TESSERA_CHECKED_VIEWS
        return checkedTextView(row, col);
#else
        return contains(row, col) ? view(handle(row, col)) : QStringView();
#endif
    }
    // The checked view whatever the build.
    CheckedTextView checkedTextView(int row, int col) const;
    // Counts the changes of the grid's texts: a text written, let go or moved in the store, or
    // the grid given another's texts. Views of its texts are good while it stays the same.
    std::uint64_t textRevision() const { return m_textRevision.value; }
    // Whether a cell has no text (true outside the grid), without a copy.
    bool isEmpty(int row, int col) const { return !contains(row, col) || handle(row, col) == 0; }
    // Writes a cell; false (and nothing changes) outside the grid. The view may show a cell of
    // this grid.
    bool setText(int row, int col, const QString& text);
    bool setText(int row, int col, QStringView text);

    // The cell with its colours and picture (a copy; an empty cell outside the grid).
    Cell cell(int row, int col) const;
    // A cell's colours and picture alone (-1 outside the grid).
    int backColor(int row, int col) const { return style(row, col).backColor; }
    int foreColor(int row, int col) const { return style(row, col).foreColor; }
    int picture(int row, int col) const { return style(row, col).picture; }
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
    // Puts the data rows into a new order, each moving whole (texts, colours, pictures):
    // order[k] is the row that comes to row k + 1, and every data row 1..rows()-1 is named
    // exactly once. With `номераНаМесте` the cells of column 0, the row numbers, stay where
    // they stood. Reported as one change. False (and nothing changes) for any other list.
    bool переставитьСтроки(const std::vector<int>& порядок, bool номераНаМесте = false);
    // Empties every data cell (texts, colours, pictures), keeping the size and captions.
    void clearData();
    // Takes the colours and pictures off every cell below the captions, row numbers included;
    // the texts stay.
    void clearLooks();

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
    struct Style {
        int backColor = -1;
        int foreColor = -1;
        int picture = -1;
        bool operator==(const Style&) const = default;
    };

    // A cell's place in the text store: 0 for an empty cell, else its length in the low 16
    // bits, its position in its chunk in the next 32 and the chunk in the top 16. A length of
    // kLong says the text stands whole in m_long, at the position.
    using Handle = std::uint64_t;
    static constexpr std::uint64_t kLong = 0xFFFF;
    static constexpr std::uint64_t lengthOf(Handle h) { return h & 0xFFFF; }
    static constexpr std::uint64_t positionOf(Handle h) { return (h >> 16) & 0xFFFFFFFF; }
    static constexpr std::uint64_t chunkOf(Handle h) { return h >> 48; }
    // A block of characters made with its room, never grown: a text stays where it was put.
    // A copy has the room of what it holds.
    class Chunk {
    public:
        explicit Chunk(std::size_t capacity) : m_data(allocate(capacity)), m_capacity(capacity) {}
        Chunk(const Chunk& other) : m_data(allocate(other.m_size)), m_size(other.m_size), m_capacity(other.m_size) {
            std::copy_n(other.m_data, m_size, m_data);
        }
        Chunk(Chunk&& other) noexcept
            : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
              m_capacity(std::exchange(other.m_capacity, 0)) {}
        Chunk& operator=(Chunk other) noexcept {
            std::swap(m_data, other.m_data);
            std::swap(m_size, other.m_size);
            std::swap(m_capacity, other.m_capacity);
            return *this;
        }
        ~Chunk() {
            if (m_data)
                РазмещениеНаБольшихСтраницах<char16_t>().deallocate(m_data, m_capacity);
        }
        char16_t* data() const { return m_data; }
        std::size_t size() const { return m_size; }
        std::size_t room() const { return m_capacity - m_size; }
        // Appends within the room; the caller has checked it.
        void append(const char16_t* text, std::size_t length) {
            std::copy_n(text, length, m_data + m_size);
            m_size += length;
        }

    private:
        static char16_t* allocate(std::size_t n) {
            return n ? РазмещениеНаБольшихСтраницах<char16_t>().allocate(n) : nullptr;
        }
        char16_t* m_data;
        std::size_t m_size = 0;
        std::size_t m_capacity;
    };

    void changed(int row, int col) const;
    Handle handle(int r, int c) const { return m_texts[index(r, c)]; }
    // (Inline: a table's cells are read by the million.)
    QStringView view(Handle h) const {
        if (h == 0)
            return {};
        if (lengthOf(h) == kLong)
            return m_long[positionOf(h)];
        return QStringView(m_chunks[chunkOf(h)].data() + positionOf(h), static_cast<qsizetype>(lengthOf(h)));
    }
    Handle store(QStringView text);
    void release(Handle h);
    // Writes a text into the cell at `at`; whether it differed.
    bool put(size_t at, QStringView text);
    // Lays the store out anew once more of it is left behind than is in use.
    void compactIfWasteful() {
        if (m_storedChars - m_liveChars > std::max(m_liveChars, kTolerableWaste))
            compact();
    }
    void compact();
    static constexpr std::size_t kTolerableWaste = 4096;
    size_t index(int r, int c) const {
        return static_cast<size_t>(m_slots[static_cast<size_t>(r)]) * static_cast<size_t>(m_cols)
               + static_cast<size_t>(c);
    }
    Style style(int r, int c) const;
    bool setStyle(int r, int c, const Style& style);
    void storeStyle(size_t at, const Style& style);
    bool clearStylesBelowCaptions(int firstCol);
    void moveSlot(int from, int to);
    void shrinkRows(int rows);
    void rebuild(int rows, int cols);
    bool hasStyles() const { return !m_styles.empty(); }

    // A counter that a copy or move never hands on as it stood: the grid given another's texts,
    // or moved from, counts past anything its views saw.
    struct Revision {
        std::uint64_t value = 0;
        Revision() = default;
        Revision(const Revision& other) : value(other.value) {}
        Revision(Revision&& other) noexcept : value(other.value) { ++other.value; }
        Revision& operator=(const Revision& other) {
            value = std::max(value, other.value) + 1;
            return *this;
        }
        Revision& operator=(Revision&& other) noexcept {
            value = std::max(value, other.value) + 1;
            ++other.value;
            return *this;
        }
    };

    int m_rows = 0;
    int m_cols = 0;
    Revision m_textRevision;
    // m_slots[row]: the storage slot of the row; the slots are 0..rows()-1 in some order.
    std::vector<int> m_slots;
    // The cells of slot s at s * cols() .. s * cols() + cols() - 1.
    // (A table of 100,000 rows holds megabytes of them: on huge pages where there are.)
    std::vector<Handle, РазмещениеНаБольшихСтраницах<Handle>> m_texts;
    // The text store: chunks that are never grown past the room they were made with, so that
    // a text stays where it was put; texts too long for a handle's length stand in m_long.
    std::vector<Chunk> m_chunks;
    std::vector<QString> m_long;
    std::vector<std::uint32_t> m_freeLong;
    // Characters written into the chunks, and those of them that cells still name.
    std::size_t m_storedChars = 0;
    std::size_t m_liveChars = 0;
    // Colours and pictures beside m_texts; empty while no cell has any.
    std::vector<Style, РазмещениеНаБольшихСтраницах<Style>> m_styles;
    std::vector<int> m_colWidths;
    ChangeHandler m_onChange;
    bool m_redraw = true;
    mutable bool m_changedWhileOff = false;
};
