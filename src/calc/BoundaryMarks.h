#pragma once

#include "calc/PointTableNumbering.h"

class PlanDocument;
class Prompter;
class TextGrid;
class ТаблицыПлана;

// The calculate command in the act of handing over boundary marks (section АктСдачи).

// On the marks table АСТочки: its side lengths or a copy of coordinates into it
// (РасстоянияИПереносКоординат asks which); then the common end.
ИтогВетвиРасчета РасчетТаблицыЗнаков(TextGrid& marks, const ТаблицыПлана& plan, Prompter& prompter,
                                      ДиалогКопированияКоординат& dialog = диалогКопирования());

// On the field АктСдачиКолМежЗн (element `field`): the number of rows of the marks table of the
// same instance that hold anything besides "" and "-". A field that already holds text asks
// "Количество межевых знаков уже расчитано, заменить данные?"; No ends the command at once.
// The count is written as text and marks the plan changed.
ИтогВетвиРасчета КоличествоМежевыхЗнаков(PlanDocument& plan, int field, const TextGrid* marks, Prompter& prompter);
