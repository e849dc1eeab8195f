#pragma once

#include <QString>

class СредаПлана;
class ПрогонРасчета;
enum class ИтогРасчета;

// Расчет, the calculate command (F9, the toolbar's "Calculate"): fills the field the engineer
// stands on from the rest of the plan. `элемент` is the element number of the current field,
// as the window found it (the grid entered last when a floating cell editor has the focus);
// a negative number means no field: the command says so and ends.
//
// The command reads its context once, hides the floating cell editors and runs the
// calculation of the field's key. A key without one gets its message. Unless the calculation
// ends the command early, the common end refreshes the window caption when the plan changed.
void Расчет(СредаПлана& среда, int элемент);

// The number of the case of the key table that serves a key (exact, case-sensitive
// comparison), 1 to 35; 0 for a key without a calculation.
int СлучайРасчета(const QString& key);

// A calculation of the key table.
using ОбработчикРасчета = ИтогРасчета (*)(ПрогонРасчета&);
