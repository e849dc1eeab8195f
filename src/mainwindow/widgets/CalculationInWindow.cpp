#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include "mainwindow/widgets/CalculationInWindow.h"

#include "calc/CalculateCommand.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/CommandWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/PlanEnvironment.h"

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

namespace {

// True when the box of a table shows every row of it (the last one may lose its bottom line to
// the box's frame).
bool ВсеСтрокиВидны(const GridView& grid) {
    const int last = grid.verticalHeader()->count() - 1;
    return last < 0 || grid.verticalHeader()->sectionPosition(last) + grid.rowHeight(last) * 3 / 4 <= grid.viewport()->height();
}

// A table whose box stands at the foot of the page has no room to grow into: the page moves on
// a row at a time while the table stays on it, until its box shows every row.
void ПоказатьСтрокиТаблицы(CommandWindow& window, int n) {
    SectionEditor* editor = window.sectionEditor();
    GridView* grid = editor ? editor->gridOf(n) : nullptr;
    if (!grid || !grid->isVisible())
        return;
    QScrollBar* page = editor->pageScrollBar();
    while (!ВсеСтрокиВидны(*grid) && page->value() < page->maximum()) {
        const int before = page->value();
        page->setValue(before + 1);
        grid = editor->gridOf(n);
        if (!grid || !grid->isVisible()) {
            page->setValue(before);
            return;
        }
    }
}

}  // namespace

void РасчетОкна(CommandWindow& window) {
    const int n = ПолеРасчета(window, QApplication::focusWidget());
    Расчет(window.planEnvironment(), n);
    // A table the calculation filled gets the box of its new rows at once, not when its tab is
    // shown again.
    SectionEditorEngine& engine = window.editorEngine();
    if (!engine.ПоказанныйРаздел.isEmpty()) {
        engine.ПоказатьПоказанный();
        ПоказатьСтрокиТаблицы(window, n);
    }
}
