#pragma once

#include <QString>

#include <vector>

#include "calc/ContourList.h"

class TextGrid;

// How the contours of a point table of parts become parts and contours of parts, with their
// areas and admissible errors.

// The settings the errors follow.
struct ПравилаПогрешности {
    bool МПФормула = false;
    bool МППогрешностьЦелая = false;
    int версияXML = 8;
};

// Where the points of a contour are read for K.
struct ТочкиЧастей {
    const TextGrid* grid = nullptr;
    int столбецX = 2;
    int столбецY = 3;
};

// A contour of a part: the full designation, its area (2 decimals) and error.
struct КонтурЧасти {
    QString обозначение;
    double площадь = 0;
    float погрешность = 0;
};

// A part: the base designation, the area as a whole number, the error from the unrounded
// sum, and, for a part of several outer rings, its contours.
struct ЧастьУчастка {
    QString основа;
    double площадь = 0;
    float погрешность = 0;
    int внешних = 0;
    std::vector<КонтурЧасти> контуры;
};

// The parts of the contours, in order: each takes the consecutive entries whose base equals
// its own. Entries without a default error get 0.1 (and `погрешностьПоУмолчанию` is set);
// negative areas are reported by their messages.
std::vector<ЧастьУчастка> ЧастиКонтуров(СписокКонтуров& контуры, const ТочкиЧастей& точки,
                                        const ПравилаПогрешности& правила, bool& погрешностьПоУмолчанию);
