/*
 * Resolves a plan place in narrowing steps: tab, then scroll position, then control, each step
 * relying on the one before. The tab is found by section and instance; the field's offset in its
 * section becomes the scroll value; its element number leads to a grid or a single control. A null
 * place or a window with no editor ends the jump silently.
 */
#include "mainwindow/widgets/PlanPlaceJump.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/CommandWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "export/ExportDocument.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "platform/StatusSink.h"

#include <algorithm>

void ПерейтиКМестуПлана(CommandWindow& window, const ExportOrigin& place) {
    SectionEditorEngine& engine = window.editorEngine();
    SectionEditor* editor = window.sectionEditor();
    if (place.isNull() || !editor)
        return;
    // An instance of 0 or below is looked up as instance 1.
    const int instance = std::max(place.instance, 1);
    int index = -1;
    for (qsizetype i = 0; i < engine.tabs().size() && index < 0; ++i)
        if (engine.tabs()[i].section == place.section && engine.tabs()[i].instance == instance)
            index = int(i);
    if (index < 0) {
        window.statusSink().showStatus(
            QStringLiteral("Место «%1» не найдено среди вкладок плана.").arg(describePlace(place)));
        return;
    }
    engine.выбратьВкладкуКомандой(index);
    // A field outside its section's half-open range of records has no row to scroll to, so the
    // section's first field is focused instead.
    if (place.field < 0 || place.field < НачалоРаздела(place.section) || place.field >= НачалоРаздела(place.section + 1)) {
        window.ФокусПервогоПоля();
        return;
    }
    // The field's row first on the page (the last page where the section ends before it).
    editor->setScrollValue(place.field - НачалоРаздела(place.section));
    engine.ПоказатьПоказанный();
    const int n = НомерЭлемента(instance, place.field);
    if (GridView* grid = editor->gridOf(n)) {
        grid->setFocus(Qt::OtherFocusReason);
        const std::optional<int> first = НомерНачальныйТаблицы(ЗаклИмя(place.field));
        // Columns are numbered from the table's own first number: with first 12, column 14 gives
        // 14 - 12 + 1 = 3. A smaller or unknown number falls back to 1.
        const int column = first && place.column >= *first ? place.column - *first + 1 : 1;
        if (place.row > 0)
            grid->setCurrentGridCell(place.row, column);
        return;
    }
    if (QWidget* value = editor->Элемент(n, 0))
        value->setFocus(Qt::OtherFocusReason);
}
