#include "plan/PlanDescriptions.h"

#include "app/NumberText.h"

PlanDescriptions::Columns PlanDescriptions::columnsOf(int d) {
    Columns columns;
    if (d < 0 || d >= fieldCount())
        return columns;
    const QString table = ЗаклИмя(d);
    if (table.isEmpty())
        return columns;
    const std::optional<int> first = НомерНачальныйТаблицы(table);
    if (!first)
        return columns;
    columns.first = *first;
    for (int c = *first; c < columnCount() && ГрафТаблица(c) == table; ++c)
        ++columns.count;
    return columns;
}

double ЧислоОписания(const QString& item) { return ЧислоТекста(QString(QStringLiteral("0") + item)); }
