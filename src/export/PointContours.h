#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TextGrid;

// One contour of a point table as the contour reading of the point tables divides the grid:
// its designation (":ЗУ1", ":ЗУ1(2)"), its first and last grid row, and whether it is an
// outer boundary (an inner one is a hole of the outer contour before it), and its area in
// square metres (negative for a hole).
struct КонтурТочек {
    QString обозначение;
    int перваяСтрока = 0;
    int последняяСтрока = -1;
    bool внешний = true;
    double площадь = 0;
};

// Reads the contours of a point table: the grid, its X, Y and mean-square-error columns and
// the designation of a contour no marker row names.
using ЧтениеКонтуров = std::function<std::vector<КонтурТочек>(const TextGrid& grid, int колонкаX, int колонкаY,
                                                              int колонкаПогрешности, const QString& обозначение)>;

// The reading the exports use. The points-and-contours library provides it; until it is
// installed there is none, and the exports say that point tables cannot be read yet.
void УстановитьЧтениеКонтуров(ЧтениеКонтуров чтение);
// The contours of a point table; nothing when no reading is installed.
std::optional<std::vector<КонтурТочек>> КонтурыТаблицыТочек(const TextGrid& grid, int колонкаX, int колонкаY,
                                                              int колонкаПогрешности, const QString& обозначение);
