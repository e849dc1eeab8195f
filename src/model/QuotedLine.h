#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Splits one line of double-quoted items, as the plan file, the table-settings file and
// the user lists write them: "a","b""c","" gives a, b"c and an empty item. Characters
// outside quotes (commas, blanks, anything) are ignored; inside an item two double quotes
// stand for one. An item whose closing quote is missing at the end of the line is returned
// with what was read. A line without any quoted item gives an empty list, which callers
// check before indexing; a line whose only item is empty ("") gives two empty items, as
// the program always did.
QStringList РазобратьСтрокиВКавычках(const QString& text);

// The same splitting for a reader that goes through many lines: the items are views into
// the line (or, for an item with doubled quotes, into the splitter's own buffers, reused from
// line to line), valid until the next `разобрать` or until the line's text goes. Nothing is
// allocated per line once the buffers have grown. `текст(i)` gives an item as the list above
// holds it: an empty item is a null string.
class ЭлементыСтроки {
public:
    void разобрать(QStringView line);

    qsizetype size() const { return static_cast<qsizetype>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    // The item, or an empty view past the last one.
    QStringView operator[](qsizetype i) const {
        return i >= 0 && i < size() ? m_items[static_cast<size_t>(i)] : QStringView();
    }
    QString текст(qsizetype i) const;
    QStringList список() const;
    // Whether the line ended inside a quoted item (its last item was read only as far as the line goes).
    bool оборвана() const { return m_open; }

private:
    bool разобратьПоМаске(QStringView line);
    void разобратьПоКавычкам(QStringView line);

    std::vector<QStringView> m_items;
    // Unquoted copies of the items that held doubled quotes; only the first m_used are this line's.
    std::vector<QString> m_buffers;
    size_t m_used = 0;
    bool m_open = false;
};
