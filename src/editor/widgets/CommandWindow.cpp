/*
 * Answers what field events and the clipboard ask of an editor window by passing each question to
 * the section editor's engine, its plan or the command registry, keeping no state of its own.
 */
#include "editor/widgets/CommandWindow.h"

#include "app/Globals.h"
#include "editor/CommandRegistry.h"
#include "editor/FieldEventRules.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

PlanDescriptions* CommandWindow::описаниеПолей() const { return &editorEngine().descriptions(); }

PlanDocument& CommandWindow::документПолей() { return editorEngine().plan(); }

bool CommandWindow::выполнитьКоманду(const QString& key) { return commands().выполнить(key); }

QWidget* CommandWindow::следующееПоле(int n) {
    SectionEditorEngine& engine = editorEngine();
    const int target = СледующийЭлемент(engine.descriptions(), n, engine.ПоследнийЭлементСтраницы);
    // A negative number means there is no next field, and the caller gets nullptr.
    return target >= 0 ? sectionEditor()->Элемент(target) : nullptr;
}

bool CommandWindow::поляЗаполняются() const { return ИдетЗагрузка; }

QString CommandWindow::фильтрПоиска(int d) const {
    // The lists of the cells are searched whole.
    if (d < 0)
        return {};
    PlanDescriptions& descriptions = editorEngine().descriptions();
    const int filter = descriptions.НомерЗакладки(QStringLiteral("МПФильтр"));
    // A missing МПФильтр field gives a negative number and, like an unticked one, leaves the
    // search unfiltered.
    return filter >= 0 && editorEngine().plan().checked(filter) ? descriptions.ЗаклРезерв(d) : QString();
}
