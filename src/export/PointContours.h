#pragma once

#include <QString>

#include <vector>

#include "geometry/TableContours.h"

class TextGrid;

// One contour of a point table as the contour reading of the point tables divides the grid:
// its designation (":ЗУ1", ":ЗУ1(2)"), its first and last grid row, whether it is an outer
// boundary (an inner one is a hole of the outer contour before it), and its area in square
// metres (negative for a hole).
struct КонтурТочек {
    QString обозначение;
    int перваяСтрока = 0;
    int последняяСтрока = -1;
    bool внешний = true;
    double площадь = 0;
};

// The contours of a point table as the calculations read them (КонтурыИзТаблицы of the
// points-and-contours library), without asking anything: the export never renumbers the
// user's contours. Reads a copy of the grid, which it returns in `tidied` (the rows of the
// contours are rows of that copy). With `кольцаИзЧастей` the pieces of an adjacent plot's boundary
// are read as the rings they form (ПараметрыКонтуров::КольцаИзЧастей).
std::vector<КонтурТочек> КонтурыТаблицыТочек(const TextGrid& grid, int колонкаX, int колонкаY, int колонкаПогрешности,
                                             const QString& обозначение, TextGrid& tidied, bool кольцаИзЧастей = false);

// The same reading, every contour as the points-and-contours library gives it (its error and kind
// besides), in the table's order; `колонкаX` and `колонкаY` become the columns read (a table of two
// pairs is read in its refined pair).
КонтурыТаблицы КонтурыКопииТаблицы(const TextGrid& grid, int& колонкаX, int& колонкаY, int колонкаПогрешности,
                                   const QString& обозначение, TextGrid& tidied, bool кольцаИзЧастей = false);
