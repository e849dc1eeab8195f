#include <QGroupBox>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "mainwindow/widgets/PlanPlaceInWindow.h"

#include "editor/EditButton.h"
#include "editor/PageLayout.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/CommandWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "export/ExportDocument.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "platform/StatusSink.h"

namespace {

// The control the engineer sees for field record d of the instance, and the record whose row
// holds it: the value control; for a field that keeps its value in a hidden box (its row
// shows only the fill button), the box of the next record that shows that value and opens the
// same dialog, else the fill button.
struct ВидимоеПоле {
    QWidget* control = nullptr;
    int record = -1;
};

ВидимоеПоле видимоеПоле(SectionEditor& editor, const PlanDescriptions& descriptions, int instance, int d) {
    const int n = НомерЭлемента(instance, d);
    if (ВидимостьЗначения(descriptions.ЗаклВид(d)) != ValueVisibility::AlwaysHidden)
        return {editor.Элемент(n, 0), d};
    if (РешитьКнопкуРедактировать(descriptions, n).вид == ДействиеКнопкиРедактировать::Вид::ОбзорПоля)
        if (QWidget* shown = editor.Элемент(n + 1, 0))
            return {shown, d + 1};
    return {editor.Элемент(n, 3), d};
}

// A field that is not open for input (the rules of availability greyed it) keeps the keyboard
// off every field: on its row's caption, or on the page when the caption is greyed too; the
// status line says why.
void недоступноеПоле(CommandWindow& window, SectionEditor& editor, int n, int record) {
    QWidget* caption = editor.Элемент(n, 1);
    QWidget* holder = caption && caption->isEnabled() && caption->isVisible() ? caption : editor.page();
    if (holder->focusPolicy() == Qt::NoFocus)
        holder->setFocusPolicy(Qt::ClickFocus);
    holder->setFocus(Qt::OtherFocusReason);
    window.statusSink().showStatus(
        QStringLiteral("Поле «%1» сейчас недоступно для ввода.").arg(ЗаклНадпись(record).trimmed()));
}

}  // namespace

void ПерейтиКМестуПлана(CommandWindow& window, const ExportOrigin& place) {
    SectionEditorEngine& engine = window.editorEngine();
    SectionEditor* editor = window.sectionEditor();
    if (place.isNull() || !editor)
        return;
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
    // The place is shown in the main window, which takes the keyboard from the window the jump
    // was asked in (the schema analyser, the list of problems).
    if (QWidget* main = window.окно()) {
        main->raise();
        main->activateWindow();
    }
    const int start = НачалоРаздела(place.section);
    if (place.field < 0 || place.field < start || place.field >= НачалоРаздела(place.section + 1)) {
        window.ФокусПервогоПоля();
        return;
    }
    // The field's row first on the page (the last page where the section ends before it).
    editor->setScrollValue(place.field - start);
    engine.ПоказатьПоказанный();
    const int n = НомерЭлемента(instance, place.field);
    if (GridView* grid = editor->gridOf(n)) {
        if (!grid->isEnabled()) {
            недоступноеПоле(window, *editor, n, place.field);
            return;
        }
        grid->setFocus(Qt::OtherFocusReason);
        const std::optional<int> first = НомерНачальныйТаблицы(ЗаклИмя(place.field));
        const int column = first && place.column >= *first ? place.column - *first + 1 : 1;
        if (place.row > 0)
            grid->setCurrentGridCell(place.row, column);
        return;
    }
    const ВидимоеПоле shown = видимоеПоле(*editor, engine.descriptions(), instance, place.field);
    if (!shown.control)
        return;
    // A box shown on the row after the field's is brought onto the page when the field's own
    // row left it no room.
    if (!shown.control->isVisible() && shown.record != place.field) {
        editor->setScrollValue(shown.record - start);
        engine.ПоказатьПоказанный();
    }
    if (!shown.control->isEnabled()) {
        недоступноеПоле(window, *editor, n, place.field);
        return;
    }
    shown.control->setFocus(Qt::OtherFocusReason);
}
