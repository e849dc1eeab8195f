#pragma once

#include "geometry/PointSet.h"

class CommandWindow;
class PlanDocument;

// The view command of the main window (the toolbar's "keyView" and F5): the drawing of the
// current tab's section instance in the drawing viewer, and the restyling written back into the
// section's tables when the engineer agrees.

// `ПросмотрЧертежа`: refuses a tab whose instance is not added or that has nothing to draw,
// builds the model, shows the viewer modally and, for a drawing section restyled in it, asks
// whether to keep the changes. The model lives only for the command.
void ПросмотрЧертежа(CommandWindow& window);

// `ЗаписатьЧертежВТаблицы`: the style cells of every restyled point and line record written into
// the grids of the instance the model was built from (`экземпляр`), with their pictures
// and colours; a record whose table is not a field of the description is skipped. The plan is
// marked changed and the main caption follows. Returns whether any cell was written.
bool ЗаписатьЧертежВТаблицы(PlanDocument& plan, int экземпляр, const НаборТочек& модель);
