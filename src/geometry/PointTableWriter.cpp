#include "geometry/PointTableWriter.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"

#include <QStringList>

#include <algorithm>

namespace {

class Writer {
public:
    Writer(TextGrid& grid, const МассивТочек& points, const МассивНачал& starts, const ГрафыЗаписиТочек& columns,
           const ПокраскаЯчейки& paint)
        : m_grid(grid), m_points(points), m_starts(starts), m_c(columns), m_paint(paint) {}

    void run();

private:
    void nextRow();
    void writeCells(const ТочкаЧертежа& p);
    void set(int col, const QString& text) {
        if (col > 0)
            m_grid.setText(m_row, col, text);
    }
    void setPainted(int col, const QString& text) {
        if (col <= 0 || !m_grid.setText(m_row, col, text))
            return;
        if (m_paint)
            m_paint(m_grid, m_row, col);
    }
    QString number(double value) const { return ТекстЧисла(value); }

    TextGrid& m_grid;
    const МассивТочек& m_points;
    const МассивНачал& m_starts;
    const ГрафыЗаписиТочек& m_c;
    const ПокраскаЯчейки& m_paint;

    int m_row = 0;
    bool m_tableEmpty = false;
    bool m_separatorAdded = false;
    bool m_keyChanged = false;
};

void Writer::nextRow() {
    if (m_c.СТекущейСтроки) {
        ++m_row;
        if (m_row >= m_grid.rows() - 1)
            m_grid.setRows(m_row + 1);
        return;
    }
    const bool useEmptyRow = m_tableEmpty && m_grid.rows() > 1;
    const bool useSeparator = m_separatorAdded && m_keyChanged;
    if (!useEmptyRow && !useSeparator)
        m_grid.setRows(m_grid.rows() + 1);
    m_separatorAdded = false;
    m_row = m_grid.rows() - 1;
    m_tableEmpty = false;
}

void Writer::writeCells(const ТочкаЧертежа& p) {
    set(m_c.Обозначение, p.Обозначение);
    if (m_c.X > 0)
        set(m_c.X, m_c.ТекстКоординат ? p.XТекст : number(p.X));
    if (m_c.Y > 0)
        set(m_c.Y, m_c.ТекстКоординат ? p.YТекст : number(p.Y));
    set(m_c.Примечание, p.Примечание);
    set(m_c.Радиус, p.Радиус);
    if (m_c.Погрешность > 0)
        set(m_c.Погрешность, number(p.Погрешность));
    set(m_c.Закрепление, p.Закрепление);
    set(m_c.ПогрешностьТекст, p.ПогрешностьТекст);
    if (m_c.ТипТочки > 0) {
        // Where the radius and the point type share a column, a written radius stays.
        const bool radiusStays = m_c.ТипТочки == m_c.Радиус && !m_grid.text(m_row, m_c.ТипТочки).isEmpty();
        setPainted(m_c.ТипТочки, radiusStays ? m_grid.text(m_row, m_c.ТипТочки) : p.ТипТочки);
    }
    setPainted(m_c.ТипЛинии, p.ТипЛинии);
    setPainted(m_c.ЦветТочки, p.ЦветТочки);
    setPainted(m_c.ЦветЛинии, p.ЦветЛинии);
    set(m_c.Подчеркивание, p.Подчеркнутая ? QStringLiteral("+") : QString());
    set(m_c.Курсив, p.Курсив ? QStringLiteral("+") : QString());
}

void Writer::run() {
    m_tableEmpty = ТаблицаПустая(&m_grid, 0);
    // The row before the first one to write in; never the caption row.
    m_row = std::max(m_grid.row, 1) - 1;
    const int n = static_cast<int>(m_points.size());
    size_t nextStart = 1;  // the next contour start after the current contour's
    int contourFirst = m_starts.empty() ? 0 : std::clamp(m_starts.front(), 0, std::max(n - 1, 0));
    for (int i = 0; i < n; ++i) {
        const ТочкаЧертежа& p = m_points[static_cast<size_t>(i)];
        // Entering a later contour?
        bool newContour = false;
        while (nextStart < m_starts.size() && m_starts[nextStart] <= i) {
            if (m_starts[nextStart] == i)
                newContour = true;
            contourFirst = std::min(m_starts[nextStart], n - 1);
            ++nextStart;
        }
        const QString& previousKey = i > 0 ? m_points[static_cast<size_t>(i) - 1].КлючКонтура : QString();
        m_keyChanged = i > 0 && p.КлючКонтура != previousKey;
        if (m_c.ПустаяСтрока && newContour) {
            if (m_c.СТекущейСтроки) {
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
            } else if (i == 0 || m_keyChanged) {
                for (const QString& part : p.КлючКонтура.split(QStringLiteral("&&"))) {
                    m_grid.setText(m_row, 1, part);
                    nextRow();
                }
            }
        }
        writeCells(p);

        const bool lastOfContour = i == n - 1 || (nextStart < m_starts.size() && m_starts[nextStart] == i + 1);
        const ТочкаЧертежа& f = m_points[static_cast<size_t>(contourFirst)];
        if (lastOfContour && !ОднаТочка(p, f) && !f.НеНормализовать) {
            m_keyChanged = false;
            nextRow();
            if (m_c.Контур > 0)
                set(m_c.Контур, f.КлючКонтура);
            writeCells(f);
        }
    }
}

}  // namespace

void ТочкиВТаблицу(TextGrid& grid, const МассивТочек& points, const МассивНачал& starts,
                   const ГрафыЗаписиТочек& columns, const ПокраскаЯчейки& paint) {
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    if (!points.empty())
        Writer(grid, points, starts, columns, paint).run();
    grid.setRedraw(redraw);
}
