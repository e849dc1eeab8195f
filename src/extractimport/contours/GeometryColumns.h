#pragma once

#include "geometry/PointTableWriter.h"

class PlanDescriptions;

// The columns the extract import writes its points into, by the target and the options.
// The tables are data (GeometryColumns.cpp), one row per case, the first that applies.

// What decides the columns of a text section.
struct ЦельТочекИмпорта {
    bool графический = false;   // a drawing section
    bool уточняемые = false;    // the points table has existing and refined columns
    bool вИзмененные = false;   // the target is "ИзмененныеУчастки"
    bool уточненные = false;    // the option to write into the refined columns
    int версия = 8;             // ВерсияXML
    int D = 1, X = 2, Y = 3;    // the section's designation, X and Y columns
    int допТекст = 0;           // the drawing section's column of the accuracy text
};

// A parcel's points (the parcel geometry import).
ГрафыЗаписиТочек ГрафыТочекУчастка(const ЦельТочекИмпорта& цель);
// The points of one object whose boundary table follows (ЗаполнитьГраницы).
ГрафыЗаписиТочек ГрафыТочекОбъекта(const ЦельТочекИмпорта& цель);
// A part's points written straight into the part's points table `таблица`, its columns found
// by their keys, since the part tables differ between generations: the designation in column
// 1; X and Y in the columns whose keys end in "X" and "Y", or, when the table keeps existing
// coordinates beside the refined ones ("XС", "YС") and the characteristic columns were chosen,
// in those; the accuracy in the column ending in "СрКвадПогрешность" (its existing twin
// "…Сущ" with the existing coordinates) and the fixing text in the one ending in "Примечание".
// A table without such a column gets no such value. `второе`: the second-generation reader,
// which writes the designation, X and Y into columns 1, 2 and 3 only.
ГрафыЗаписиТочек ГрафыТочекЧасти(const ЦельТочекИмпорта& цель, bool второе, PlanDescriptions& описания,
                                 const QString& таблица);

// Below generation 4 the tables of refined points keep the accuracy and the fixing text in
// the columns whose keys end in "НормТочность" and "ЗакреплениеТочки": the numbers of the
// tables above would put the accuracy over the refined Y. Given the points table, those two
// columns replace the table's numbers (0 where the table has no such column).
void ГрафыТочностиПоКлючам(ГрафыЗаписиТочек& графы, const ЦельТочекИмпорта& цель, PlanDescriptions& описания,
                           const QString& таблица);
