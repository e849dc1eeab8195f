#pragma once

#include <QString>

#include <vector>

// What the tables of methods and accuracies are built from, kept as data: the six target
// tables, the point tables each takes in by generation, and the columns read from them.

// The target tables, in their order; -1 for a key that is none of them.
int ИндексТаблицыИзмерений(const QString& key);
// The title of a target table in the question about a table that is not empty.
QString ЗаголовокТаблицыИзмерений(int index);

// One source: a point table ("" for a source without one), the field holding the designation
// of the plot or part of that table, and the field of the plot a part belongs to ("" for plot
// tables).
struct ИсточникИзмерений {
    QString таблица;
    QString номер;
    QString родитель;
};

// The sources of a target table in a generation, in the order they are walked.
std::vector<ИсточникИзмерений> ИсточникиИзмерений(const QString& key, int версияXML);

// The X, Y and mean-square-error columns read from a point table.
struct СтолбцыИзмерений {
    int x = 2;
    int y = 3;
    int погрешность = 4;
};
СтолбцыИзмерений СтолбцыТочекИзмерений(const QString& table, int версияXML);

// Point tables of whole plots (one group of contours per table); the others hold parts.
bool ТаблицаТочекУчастка(const QString& table);
