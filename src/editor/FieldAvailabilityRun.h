#pragma once

#include <QList>

#include "model/FieldAvailability.h"

class SectionEditorEngine;

// The section editor's side of the field availability rules (model/FieldAvailability.h):
// which instance they apply to, reading the plan's values, and handing the result to the
// controls.

// What the rules need of the controls of the fields, addressed by element number.
class ЭлементыДоступности {
public:
    virtual ~ЭлементыДоступности() = default;
    // Whether the value control of element n is enabled now.
    virtual bool доступно(int n) const = 0;
    // Enables or disables one part (a single ЧастьПоля) of element n. A control that has
    // no enabled state (the line of a separator) or that the field lacks is passed over.
    // ЧастьЦветТаблицы gives the grid's fixed cells the text colour of button text while
    // enabled and of button shadow while disabled.
    virtual void установитьДоступность(int n, ЧастьПоля часть, bool доступно) = 0;
    // УбратьКомбо: hides the floating cell editors of the grids.
    virtual void убратьКомбо() = 0;
};

// Carries out the steps for a section instance, in order.
void ПрименитьШагиДоступности(const QList<ШагДоступности>& шаги, int экземпляр, ЭлементыДоступности& элементы);

// ДоступностьПолей(n) for the generation in force:
//  - n other than 0: n is the element number of a controlling field just changed; its rule
//    and the follow-up rules run for its instance;
//  - n = 0: every rule whose controlling field belongs to the section of the selected tab,
//    for the instance of that tab, when that instance exists.
// Nothing happens below generation 5, nor for an editor over other description records than
// the current tables (CurrentDescriptions), which the rules read. Returns the steps carried
// out.
QList<ШагДоступности> ДоступностьПолей(SectionEditorEngine& редактор, int n, ЭлементыДоступности& элементы);
