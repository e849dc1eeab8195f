#include <QSet>

#include <algorithm>
#include <cstdint>

#include "geometry/ContourSort.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/ContourOrder.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// The text is the decimal notation of a positive number (no sign, no leading zero).
bool ЭтоЧисло(const QString& text, int number) {
    char16_t digits[12];
    int n = 0;
    for (; number > 0 && n < 12; number /= 10)
        digits[n++] = char16_t(u'0' + number % 10);
    if (text.size() != n)
        return false;
    for (int i = 0; i < n; ++i)
        if (text.at(i).unicode() != digits[n - 1 - i])
            return false;
    return n > 0;
}

bool содержит(std::initializer_list<const char16_t*> keys, const QString& key) {
    return std::any_of(keys.begin(), keys.end(), [&](const char16_t* k) { return key == QStringView(k); });
}

ГрафыСортировки графы(int des, int x, int y, int acc, int pt, int lt, int pc = 0, int lc = 0) {
    ГрафыСортировки plan;
    ГрафыЗаписиТочек& g = plan.Графы;
    g.Обозначение = des;
    g.X = x;
    g.Y = y;
    g.ПогрешностьТекст = acc;
    g.ТипТочки = pt;
    g.ТипЛинии = lt;
    g.ЦветТочки = pc;
    g.ЦветЛинии = lc;
    return plan;
}

// The columns a table keeps of its own: every data column the plan does not name.
std::vector<int> прочиеГрафы(const ГрафыЗаписиТочек& g, int cols) {
    const QSet<int> named{g.Обозначение, g.X,        g.Y,         g.Контур,    g.Примечание,    g.ПогрешностьТекст,
                          g.ТипТочки,    g.ТипЛинии, g.ЦветТочки, g.ЦветЛинии, g.Подчеркивание, g.Курсив};
    std::vector<int> rest;
    for (int c = 1; c < cols && rest.size() < 3; ++c)
        if (!named.contains(c))
            rest.push_back(c);
    return rest;
}

}  // namespace

std::optional<ГрафыСортировки> ГрафыСортировкиТаблицы(const QString& key, int версияXML) {
    if (содержит({u"ГПТочки", u"РУТочки", u"ЧУТочки", u"АбрисАТочки", u"АбрисБТочки", u"АбрисВТочки", u"АбрисГТочки",
                  u"СхемаМежЗнТочки", u"СхемаКПТТочки"},
                 key)) {
        ГрафыСортировки plan = графы(2, 3, 4, 0, 5, 7, 6, 8);
        plan.Графы.Контур = 1;
        plan.Графы.Примечание = 11;
        plan.Графы.Подчеркивание = 10;
        plan.Графы.Курсив = 9;
        return plan;
    }
    const bool g4 = версияXML == 4;
    if (версияXML >= 6) {
        if (содержит({u"ОУТочкиЗемУч", u"ОУТочкиЧастиЗемУч", u"ИУГраницыЧастей", u"УУГраницыЧасти", u"ОбразЧастиА"}, key))
            return графы(1, 2, 3, 4, 5, 6);
        if (содержит({u"ИУГраницыЧасти", u"УУТочки", u"УУУГраницыЧасти", u"ОЧГраницыЧасти"}, key)) {
            ГрафыСортировки g = графы(1, 3, 4, 7, 8, 9, 2, 5);
            g.Уточняемая = true;
            return g;
        }
        return std::nullopt;
    }
    if (содержит({u"ОУТочкиЗемУч", u"ОУТочкиЧастиЗемУч", u"ОбразЧастиА"}, key))
        return графы(1, 2, 3, 4, 5, g4 ? 0 : 6);
    if (содержит({u"ИУГраницыЧастей", u"УУГраницыЧасти"}, key)) {
        ГрафыСортировки g = g4 ? графы(1, 2, 3, 6, 7, 0) : графы(1, 2, 3, 4, 5, 6);
        g.Уточняемая = g4;
        return g;
    }
    if (key == u"УУТочки") {
        ГрафыСортировки g = графы(1, 3, 4, 7, 8, g4 ? 0 : 9, 2, 5);
        g.Уточняемая = true;
        return g;
    }
    return std::nullopt;
}

bool ВыделенСтолбецОбозначений(const TextGrid& grid) {
    return grid.row == 1 && grid.col == 1 && grid.rowSel == grid.rows() - 1 && grid.colSel == 1 && grid.rows() > 1;
}

namespace {

// A point of the table as the sort sees it: its row and the key of its contour (an index into
// the keys, which neighbouring points share). Small, since a large table has many.
struct ТочкаСтроки {
    int row = 0;
    int key = 0;
    // The key stands in for an empty contour cell; the cell stays empty.
    bool placeholder = false;
};

// A row of the sorted table: a point's row moved whole (the row it stood in), an empty row (0)
// or a marker row (-1 - the index of its text, for column 1, in the markers).
using СтрокаИтога = int;

class Сортировка {
public:
    Сортировка(TextGrid& grid, const ГрафыСортировки& columns)
        : g(grid), c(columns.Графы), уточняемая(columns.Уточняемая) {
        прочие = прочиеГрафы(c, grid.cols());
        w = c;
        // The columns of the table's own ride in the fields these tables do not use.
        int* carriers[3] = {&w.Примечание, &w.Радиус, &w.Закрепление};
        for (size_t k = 0; k < прочие.size(); ++k)
            *carriers[k] = прочие[k];
    }

    // The rows that stay after tidying the empty rows, bottom-up as the table was always tidied:
    // an empty row after an empty or marker-like row goes, and so does an empty row right above
    // a marker-like row.
    void tidy() {
        // Whether each row is empty and whether it is marker-like, looked at once.
        kinds.assign(static_cast<size_t>(g.rows()), 0);
        for (int r = 1; r < g.rows(); ++r)
            kinds[static_cast<size_t>(r)] = static_cast<uint8_t>((СтрокаПустая(&g, r) ? 1 : 0)
                                                                 | (СтрокаПустаяСКолонки(&g, r, false) ? 2 : 0));
        std::vector<int> kept;
        kept.reserve(static_cast<size_t>(g.rows()));
        int cur = g.rows() - 1;
        int above = cur - 1;
        while (cur >= 1) {
            if (above < 1) {
                kept.push_back(cur);
                break;
            }
            if (empty(cur) && (empty(above) || markerLike(above))) {
                cur = above--;
            } else if (!empty(cur) && markerLike(cur) && empty(above)) {
                --above;
            } else {
                kept.push_back(cur);
                cur = above--;
            }
        }
        std::reverse(kept.begin(), kept.end());
        rows = std::move(kept);
    }

    // Reads the rows into points and contour starts; false when no point was read.
    bool read() {
        points.reserve(rows.size() + 1);
        points.assign(1, ТочкаСтроки{});
        keys.assign(1, QString());
        starts.clear();
        size_t k = 0;
        while (k < rows.size() && empty(rows[k]))
            ++k;
        markerKey.clear();
        bool afterEmpty = false;
        int splits = 0;
        stored = false;
        const bool contourColumn = c.Контур > 0;
        for (; k < rows.size(); ++k) {
            const int r = rows[k];
            const bool coords = hasCoordinates(r);
            if (empty(r)) {
                afterEmpty = true;
                ++splits;
                const int index = (starts.empty() ? 0 : starts.back()) - splits + 1;
                const QString base =
                    index >= 0 && index < static_cast<int>(points.size()) ? keyOf(points[static_cast<size_t>(index)]) : QString();
                markerKey = base + QStringLiteral("|||") + QString::number(splits);
                newContour();
                continue;
            }
            if (starts.empty()) {
                starts.push_back(0);
                if (!contourColumn && !coords)
                    markerKey = g.text(r, 1);
                afterEmpty = false;
                splits = 0;
            } else {
                if (markerLike(r)) {
                    afterEmpty = false;
                    splits = 0;
                }
                if (!afterEmpty && (contourColumn || !coords)) {
                    const QString& col1 = g.text(r, 1);
                    const int previous = k > 0 ? rows[k - 1] : 0;
                    if (!contourColumn && previous >= 1 && !hasCoordinates(previous) && !col1.isEmpty()) {
                        markerKey += QStringLiteral("&&") + col1;
                    } else {
                        const QString* key = currentKey();
                        const double v = key ? ЧислоТекста(*key) : 0;
                        const bool aboveEmpty = previous >= 1 && empty(previous);
                        if (!key || (!col1.isEmpty() && v >= 0 && col1 != *key)
                            || (aboveEmpty && (col1.isEmpty() || v < 0))) {
                            markerKey = col1;
                            newContour();
                            afterEmpty = false;
                            splits = 0;
                        }
                    }
                }
                if ((contourColumn || coords) && stored)
                    points.emplace_back();
            }
            if (contourColumn || coords) {
                fill(points.back(), r);
                stored = true;
            }
        }
        return stored;
    }

    // Brings the contours into their order and lays the table out anew, as the point table
    // writer lays out the points it writes from the first row on: a separator row before every
    // contour but the first where a column holds the contour, otherwise marker rows where the
    // contour key changes and an empty row before a contour split off by one.
    void order() {
        const std::vector<int> source = ПорядокЗаписейКонтуров(
            starts, static_cast<int>(points.size()),
            [&](int first) { return keyOf(points[static_cast<size_t>(first)]); });
        // The stand-in keys go: their contours have no key.
        for (ТочкаСтроки& p : points)
            if (p.placeholder)
                p.key = 0;
        auto point = [&](size_t i) -> const ТочкаСтроки& {
            return points[source.empty() ? i : static_cast<size_t>(source[i])];
        };

        const bool separators = c.Контур > 0;
        size_t last = 0;  // rows laid out so far
        layout.reserve(rows.size() + 16);
        auto nextRow = [&]() -> СтрокаИтога& {
            ++last;
            if (layout.size() < last)
                layout.resize(last, 0);
            return layout[last - 1];
        };
        size_t nextStart = 1;
        for (size_t i = 0; i < points.size(); ++i) {
            const ТочкаСтроки& p = point(i);
            bool contourStarts = false;
            while (nextStart < starts.size() && starts[nextStart] <= static_cast<int>(i)) {
                if (starts[nextStart] == static_cast<int>(i))
                    contourStarts = true;
                ++nextStart;
            }
            const QString& key = keyOf(p);
            const bool keyChanged = i > 0 && p.key != point(i - 1).key && key != keyOf(point(i - 1));
            if (separators && contourStarts)
                nextRow();
            СтрокаИтога* row = &nextRow();
            if (!separators && !key.isEmpty() && (i == 0 || keyChanged)) {
                if (key.contains(QStringLiteral("|||"))) {
                    if (keyChanged)
                        row = &nextRow();
                } else {
                    for (const QString& part : key.split(QStringLiteral("&&"))) {
                        *row = -1 - static_cast<int>(markers.size());
                        markers.push_back(part);
                        row = &nextRow();
                    }
                }
            }
            *row = p.row;
        }
    }

    void write(const ПокраскаЯчейки& paint) {
        const bool redraw = g.redraw();
        g.setRedraw(false);
        g.row = 1;
        g.rowSel = 0;
        // The rows move whole: every point row to its place, the rows left over serve as
        // marker and empty rows, and what remains goes below and is cut off. Column 0 keeps
        // its texts in place, as the numbers of the rows.
        const int count = static_cast<int>(layout.size());
        if (count + 1 > g.rows())
            g.setRows(count + 1);
        std::vector<bool> used(static_cast<size_t>(g.rows()), false);
        for (const СтрокаИтога row : layout)
            if (row > 0)
                used[static_cast<size_t>(row)] = true;
        std::vector<int> order;
        order.reserve(static_cast<size_t>(g.rows() - 1));
        int spare = 1;
        auto nextSpare = [&] {
            while (used[static_cast<size_t>(spare)])
                ++spare;
            used[static_cast<size_t>(spare)] = true;
            return spare;
        };
        for (const СтрокаИтога row : layout)
            order.push_back(row > 0 ? row : nextSpare());
        while (static_cast<int>(order.size()) < g.rows() - 1)
            order.push_back(nextSpare());
        g.переставитьСтроки(order, true);
        g.setRows(count + 1);

        // What the writer would not write stays empty: columns the plan does not carry,
        // marker and empty rows but for the marker; underline and italic read as "+" or empty.
        std::vector<bool> carried(static_cast<size_t>(g.cols()), false);
        for (const int col : {w.Контур, w.Обозначение, w.X, w.Y, w.Примечание, w.Радиус, w.Закрепление,
                              w.ПогрешностьТекст, w.ТипТочки, w.ТипЛинии, w.ЦветТочки, w.ЦветЛинии, w.Подчеркивание,
                              w.Курсив})
            if (col > 0 && col < g.cols())
                carried[static_cast<size_t>(col)] = true;
        const QString plus = QStringLiteral("+");
        for (int r = 1; r <= count; ++r) {
            const СтрокаИтога row = layout[static_cast<size_t>(r) - 1];
            for (int col = 1; col < g.cols(); ++col)
                if ((row <= 0 || !carried[static_cast<size_t>(col)]) && !g.isEmpty(r, col))
                    g.setText(r, col, QString());
            if (row <= 0) {
                if (row < 0)
                    g.setText(r, 1, markers[static_cast<size_t>(-1 - row)]);
                continue;
            }
            for (const int col : {w.Подчеркивание, w.Курсив})
                if (col > 0 && col < g.cols())
                    g.setText(r, col, ОбрезатьПробелы(g.text(r, col)).isEmpty() ? QString() : plus);
        }
        g.clearLooks();
        for (int r = 1; r < g.rows(); ++r)
            if (!ЭтоЧисло(g.text(r, 0), r))
                g.setText(r, 0, QString::number(r));
        if (paint) {
            for (int r = 1; r <= count; ++r)
                if (layout[static_cast<size_t>(r) - 1] > 0)
                    for (const int col : {w.ТипТочки, w.ТипЛинии, w.ЦветТочки, w.ЦветЛинии})
                        if (col > 0 && col < g.cols())
                            paint(g, r, col);
        }
        // A point row that holds nothing the plan carries is cut off below the last point.
        while (g.rows() > 2 && СтрокаПустая(&g, g.rows() - 1))
            g.setRows(g.rows() - 1);
        g.setRedraw(redraw);
    }

private:
    bool empty(int r) const { return (kinds[static_cast<size_t>(r)] & 1) != 0; }
    bool markerLike(int r) const { return (kinds[static_cast<size_t>(r)] & 2) != 0; }
    bool hasCoordinates(int r) const {
        auto has = [&](int col) { return col > 0 && !g.isEmpty(r, col); };
        if (has(c.X) || has(c.Y))
            return true;
        return уточняемая && (has(c.X + 2) || has(c.Y + 2));
    }

    // The key of the current contour: that of its first point; nothing while it has none.
    const QString* currentKey() const {
        if (starts.empty())
            return nullptr;
        const int first = starts.back();
        if (!stored || first < 0 || first >= static_cast<int>(points.size()))
            return nullptr;
        return &keyOf(points[static_cast<size_t>(first)]);
    }

    const QString& keyOf(const ТочкаСтроки& p) const { return keys[static_cast<size_t>(p.key)]; }

    // The index of a key: neighbouring points with the same key share one.
    int keyIndex(const QString& key) {
        if (keys.back() != key)
            keys.push_back(key);
        return static_cast<int>(keys.size()) - 1;
    }

    void newContour() { starts.push_back(static_cast<int>(points.size())); }

    void fill(ТочкаСтроки& p, int r) {
        p.row = r;
        if (c.Контур > 0) {
            const QString& key = g.text(r, c.Контур);
            p.placeholder = key.isEmpty();
            p.key = keyIndex(p.placeholder ? QString::number(static_cast<int>(starts.size()) - 1 - 99999) : key);
        } else {
            p.key = keyIndex(markerKey);
        }
    }

    TextGrid& g;
    const ГрафыЗаписиТочек c;
    const bool уточняемая;
    std::vector<int> прочие;
    ГрафыЗаписиТочек w;
    std::vector<uint8_t> kinds;
    std::vector<int> rows;
    std::vector<ТочкаСтроки> points;
    МассивНачал starts;
    std::vector<QString> keys;  // keys[0] is the empty key
    std::vector<СтрокаИтога> layout;
    std::vector<QString> markers;
    QString markerKey;
    bool stored = false;
};

}  // namespace

bool SortContours(TextGrid& grid, const QString& key, int версияXML, Prompter& asker, const ПокраскаЯчейки& paint) {
    const auto columns = ГрафыСортировкиТаблицы(key, версияXML);
    if (!columns || ТаблицаПустая(&grid, 0) || СтолбецПуст(&grid, 1))
        return false;
    if (asker.message(QStringLiteral("Сортировать контуры по обозначению?"), MessageButtons::YesNo,
                      MessageIcon::Question, {}, Answer::Yes)
        != Answer::Yes)
        return false;
    Сортировка sort(grid, *columns);
    sort.tidy();
    if (!sort.read())
        return false;  // marker rows only: nothing to sort
    sort.order();
    sort.write(paint);
    return true;
}
