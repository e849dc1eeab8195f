#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

#include "plan/PointCoordinates.h"

#include "app/NumberReading.h"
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

ТочкиТаблицы::ТочкиТаблицы(const TextGrid& grid, ПарыКоординат пары) {
    const int rows = std::max(grid.rows(), 0);
    m_строки.resize(static_cast<size_t>(rows));
    for (int r = 1; r < rows; ++r) {
        m_строки[static_cast<size_t>(r)] = строкаОтдельно(grid, r, пары);
        if (m_строки[static_cast<size_t>(r)].вид == ВидСтрокиТочек::Нечитаемая &&
            m_строки[static_cast<size_t>(r)].ячейки.isEmpty())
            безКоординат(m_строки[static_cast<size_t>(r)], r, пары);
    }
    // A designation alone inside a contour, a later row before the next separator closing it
    // (repeating its first point), is a point without coordinates, not a marker.
    std::optional<std::vector<std::optional<ПоложениеТочки>>> first;
    const auto closesLater = [&](int from) {
        for (int k = from + 1; k < rows; ++k) {
            const СтрокаТочек& later = m_строки[static_cast<size_t>(k)];
            if (later.вид == ВидСтрокиТочек::Разделитель)
                return false;
            if (later.вид == ВидСтрокиТочек::Точка && later.положения == *first)
                return true;
        }
        return false;
    };
    for (int r = 1; r < rows; ++r) {
        СтрокаТочек& row = m_строки[static_cast<size_t>(r)];
        switch (row.вид) {
        case ВидСтрокиТочек::Разделитель:
            first.reset();
            break;
        case ВидСтрокиТочек::Маркер:
            if (first && closesLater(r))
                безКоординат(row, r, пары);
            else
                first.reset();
            break;
        case ВидСтрокиТочек::Точка:
            if (!first)
                first = row.положения;
            else if (row.положения == *first)
                first.reset();
            break;
        case ВидСтрокиТочек::Нечитаемая:
            break;
        }
    }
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

QList<ЯчейкаНеЧисло> ПустыеКоординаты(PlanDocument& plan, PlanDescriptions& descriptions, int n) {
    QList<ЯчейкаНеЧисло> cells;
    const TextGrid* grid = n < 0 ? nullptr : plan.grid(n);
    if (!grid)
        return cells;
    ПарыКоординат pairs = ПарыКоординатТаблицы(*grid, descriptions, n);
    if (pairs.empty())
        return cells;
    for (const ЯчейкаНеЧисло& cell : ТочкиТаблицы(*grid, std::move(pairs)).нечитаемые())
        if (cell.текст.isEmpty())
            cells.append(cell);
    return cells;
}
