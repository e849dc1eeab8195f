/*
 * Supplies the parts of the description interface that do not depend on where the records are
 * stored: the column range of a table, the reading of numeric items and the default section data.
 * The section defaults forward to the shared section table.
 */
#include "plan/PlanDescriptions.h"

#include "app/NumberText.h"
#include "model/SectionTable.h"

// The columns of a table must stand next to each other, as counting stops at the first record with
// another table name. When nothing is found the count is 0, so a loop over the range does not run.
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

// The leading "0" also hides a sign: "-1" is read as "0-1" and gives 0.
double ЧислоОписания(const QString& item) { return ЧислоТекста(QString(QStringLiteral("0") + item)); }

int PlanDescriptions::числоРазделов() const { return ЧислоРазделов; }
QString PlanDescriptions::ключРаздела(int s) const { return РазделКлюч(s); }
QString PlanDescriptions::ярлыкРаздела(int s) const { return РазделЯрлык(s); }
QString PlanDescriptions::заголовокРаздела(int s) const { return ЗаголовокРаздела(s); }
bool PlanDescriptions::разделВНовомПлане(int s) const { return РазделВНовомПлане(s); }
bool PlanDescriptions::разделПовторяемый(int s) const { return РазделПовторяемый(s); }

// The search goes through the virtual methods, so it also serves a class that names its own
// sections; the first match wins.
int PlanDescriptions::номерРаздела(const QString& key) const {
    for (int s = 0; s < числоРазделов(); ++s)
        if (ключРаздела(s).compare(key, Qt::CaseInsensitive) == 0)
            return s;
    return -1;
}
