#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

#include "plan/PointCoordinates.h"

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

ПустыеКоординатыСтроки ПустыеКоординатыТочки(const TextGrid& grid, int row, int x, int y, bool однаПара) {
    if (row < 1 || row >= grid.rows() || !grid.contains(row, x) || !grid.contains(row, y))
        return {};
    const bool безX = КоординатаНеЗаполнена(grid.textView(row, x));
    const bool безY = КоординатаНеЗаполнена(grid.textView(row, y));
    if (безX != безY)
        return {безX, безY};
    if (!безX || !однаПара || x != 2 || y != 3 || КоординатаНеЗаполнена(grid.textView(row, 1)))
        return {};
    for (int col = 2; col < grid.cols(); ++col)
        if (col != x && col != y && !КоординатаНеЗаполнена(grid.textView(row, col)))
            return {true, true};
    return {};
}

QList<ЯчейкаНеЧисло> ПустыеКоординаты(PlanDocument& plan, PlanDescriptions& descriptions, int n) {
    QList<ЯчейкаНеЧисло> cells;
    const TextGrid* grid = n < 0 ? nullptr : plan.grid(n);
    if (!grid)
        return cells;
    const PlanDescriptions::Columns columns = descriptions.columnsOf(ИндексОписания(n));
    const auto caption = [&](int col) { return descriptions.ГрафНадпись(columns.first + col - 1); };
    std::vector<std::pair<int, int>> pairs;
    for (int col = 1; col + 1 < grid->cols() && col < columns.count; ++col)
        if (ЧислаГрафыДвумяЗнаками(descriptions, n, col) && ЧислаГрафыДвумяЗнаками(descriptions, n, col + 1) &&
            начинаетсяС(caption(col), u'X', u'Х') && начинаетсяС(caption(col + 1), u'Y', u'У'))
            pairs.emplace_back(col, col + 1);
    for (int row = 1; row < grid->rows() && !pairs.empty(); ++row)
        for (const auto& [x, y] : pairs) {
            const ПустыеКоординатыСтроки empty = ПустыеКоординатыТочки(*grid, row, x, y, pairs.size() == 1);
            if (empty.x)
                cells.append({row, x, QString()});
            if (empty.y)
                cells.append({row, y, QString()});
        }
    return cells;
}
