#pragma once

#include <QString>

#include <vector>

class TextGrid;

// ПлощадьТочек: an area the points of a plot's (or part's) table give, as F9 on its area field
// computes it, in square metres before rounding, and the admissible error of that area (not
// rounded either).
struct ПлощадьТочек {
    double площадь = 0;
    double погрешность = 0;
};

// ПлощадиТочек: the areas of the table's own points (X, Y and Mt in columns x, y and err; a table
// of two pairs read in its refined pair), read from a copy of the table as the calculation reads
// it, nothing asked or changed: one for each way of taking the rings F9 asks about (a ring inside
// another that carries another designation is an inner boundary, or a contour of its own; up to
// ten such rings, beyond that the two ways of taking all of them alike). None when a contour
// encloses no area, when the topology of the rings names one (КонтурТаблицы::Изъян) or, with
// `кольцаИзЧастей` (the pieces of an adjacent plot's boundary), when the pieces form no ring: the
// export names those contours itself.
std::vector<ПлощадьТочек> ПлощадиТочек(const TextGrid& grid, int x, int y, int err, bool кольцаИзЧастей, bool формула1996);

// ЗамечаниеОПлощади: the remark on an area field that states an area which is not the area of the
// plot's own points: the area the field states (its first number, the one the document writes)
// differs from the nearest of `figures` by more than that figure's admissible error, and by more
// than half a square metre (the rounding of the area F9 writes). It names both figures, the
// difference and the admissible error. "" when the stated area is within it, when there is no
// figure to compare with, or when the field states no number.
QString ЗамечаниеОПлощади(const QString& stored, const std::vector<ПлощадьТочек>& figures);
