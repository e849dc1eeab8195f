#include "editor/widgets/WindowCalculation.h"

#include "calc/CalculateCommand.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/CommandWindow.h"
#include "plan/PlanEnvironment.h"

#include <QApplication>

int ПолеРасчета(CommandWindow& window, const QWidget* focus) {
    const int lastGrid = window.editorEngine().FGIndex;
    if (!focus)
        return lastGrid;
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        if (const auto* grid = qobject_cast<const GridView*>(w))
            // The grid itself, or one of the editors it lays over its cells.
            return w == focus ? ЭлементНомер(grid) : lastGrid;
        const int n = ЭлементНомер(w);
        if (n >= 0)
            return n;
        if (w->isWindow())
            break;
    }
    return -1;
}

void РасчетОкна(CommandWindow& window) {
    Расчет(window.planEnvironment(), ПолеРасчета(window, QApplication::focusWidget()));
    // A table the calculation filled gets the box of its new rows at once, not when its tab is
    // shown again.
    SectionEditorEngine& engine = window.editorEngine();
    if (!engine.ПоказанныйРаздел.isEmpty())
        engine.ПоказатьПоказанный();
}
