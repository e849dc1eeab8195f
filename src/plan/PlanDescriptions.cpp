#include "plan/PlanDescriptions.h"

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

double ЧислоОписания(const QString& item) {
    // Val("0" & item): the digits at the start, with an optional fraction after ".".
    const QString text = QStringLiteral("0") + item;
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        qsizetype fraction = end + 1;
        while (fraction < text.size() && text[fraction].isDigit() && text[fraction].unicode() < 128)
            ++fraction;
        end = fraction;
    }
    return text.left(end).toDouble();
}

