#pragma once

#include <QString>

#include <vector>

class Prompter;
class TextGrid;
class ТаблицыПлана;

// One entry of the list of tables whose points can be numbered: the designation, X and Y columns
// (the existing pair in a table with two pairs). A designation column of 0 stands for the grid's
// current column (the tables with a designation and a refined designation).
struct ТаблицаНумерации {
    QString Таблица;
    int ГрафаОбозначения;
    int ГрафаX;
    int ГрафаY;
};

// The tables of a schema generation: 15 entries below generation 6, 18 from 6 on.
const std::vector<ТаблицаНумерации>& ТаблицыНумерации(int версияXML);

// Numbers the points without designation in rows first..last of the point table `key` (its grid
// `grid`), after the question "Пронумеровать точки? (отмена будет невозможна)". A row with an
// empty designation cell takes the designation of the first point of the plan registry lying on
// exactly its coordinates; otherwise the next free number (НомерТочкиБольш), with the prefix "н"
// when the range begins with an empty designation or one starting with "н"/"Н". Points numbered
// join the registry, so a closing row repeats its contour's first designation. Rows that carry a
// designation (a blank included) and rows without any coordinate are left alone, and no other
// table is touched. `currentColumn` is the grid's current column, `section` the key of the
// section being edited (КодРазделаУчастка). Returns the number of rows written; 0 on No or for a
// table outside the list.
int ПеренумероватьТочки(const QString& key, TextGrid& grid, int first, int last, int currentColumn,
                        const ТаблицыПлана& plan, const QString& section, Prompter& prompter);
