#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TextGrid;

// A row of adjacent plots names the points of the boundary it shares with the plot as single
// designations and ranges ("13-12,12-11", "н1", "5-н2") separated by commas.

// The designations the text names: every single point and both ends of every range, trimmed,
// in their order, each once.
QStringList ТочкиСмежнойГраницы(const QString& текст);

// Those of them that stand nowhere in the designation column of the plot's point table (the
// parent's points left in a plot formed by its division, a point renamed since): the row speaks
// of a boundary the plot no longer has.
QStringList ТочкиВнеТаблицы(const QString& текст, const TextGrid& точки, int графаОбозначения = 1);

class PlanDocument;

// One row of a formed plot's adjacent plots whose boundary names points its point table does
// not hold.
struct СтрокаСмежногоВнеТаблицы {
    int строка = 0;       // grid row of the adjacent plots' table
    QStringList точки;    // the designations not in the plot's table
};

// The rows of the adjacent plots of instance j of the formed plots (ОУСведСмеж) that name points
// outside the plot's point table (ОУТочкиЗемУч of the same instance), in row order; none while
// that table names no point. F9 on the table, the print and the export check say them alike.
std::vector<СтрокаСмежногоВнеТаблицы> СмежныеВнеТаблицыОбразуемого(const PlanDocument& план, int j);

// The words for such a row: which points, and that the row belongs to another plot's boundary.
QString ЗамечаниеСмежногоВнеТаблицы(const QStringList& точки);

// The same rows in words, one line each: "строка N (the row's boundary text): " and the remark.
QStringList ЗамечанияСмежныхОбразуемого(const PlanDocument& план, int j);
