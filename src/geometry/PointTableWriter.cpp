/*
 * Lays out contours of points as grid rows, with separator, marker and closing rows between them.
 * ТочкиВТаблицу walks a whole array and works out the contour limits from the starts; Контур does
 * so for one contour at a time, and both feed Точка. Точка asks nextRow for each row and
 * writeCells for its contents. The row position, the previous contour key and the pending
 * separator are carried from point to point, so points must arrive in order through one writer
 * object. Its lifetime also spans the time the grid's redraw is off.
 */
#include <QStringList>

#include <algorithm>
#include <limits>

#include "geometry/PointTableWriter.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"

ЗаписьТочекВТаблицу::ЗаписьТочекВТаблицу(TextGrid& grid, const ГрафыЗаписиТочек& columns, ПокраскаЯчейки paint)
    : m_grid(grid), m_c(columns), m_paint(std::move(paint)), m_redraw(grid.redraw()) {
    // Off until the destructor puts back the state found here, so a caller that had already
    // switched redraw off keeps it off.
    m_grid.setRedraw(false);
}

ЗаписьТочекВТаблицу::~ЗаписьТочекВТаблицу() { m_grid.setRedraw(m_redraw); }

namespace {

// A number's text with fewer than two decimals given the missing zeros ("5" as "5.00", "5.4" as
// "5.40") in its room; "0", a text of more decimals and one in the exponent form stay.
QStringView ДополнитьДоДвухЗнаков(QStringView text, std::array<char16_t, 32>& room, char16_t separator) {
    const qsizetype size = text.size();
    // The text must already lie at the start of room: the zeros go in behind it and the returned
    // view begins at room.data(). Up to three characters are added, a separator and two zeros,
    // hence the size limit.
    if ((size == 1 && text[0] == u'0') || size + 3 > static_cast<qsizetype>(room.size()))
        return text;
    qsizetype at = -1;
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] == u'E')
            return text;
        if (text[i] == separator)
            at = i;
    }
    // "12" has no separator and gets one plus two zeros, "12,00"; "5,4" has one decimal and gets a
    // single zero, "5,40".
    qsizetype decimals = at < 0 ? 0 : size - at - 1;
    if (decimals >= 2)
        return text;
    qsizetype n = size;
    if (at < 0)
        room[static_cast<size_t>(n++)] = separator;
    for (; decimals < 2; ++decimals)
        room[static_cast<size_t>(n++)] = u'0';
    return QStringView(room.data(), n);
}

}  // namespace

void ЗаписьТочекВТаблицу::set(int col, const QString& text) {
    if (col > 0)
        m_grid.setText(m_row, col, text);
}

void ЗаписьТочекВТаблицу::setNumber(int col, double value, const QString& asRead) {
    if (col <= 0)
        return;
    if (m_c.ТекстКоординат) {
        m_grid.setText(m_row, col, asRead);
        return;
    }
    // The number's characters written straight into the grid: a table is written by the million.
    std::array<char16_t, 32> characters;
    // The same separator must go to both calls, since the padding finds the decimals by looking
    // for it.
    const char16_t separator = m_c.КоординатыСТочкой ? u'.' : u',';
    QStringView text = ТекстЧисла(value, characters, separator);
    if (m_c.КоординатыДвумяЗнаками)
        text = ДополнитьДоДвухЗнаков(text, characters, separator);
    m_grid.setText(m_row, col, text);
}

void ЗаписьТочекВТаблицу::setPainted(int col, const QString& text) {
    // A cell is painted only after setText has returned true for it.
    if (col <= 0 || !m_grid.setText(m_row, col, text))
        return;
    if (m_paint)
        m_paint(m_grid, m_row, col);
}

void ЗаписьТочекВТаблицу::begin() {
    m_begun = true;
    // Asked before this writer adds any row. begin waits for the first point, so a run without
    // points leaves the rows alone.
    m_tableEmpty = ТаблицаПустая(&m_grid, 0);
    // The row before the first one to write in; never the caption row.
    m_row = std::max(m_grid.row, 1) - 1;
}

void ЗаписьТочекВТаблицу::nextRow() {
    if (m_c.СТекущейСтроки) {
        ++m_row;
        // Makes m_row the last row once the writing reaches the end: with 5 rows and m_row at 5,
        // the grid grows to 6.
        if (m_row >= m_grid.rows() - 1)
            m_grid.setRows(m_row + 1);
        return;
    }
    // The first row of an empty table is filled rather than left blank above the data; clearing
    // m_tableEmpty below makes this happen once.
    const bool useEmptyRow = m_tableEmpty && m_grid.rows() > 1;
    // After a key change the separator row just added is handed out itself. It then takes the key
    // marker, or stays empty for a key with "|||", so the two do not add up to two rows.
    const bool useSeparator = m_separatorAdded && m_keyChanged;
    if (!useEmptyRow && !useSeparator)
        m_grid.setRows(m_grid.rows() + 1);
    m_separatorAdded = false;
    m_row = m_grid.rows() - 1;
    m_tableEmpty = false;
}

void ЗаписьТочекВТаблицу::writeCells(const ТочкаЧертежа& p) {
    set(m_c.Обозначение, p.Обозначение);
    setNumber(m_c.X, p.X, p.XТекст);
    setNumber(m_c.Y, p.Y, p.YТекст);
    set(m_c.Примечание, p.Примечание);
    set(m_c.Радиус, p.Радиус);
    if (m_c.Погрешность > 0)
        set(m_c.Погрешность, ТекстЧисла(p.Погрешность));
    set(m_c.Закрепление, p.Закрепление);
    set(m_c.ПогрешностьТекст, p.ПогрешностьТекст);
    // Depends on the radius having been written above, because the cell is read back to see
    // whether one is there.
    if (m_c.ТипТочки > 0) {
        // Where the radius and the point type share a column, a written radius stays.
        const bool radiusStays = m_c.ТипТочки == m_c.Радиус && !m_grid.isEmpty(m_row, m_c.ТипТочки);
        setPainted(m_c.ТипТочки, radiusStays ? m_grid.text(m_row, m_c.ТипТочки) : p.ТипТочки);
    }
    setPainted(m_c.ТипЛинии, p.ТипЛинии);
    setPainted(m_c.ЦветТочки, p.ЦветТочки);
    setPainted(m_c.ЦветЛинии, p.ЦветЛинии);
    set(m_c.Подчеркивание, p.Подчеркнутая ? QStringLiteral("+") : QString());
    set(m_c.Курсив, p.Курсив ? QStringLiteral("+") : QString());
}

void ЗаписьТочекВТаблицу::Точка(const ТочкаЧертежа& p, bool newContour, bool lastOfContour,
                                const ТочкаЧертежа& contourFirst) {
    const bool first = !m_begun;
    if (first)
        begin();
    m_keyChanged = !first && p.КлючКонтура != m_previousKey;
    m_previousKey = p.КлючКонтура;
    if (m_c.ПустаяСтрока && newContour) {
        if (m_c.СТекущейСтроки) {
            // When overwriting, the separator is a row stepped over; what it already holds is not
            // cleared.
            ++m_row;
        } else {
            m_grid.setRows(m_grid.rows() + 1);
            m_separatorAdded = true;
        }
    }
    nextRow();
    if (m_c.Контур > 0) {
        set(m_c.Контур, p.КлючКонтура);
    } else if (!p.КлючКонтура.isEmpty()) {
        if (p.КлючКонтура.contains(QStringLiteral("|||"))) {
            if (m_keyChanged) {
                // A contour split off by an empty row: leave this row empty.
                nextRow();
            }
        } else if (first || m_keyChanged) {
            // A key "A&&B" takes two rows, A and B in column 1, and the last nextRow leaves m_row
            // on a fresh row for the point.
            for (const QString& part : p.КлючКонтура.split(QStringLiteral("&&"))) {
                m_grid.setText(m_row, 1, part);
                nextRow();
            }
        }
    }
    writeCells(p);

    const ТочкаЧертежа& f = contourFirst;
    // No closing row when the last point already equals the first, which also covers a contour of
    // one point.
    if (lastOfContour && !ОднаТочка(p, f) && !f.НеНормализовать) {
        m_keyChanged = false;
        nextRow();
        if (m_c.Контур > 0)
            set(m_c.Контур, f.КлючКонтура);
        writeCells(f);
    }
}

void ЗаписьТочекВТаблицу::Контур(const ТочкаЧертежа* points, size_t count) {
    // A contour start falls on the first point of every contour after the first, an empty one
    // counted too: the whole array's starts hold it.
    const bool newContour = m_contours > 0;
    ++m_contours;
    // With a count of 0 nothing is written and points is not read, yet the contour has been
    // counted.
    for (size_t i = 0; i < count; ++i)
        Точка(points[i], i == 0 && newContour, i + 1 == count, points[0]);
}

void ЗарезервироватьСтрокиТочек(TextGrid& grid, size_t points, size_t contours) {
    // 10 rows, 100 points and 4 contours reserve 10 + 100 + 12 = 122 rows. The sum is made in
    // size_t and capped before it becomes an int.
    const size_t rows = static_cast<size_t>(grid.rows()) + points + 3 * std::max<size_t>(contours, 1);
    grid.reserveRows(static_cast<int>(std::min<size_t>(rows, std::numeric_limits<int>::max())));
}

void ТочкиВТаблицу(TextGrid& grid, const МассивТочек& points, const МассивНачал& starts,
                   const ГрафыЗаписиТочек& columns, const ПокраскаЯчейки& paint) {
    ЗарезервироватьСтрокиТочек(grid, points.size(), starts.size());
    ЗаписьТочекВТаблицу writer(grid, columns, paint);
    const int n = static_cast<int>(points.size());
    if (n == 0)
        return;
    size_t nextStart = 1;  // the next contour start after the current contour's
    // Without starts the whole array is one contour from point 0. The clamp keeps the index inside
    // the array.
    int contourFirst = starts.empty() ? 0 : std::clamp(starts.front(), 0, n - 1);
    for (int i = 0; i < n; ++i) {
        // Entering a later contour?
        bool newContour = false;
        // Several starts may be passed at one point: with starts 0, 4, 4 both fours are consumed
        // at i = 4, giving one new contour.
        while (nextStart < starts.size() && starts[nextStart] <= i) {
            if (starts[nextStart] == i)
                newContour = true;
            contourFirst = std::min(starts[nextStart], n - 1);
            ++nextStart;
        }
        const bool lastOfContour = i == n - 1 || (nextStart < starts.size() && starts[nextStart] == i + 1);
        writer.Точка(points[static_cast<size_t>(i)], newContour, lastOfContour,
                     points[static_cast<size_t>(contourFirst)]);
    }
}
