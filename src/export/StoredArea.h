#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

#include "plan/PointCoordinates.h"

class PlanDocument;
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

// ЗамечаниеОПлощади: the remark on an area field that states an area, or an admissible error,
// which is not the one of the plot's own points.
// - The area the field states (its first number, the one the document writes) differs from the
//   nearest of `figures` by more than that figure's admissible error, and by more than half a
//   square metre (the rounding of the area F9 writes): the remark names both figures, the
//   difference and the admissible error.
// - Else, when the field states an admissible error (after "±", the one the document writes as the
//   inaccuracy), it differs from the admissible error of every figure whose area the stated one is
//   within by more than the rounding of the stated text (half a unit of its last decimal, never
//   less than half a hundredth, the finest F9 writes): the remark names both errors and the area
//   they belong to (an error F9 wrote before the points or their Mt changed).
// "" when the stated figures are within, when there is no figure to compare with, or when the
// field states no number.
QString ЗамечаниеОПлощади(const QString& stored, const std::vector<ПлощадьТочек>& figures);

// ЗамечаниеПоляПлощади: ЗамечаниеОПлощади of field d of the plan's instance `экземпляр` holding
// `значение`, against the figures (ПлощадиТочек) of the point table of the same instance, read as
// F9 reads it (the pieces of an adjacent refined plot in open pieces; МПФормула of the plan): the
// area fields F9 computes from the points of their section's table, a formed plot's
// ("ОУПлощадьЗемУч", its table "ОУТочкиЗемУч"), a refined plot's ("УУПлощадьЗемУч", the refined
// pair of "УУТочки") and a formed part's ("ОбразЧастиПлощадь", "ОбразЧастиА"). "" for another
// field, and when the table is missing or holds a point that cannot be read or a gap (the document
// names those at their cells and rows; `прочитанные`, when given, tells of the point tables the
// caller already read, by element number, whether each does).
QString ЗамечаниеПоляПлощади(const PlanDocument& план, int экземпляр, int d, const QString& значение, int версияXML,
                             const QHash<int, bool>* прочитанные = nullptr);

// The remarks ЗамечаниеПоляПлощади makes on the area fields of one instance of a section, each
// with its field (description index), in the order of the fields.
QList<std::pair<int, QString>> ЗамечанияПолейПлощади(const PlanDocument& план, int раздел, int экземпляр,
                                                   int версияXML);

// How a point table (field d) of an instance is read: the pieces of a refined plot of the adjacent
// kind (УУЭтоСмежник) in open pieces, every other table in closed rings.
ЧтениеКонтуровТочек ЧтениеТаблицыТочек(const PlanDocument& план, int экземпляр, int d, int версияXML);
