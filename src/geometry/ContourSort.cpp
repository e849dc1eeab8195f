#include "geometry/ContourSort.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/ContourOrder.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "platform/LargeBuffers.h"
#include "platform/Prompter.h"

#include <QSet>

#include <algorithm>

namespace {

// Marks the records that carry the sort's own placeholder key (КодТочки is unused here).
constexpr int МеткаЗаполнителя = -99999;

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

class Сортировка {
public:
    Сортировка(TextGrid& grid, const ГрафыСортировки& columns)
        : g(grid), c(columns.Графы), уточняемая(columns.Уточняемая) {
        прочие = прочиеГрафы(c, grid.cols());
    }

    // The rows that stay after tidying the empty rows, bottom-up as the table was always tidied:
    // an empty row after an empty or marker-like row goes, and so does an empty row right above
    // a marker-like row.
    void tidy() {
        std::vector<int> kept;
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
        // One record per row: a large table's records fill tens of megabytes at once.
        points.reserve(rows.size() + 1);
        ПредпочестьБольшиеСтраницы(points.data(), points.capacity() * sizeof(ТочкаЧертежа));
        points.assign(1, ТочкаЧертежа{});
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
                const QString base = index >= 0 && index < static_cast<int>(points.size())
                                         ? points[static_cast<size_t>(index)].КлючКонтура
                                         : QString();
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
                    const QString col1 = g.text(r, 1);
                    const int previous = k > 0 ? rows[k - 1] : 0;
                    if (!contourColumn && previous >= 1 && !hasCoordinates(previous) && !col1.isEmpty()) {
                        markerKey += QStringLiteral("&&") + col1;
                    } else {
                        const auto key = currentKey();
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

    void write(const ПокраскаЯчейки& paint) {
        УпорядочитьКонтуры(points, starts);
        for (auto& p : points) {
            if (p.КодТочки == МеткаЗаполнителя) {
                p.КлючКонтура.clear();
                p.КодТочки = 0;
            }
        }
        const bool redraw = g.redraw();
        g.setRedraw(false);
        // The points are written back over the table's own rows, emptied first (the points
        // hold their texts), rather than into rows made anew: the writer grows the table only
        // past its last row, and the empty rows left below are cut off after it.
        // The row numbers of column 0 keep their texts where they come out the same.
        const TextGrid::Cell none;
        for (int r = 1; r < g.rows(); ++r) {
            const TextGrid::Cell& number = g.cell(r, 0);
            if (number.backColor != -1 || number.foreColor != -1 || number.picture != -1)
                g.setCell(r, 0, TextGrid::Cell{number.text, -1, -1, -1});
            for (int col = 1; col < g.cols(); ++col)
                g.setCell(r, col, none);
        }
        g.row = 0;
        g.rowSel = 0;
        if (g.rows() < 2)
            g.setRows(2);
        g.row = 1;
        ГрафыЗаписиТочек w = c;
        w.СТекущейСтроки = true;
        w.ПустаяСтрока = c.Контур > 0;
        w.ТекстКоординат = true;
        // The columns of the table's own ride in the fields these tables do not use.
        int* carriers[3] = {&w.Примечание, &w.Радиус, &w.Закрепление};
        for (size_t k = 0; k < прочие.size(); ++k)
            *carriers[k] = прочие[k];
        ТочкиВТаблицу(g, points, starts, w, paint);
        // The writer leaves an empty row below the last point when it wrote from row 1 onwards.
        while (g.rows() > 2 && СтрокаПустая(&g, g.rows() - 1))
            g.setRows(g.rows() - 1);
        for (int r = 1; r < g.rows(); ++r)
            if (!ЭтоЧисло(g.text(r, 0), r))
                g.setText(r, 0, QString::number(r));
        g.setRedraw(redraw);
    }

private:
    bool empty(int r) const { return СтрокаПустая(&g, r); }
    bool markerLike(int r) const { return СтрокаПустаяСКолонки(&g, r, false); }
    bool hasCoordinates(int r) const {
        auto has = [&](int col) { return col > 0 && !g.text(r, col).isEmpty(); };
        if (has(c.X) || has(c.Y))
            return true;
        return уточняемая && (has(c.X + 2) || has(c.Y + 2));
    }

    // The key of the current contour: that of its first point; nothing while it has none.
    std::optional<QString> currentKey() const {
        if (starts.empty())
            return std::nullopt;
        const int first = starts.back();
        if (!stored || first < 0 || first >= static_cast<int>(points.size()))
            return std::nullopt;
        return points[static_cast<size_t>(first)].КлючКонтура;
    }

    void newContour() { starts.push_back(static_cast<int>(points.size())); }

    void fill(ТочкаЧертежа& p, int r) {
        auto text = [&](int col) { return col > 0 ? g.text(r, col) : QString(); };
        p.XТекст = text(c.X);
        p.YТекст = text(c.Y);
        if (c.Контур > 0) {
            p.КлючКонтура = text(c.Контур);
            if (p.КлючКонтура.isEmpty()) {
                p.КлючКонтура = QString::number(static_cast<int>(starts.size()) - 1 - 99999);
                p.КодТочки = МеткаЗаполнителя;
            }
        } else {
            p.КлючКонтура = markerKey;
        }
        p.Обозначение = text(c.Обозначение);
        p.Примечание = text(c.Примечание);
        p.ПогрешностьТекст = text(c.ПогрешностьТекст);
        p.ТипТочки = text(c.ТипТочки);
        p.ТипЛинии = text(c.ТипЛинии);
        p.ЦветТочки = text(c.ЦветТочки);
        p.ЦветЛинии = text(c.ЦветЛинии);
        p.Подчеркнутая = !ОбрезатьПробелы(text(c.Подчеркивание)).isEmpty();
        p.Курсив = !ОбрезатьПробелы(text(c.Курсив)).isEmpty();
        QString* carriers[3] = {&p.Примечание, &p.Радиус, &p.Закрепление};
        for (size_t k = 0; k < прочие.size(); ++k)
            *carriers[k] = g.text(r, прочие[k]);
        p.НеНормализовать = true;
    }

    TextGrid& g;
    const ГрафыЗаписиТочек c;
    const bool уточняемая;
    std::vector<int> прочие;
    std::vector<int> rows;
    МассивТочек points;
    МассивНачал starts;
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
    sort.write(paint);
    return true;
}
