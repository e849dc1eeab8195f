#pragma once

#include <vector>

#include "geometry/DrawingPoint.h"
#include "geometry/TableContours.h"

class TextGrid;
class ПрогонРасчета;
enum class ИтогРасчета;

// The formed plots of the territory scheme (СхемаКПТОбрЗУ) from the drawing model of the section.

// `ОбозначенияИПлощади`: cuts the model's points into rings, keeps the rings of formed plots
// (":ЗУ" in the designation, no "/"), their holes and the unnamed rings that lie inside them,
// and writes a row per plot into `target`: the designation (up to its "("), the summed area as
// a whole number, the grid rows of its first and last point. The ring entries, model indexes
// of their first and last point, the areas (negative for a hole) and the plot mark
// (СоотношениеСторон 1) go into `контуры`. True when a row was written (the plan changed).
//
// With the contour of each point (one number per point, as the one reading of its point table
// divides the table: ТочкиТаблицы::контуры) a ring is the run of points of one contour. Without it
// a ring ends at a point that repeats its first point (designation and coordinates), at the last
// point, or before a point of another contour key: that point starts the next ring.
bool ОбозначенияИПлощади(TextGrid& target, const МассивТочек& точки, КонтурыТаблицы& контуры,
                         const std::vector<int>* контурТочки = nullptr);

// The calculation of СхемаКПТОбрЗУ: the table question, the model of the section instance,
// then ОбозначенияИПлощади.
ИтогРасчета ОбразуемыеУчасткиСхемы(ПрогонРасчета& прогон);
