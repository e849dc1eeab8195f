#include <QHash>
#include <QString>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "plan/PointCoordinates.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

namespace {

bool начинаетсяС(QStringView caption, char16_t latin, char16_t cyrillic) {
    const QString text = НадписьБезМеток(caption);
    return !text.isEmpty() && (text.front() == QChar(latin) || text.front() == QChar(cyrillic));
}

}  // namespace

QString НадписьБезМеток(QStringView caption) {
    qsizetype i = 0;
    while (i < caption.size() && (caption[i] == u'!' || caption[i] == u'*' || caption[i].isSpace()))
        ++i;
    return caption.mid(i).trimmed().toString();
}

bool КоординатаНеЗаполнена(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'-' || c.isSpace(); });
}

std::optional<ПоложениеТочки> ПоложениеВСтроке(const TextGrid& grid, int row, int x, int y) {
    if (!grid.contains(row, x) || !grid.contains(row, y))
        return std::nullopt;
    const std::optional<double> X = ЧислоГрафы(grid.textView(row, x));
    const std::optional<double> Y = X ? ЧислоГрафы(grid.textView(row, y)) : std::nullopt;
    if (!X || !Y)
        return std::nullopt;
    return ПоложениеТочки{*X, *Y};
}

namespace {

QStringView текстЯчейки(const TextGrid& grid, int row, int col) {
    return grid.contains(row, col) ? QStringView(grid.textView(row, col)) : QStringView();
}

// Row r as it reads alone: a point, a point that cannot be read, a separator, or a designation
// alone (a marker until the rows around it say otherwise).
СтрокаТочек строкаОтдельно(const TextGrid& grid, int r, const ПарыКоординат& пары) {
    СтрокаТочек row;
    bool filled = false;
    int firstCoordinate = grid.cols();
    for (const auto& [x, y] : пары) {
        firstCoordinate = std::min({firstCoordinate, x, y});
        const QStringView tx = текстЯчейки(grid, r, x);
        const QStringView ty = текстЯчейки(grid, r, y);
        const bool ex = КоординатаНеЗаполнена(tx);
        const bool ey = КоординатаНеЗаполнена(ty);
        const std::optional<double> vx = ex ? std::nullopt : ЧислоГрафы(tx);
        const std::optional<double> vy = ey ? std::nullopt : ЧислоГрафы(ty);
        if (ex != ey)
            row.ячейки.append({r, ex ? x : y, QString()});
        if (!ex && !vx)
            row.ячейки.append({r, x, tx.toString()});
        if (!ey && !vy)
            row.ячейки.append({r, y, ty.toString()});
        filled = filled || !ex || !ey;
        row.положения.push_back(vx && vy ? std::optional(ПоложениеТочки{*vx, *vy}) : std::nullopt);
    }
    if (!row.ячейки.isEmpty()) {
        row.вид = ВидСтрокиТочек::Нечитаемая;
        std::stable_sort(row.ячейки.begin(), row.ячейки.end(),
                         [](const ЯчейкаНеЧисло& a, const ЯчейкаНеЧисло& b) { return a.графа < b.графа; });
        return row;
    }
    if (filled) {
        row.вид = ВидСтрокиТочек::Точка;
        return row;
    }
    bool name = false;
    bool other = false;
    for (int col = 1; col < grid.cols(); ++col) {
        const bool coordinate = std::any_of(пары.begin(), пары.end(),
                                            [col](const auto& pair) { return pair.first == col || pair.second == col; });
        if (!coordinate && !КоординатаНеЗаполнена(grid.textView(r, col)))
            (col < firstCoordinate ? name : other) = true;
    }
    row.вид = other ? ВидСтрокиТочек::Нечитаемая : name ? ВидСтрокиТочек::Маркер : ВидСтрокиТочек::Разделитель;
    return row;
}

// Both coordinates of the first pair not filled: how a row without any coordinate is named.
void безКоординат(СтрокаТочек& row, int r, const ПарыКоординат& пары) {
    row.вид = ВидСтрокиТочек::Нечитаемая;
    row.положения.assign(пары.size(), std::nullopt);
    if (!пары.empty())
        row.ячейки = {{r, пары.front().first, QString()}, {r, пары.front().second, QString()}};
}

}  // namespace

ТочкиТаблицы::ТочкиТаблицы(const TextGrid& grid, ПарыКоординат пары, ЧтениеКонтуровТочек чтение) {
    const int rows = std::max(grid.rows(), 0);
    m_строки.resize(static_cast<size_t>(rows));
    for (int r = 1; r < rows; ++r) {
        m_строки[static_cast<size_t>(r)] = строкаОтдельно(grid, r, пары);
        if (m_строки[static_cast<size_t>(r)].вид == ВидСтрокиТочек::Нечитаемая &&
            m_строки[static_cast<size_t>(r)].ячейки.isEmpty())
            безКоординат(m_строки[static_cast<size_t>(r)], r, пары);
    }
    отметитьВнутренние(grid, пары, чтение);
}

namespace {

bool разрыв(ВидСтрокиТочек вид) { return вид == ВидСтрокиТочек::Разделитель || вид == ВидСтрокиТочек::Маркер; }

// A point's positions as a key of equal points.
QString ключПоложений(const std::vector<std::optional<ПоложениеТочки>>& places) {
    QString key;
    for (const std::optional<ПоложениеТочки>& place : places)
        key += place ? QString::number(place->X, 'g', 17) + u' ' + QString::number(place->Y, 'g', 17) + u';'
                     : QStringLiteral("-;");
    return key;
}

QString имяКонтура(const TextGrid& grid, int row, int column) {
    if (column <= 0 || !grid.contains(row, column))
        return {};
    const QStringView text = grid.textView(row, column);
    return КоординатаНеЗаполнена(text) ? QString() : text.trimmed().toString();
}

// The rows as the pass over them reads them (a row it has marked a gap reads as one from then
// on): what each row is, where its point lies, and the questions the pass asks of the rows after
// a break.
class РядыКонтуров {
public:
    РядыКонтуров(const TextGrid& grid, const std::vector<СтрокаТочек>& строки, const ПарыКоординат& пары,
                 const ЧтениеКонтуровТочек& чтение)
        : m_grid(grid), m_строки(строки), m_чтение(чтение), m_rows(static_cast<int>(строки.size())),
          m_firstCoordinate(grid.cols()) {
        for (const auto& [x, y] : пары)
            m_firstCoordinate = std::min({m_firstCoordinate, x, y});
    }

    ВидСтрокиТочек kind(int r) const { return m_строки[static_cast<size_t>(r)].вид; }
    const std::vector<std::optional<ПоложениеТочки>>& place(int r) const {
        return m_строки[static_cast<size_t>(r)].положения;
    }
    QString name(int r) const { return имяКонтура(m_grid, r, m_чтение.графаКонтура); }

    // A designation alone that reads as a point's own, not a contour's: text in a name column
    // besides the one naming contours (column 1, or the contour column of a table naming each
    // row's contour, which must then carry the contour's own name).
    bool pointName(int r, int first) const {
        if (kind(r) != ВидСтрокиТочек::Маркер)
            return false;
        const int contourColumn = m_чтение.графаКонтура > 0 ? m_чтение.графаКонтура : 1;
        if (m_чтение.графаКонтура > 0 && (name(r).isEmpty() || name(r) != name(first)))
            return false;
        bool designated = false;
        for (int col = 1; col < m_firstCoordinate && col < m_grid.cols(); ++col)
            designated = designated || (col != contourColumn && !КоординатаНеЗаполнена(m_grid.textView(r, col)));
        // Where one column holds both, a point's own name («н4», «12») is told from a contour's
        // designation («:ЗУ1(2)», «(2)», a cadastral number), which always holds ":" or "(".
        if (m_чтение.графаКонтура <= 0 && !designated) {
            const QString text = m_grid.text(r, contourColumn).trimmed();
            designated = !text.isEmpty() && !text.contains(u':') && !text.contains(u'(');
        }
        return designated;
    }

    // A point's designation alone (pointName) that is a point of the open contour without
    // coordinates: the ring closes after it.
    bool pointOf(int r, int first) const {
        if (!pointName(r, first))
            return false;
        // ... standing inside the ring: the run after it (other points' designations alone in it
        // too) comes back to the ring's first point.
        for (int k = r + 1; k < m_rows && (!разрыв(kind(k)) || pointName(k, first)); ++k)
            if (kind(k) == ВидСтрокиТочек::Точка && (name(k) != name(first) || place(k) == place(first)))
                return name(k) == name(first);
        return false;
    }

    // Whether a point after row `from` repeats the first point of row `first`. The rows of each
    // point are gathered at the first such question, so that a break after a run whose first point
    // never comes back is passed at once (a table of unclosed contours is read in one pass); a
    // table of closed rings never asks.
    bool comesBack(int from, int first) {
        if (!m_rowsOf) {
            m_rowsOf.emplace();
            for (int r = 1; r < m_rows; ++r)
                if (kind(r) == ВидСтрокиТочек::Точка)
                    (*m_rowsOf)[ключПоложений(place(r))].push_back(r);
        }
        const auto same = m_rowsOf->constFind(ключПоложений(place(first)));
        return same != m_rowsOf->constEnd() && std::upper_bound(same->begin(), same->end(), from) != same->end();
    }

    // Whether the separators starting at row `from` lie inside the ring of row `first`, judged run
    // by run after them.
    bool inside(int from, int first) const {
        const QString key = name(first);
        std::optional<int> pieceFirst, restFirst;
        bool found = false;
        const auto startsAtFirst = [&] { return pieceFirst && place(*pieceFirst) == place(first); };
        // The run that ends here comes back: through the first point, or as that point alone.
        const auto back = [&] { return pieceFirst && (found || (startsAtFirst() && !restFirst)); };
        for (int k = from; k < m_rows; ++k) {
            const ВидСтрокиТочек v = kind(k);
            if (v == ВидСтрокиТочек::Разделитель) {
                if (back())
                    return true;
                if (startsAtFirst())
                    return false;
                pieceFirst.reset();
                continue;
            }
            if (v == ВидСтрокиТочек::Маркер && !pointOf(k, first))
                return back();
            if (v != ВидСтрокиТочек::Точка)
                continue;
            if (name(k) != key)
                return back();
            if (!pieceFirst) {
                pieceFirst = k;
                continue;
            }
            if (startsAtFirst()) {
                if (!restFirst) {
                    restFirst = k;
                    continue;
                }
                if (place(k) == place(first))
                    return false;
                if (place(k) == place(*restFirst))
                    return true;
                continue;
            }
            if (place(k) == place(*pieceFirst))
                return false;
            found = found || place(k) == place(first);
        }
        return back();
    }

private:
    const TextGrid& m_grid;
    const std::vector<СтрокаТочек>& m_строки;
    const ЧтениеКонтуровТочек& m_чтение;
    int m_rows;
    int m_firstCoordinate;
    std::optional<QHash<QString, std::vector<int>>> m_rowsOf;
};

}  // namespace

// One pass over the rows, in table order, that decides both what each row between two runs of
// points is and where each contour starts and ends, so that every reader sees the same contours.
// A contour starts at its first row after a break (a separator or a marker) or after the row that
// closed the one before, and ends at the first later point repeating its first point (its first
// row that is a point: a row of its Mt alone before it does not count). An unclosed contour ends
// before the next break, and a marker always ends it. A run of separators after an unclosed run
// lies inside the ring (a gap) where the rows read on past it come back to the ring's first point:
// a later run passing through that point, a lone row repeating it, or a run starting with it whose
// rest closes on its own first point (then the first point closes the ring and the rest is the
// next contour). A run that closes on its own first point, or starts at the ring's first point
// and goes on without closing, is a ring of its own. A caller that reads open pieces never reads
// a ring across a break; a table that names each row's contour ends a contour at a point of
// another contour. A designation alone with text besides the column naming contours (a point's
// own designation; in a table naming each row's contour, beside the contour's own name; in a
// table of one name column, a name that is no contour's designation) inside a ring (the run after
// it closes the ring) is a point without coordinates, not a marker.
void ТочкиТаблицы::отметитьВнутренние(const TextGrid& grid, const ПарыКоординат& пары, const ЧтениеКонтуровТочек& чтение) {
    const int rows = строк();
    РядыКонтуров ряды(grid, m_строки, пары, чтение);
    m_контуры.clear();
    std::optional<int> start, first;
    const auto close = [&](int last) {
        if (start)
            m_контуры.emplace_back(*start, std::max(last, *start));
        start.reset();
        first.reset();
    };
    for (int r = 1; r < rows; ++r) {
        СтрокаТочек& row = m_строки[static_cast<size_t>(r)];
        if (row.вид == ВидСтрокиТочек::Точка) {
            if (first && ряды.name(r) != ряды.name(*first))
                close(r - 1);
            if (!start)
                start = r;
            if (!first)
                first = r;
            else if (row.положения == ряды.place(*first))
                close(r);
            continue;
        }
        if (row.вид == ВидСтрокиТочек::Нечитаемая) {
            if (!start)
                start = r;
            continue;
        }
        if (first && ряды.pointOf(r, *first)) {
            безКоординат(row, r, пары);
            continue;
        }
        int end = r;
        bool marker = false;
        while (end < rows && разрыв(ряды.kind(end))) {
            marker = marker || ряды.kind(end) == ВидСтрокиТочек::Маркер;
            ++end;
        }
        if (!чтение.открытыеКонцы && first && !marker && end < rows && ряды.comesBack(r, *first) && ряды.inside(r, *first)) {
            for (int k = r; k < end; ++k)
                m_строки[static_cast<size_t>(k)].вид = ВидСтрокиТочек::Пропуск;
        } else {
            close(r - 1);
        }
        r = end - 1;
    }
    close(rows - 1);
}

bool ТочкиТаблицы::междуКонтурами(int row) const {
    return row >= 1 && row < строк() && разрыв(вид(row));
}

int ТочкиТаблицы::конецКонтура(int start) const {
    for (const auto& [first, last] : m_контуры)
        if (first <= start && start <= last)
            return last;
    // A row between contours: the rows after it up to the next break.
    const int last = строк() - 1;
    for (int r = start + 1; r <= last; ++r)
        if (междуКонтурами(r))
            return r - 1;
    return std::max(last, start);
}

const СтрокаТочек& ТочкиТаблицы::строка(int row) const {
    static const СтрокаТочек separator;
    return row >= 0 && row < строк() ? m_строки[static_cast<size_t>(row)] : separator;
}

std::optional<ПоложениеТочки> ТочкиТаблицы::положение(int row, size_t пара) const {
    const СтрокаТочек& r = строка(row);
    if (r.вид != ВидСтрокиТочек::Точка || пара >= r.положения.size())
        return std::nullopt;
    return r.положения[пара];
}

std::optional<ПоложениеТочки> ТочкиТаблицы::положениеПары(int row, size_t пара) const {
    const СтрокаТочек& r = строка(row);
    return пара < r.положения.size() ? r.положения[пара] : std::nullopt;
}

QList<int> ТочкиТаблицы::пропуски() const {
    QList<int> rows;
    for (int r = 1; r < строк(); ++r)
        if (вид(r) == ВидСтрокиТочек::Пропуск)
            rows.append(r);
    return rows;
}

QList<ЯчейкаНеЧисло> ТочкиТаблицы::нечитаемые() const {
    QList<ЯчейкаНеЧисло> cells;
    for (const СтрокаТочек& row : m_строки)
        if (row.вид == ВидСтрокиТочек::Нечитаемая)
            cells += row.ячейки;
    return cells;
}

ПарыКоординат ПарыКоординатТаблицы(const TextGrid& grid, PlanDescriptions& descriptions, int n) {
    const PlanDescriptions::Columns columns = descriptions.columnsOf(ИндексОписания(n));
    const auto caption = [&](int col) { return descriptions.ГрафНадпись(columns.first + col - 1); };
    ПарыКоординат pairs;
    for (int col = 1; col + 1 < grid.cols() && col < columns.count; ++col)
        if (ЧислаГрафыДвумяЗнаками(descriptions, n, col) && ЧислаГрафыДвумяЗнаками(descriptions, n, col + 1) &&
            начинаетсяС(caption(col), u'X', u'Х') && начинаетсяС(caption(col + 1), u'Y', u'У'))
            pairs.emplace_back(col, col + 1);
    return pairs;
}

QList<ЯчейкаНеЧисло> ПустыеКоординаты(PlanDocument& plan, PlanDescriptions& descriptions, int n,
                                     const ЧтениеКонтуровТочек& чтение, QList<int>* пропуски) {
    QList<ЯчейкаНеЧисло> cells;
    const TextGrid* grid = n < 0 ? nullptr : plan.grid(n);
    if (!grid)
        return cells;
    ПарыКоординат pairs = ПарыКоординатТаблицы(*grid, descriptions, n);
    if (pairs.empty())
        return cells;
    const ТочкиТаблицы points(*grid, std::move(pairs), чтение);
    for (const ЯчейкаНеЧисло& cell : points.нечитаемые())
        if (cell.текст.isEmpty())
            cells.append(cell);
    if (пропуски)
        *пропуски = points.пропуски();
    return cells;
}

bool ОткрытыеКонцыУточняемого(const QString& вид, int версияXML) {
    const QString value = ОбрезатьПробелы(вид);
    if (версияXML < 4 || value.isEmpty() || value == u"-")
        return false;
    if (версияXML == 4)
        return ЧислоЦеликом(value).value_or(0) != 0;
    QString code = НайтиВКлассификаторе(value, версияXML == 5 ? QStringLiteral("dVidUU") : QStringLiteral("dVidUU2017"));
    if (code.isEmpty() && ЧислоЦеликом(value))
        code = value;
    return !code.isEmpty() && ЧислоЦеликом(code).value_or(0) != 0;
}
