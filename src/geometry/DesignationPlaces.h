#pragma once

// One number, one place: a designation a point table gives to two different places.

#include <QString>

#include <cstddef>
#include <vector>

#include "plan/PointCoordinates.h"

class TextGrid;

// A designation column of a point table and the coordinate pair (an index into the table's pairs)
// whose places it names: where the columns before the first coordinate give each pair its own (a
// table with existing and refined pairs: column 1 the existing, column 2 the refined), column 1 + p
// names pair p; else column 1 names each pair's places.
struct ГрафаОбозначения {
    int графа = 1;
    size_t пара = 0;
};

// The designation columns of a table read in these pairs, as above.
std::vector<ГрафаОбозначения> ГрафыОбозначений(const ПарыКоординат& пары);

// One designation at two different places: the designation as typed (trimmed), the first row that
// gives it a place and a later row that gives it another, both places, and the column it stands in.
struct ДваМестаОбозначения {
    QString обозначение;
    int строка = 0;
    ПоложениеТочки место;
    int другая = 0;
    ПоложениеТочки другоеМесто;
    int графа = 1;
    bool operator==(const ДваМестаОбозначения&) const = default;
};

// Every row of the table that gives a designation another place than the first row giving it one,
// each such place once (its first row), in row order: a designation typed at three places gives
// two, a ring closed at the other place gives one. Only point rows of the one reading
// count (ТочкиТаблицы), each pair's designation against the place in that pair; an empty
// designation, "-" and a pair the row leaves empty name nothing. Places compare exactly, as the
// numbers read: 100.5 and 100.50 are one place, so a ring's closing row and a point typed again are
// never named. The designations compare as typed, trimmed of blanks: «н1» and «Н1» are two.
std::vector<ДваМестаОбозначения> ОбозначенияВДвухМестах(const TextGrid& grid, const ТочкиТаблицы& точки,
                                                        const std::vector<ГрафаОбозначения>& графы);
// The same over the table read once in `пары` (closed rings), its designation columns by
// ГрафыОбозначений.
std::vector<ДваМестаОбозначения> ОбозначенияВДвухМестах(const TextGrid& grid, const ПарыКоординат& пары);

// The words a message names one by, after its table: «точка 1 указана в двух разных местах: строка 2
// (X 400100.00, Y 1200200.00) и строка 9 (X 400105.00, Y 1200210.00)».
QString ОписаниеДвухМест(const ДваМестаОбозначения& места);
