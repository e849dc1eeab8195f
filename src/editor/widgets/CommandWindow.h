#pragma once

#include "editor/CommandContext.h"
#include "editor/widgets/EditorWindow.h"

class EditCommand;
class SectionEditor;
class QWidget;

// The commands' context with its widgets: the window itself (their dialogs open over it, their
// objects are its children, they show its caption) and the section editor that lays out the
// current page's fields and tables. As an editor window (EditorWindow.h) it serves the field
// events and the clipboard that a sub-document editor runs as well.
class CommandWindow : public CommandContext, public EditorWindow {
public:
    // The section editor of the window.
    virtual SectionEditor* sectionEditor() const = 0;
    // The window's edit command (the settings, the special editors of fields and rows).
    virtual EditCommand& editCommand() const = 0;
    // Opens a plan that another window hands over (the exchange's "open the plan"): unsaved
    // changes are asked about first; false when the user cancels.
    virtual bool открытьПланСоСтороны(const QString& path) = 0;

    // EditorWindow over the section editor and its engine: the next field by the page's rows
    // (СледующийЭлемент), keyRed through the window's buttons, the fields quiet while a plan is
    // being filled (ИдетЗагрузка), a search narrowed while the settings' МПФильтр is ticked.
    SectionEditor* редакторПолей() const override { return sectionEditor(); }
    SectionEditorEngine* движокПолей() const override { return &editorEngine(); }
    PlanDescriptions* описаниеПолей() const override;
    PlanDocument& документПолей() override;
    QWidget* следующееПоле(int n) override;
    void нажатьРедактировать() override { нажатьКнопку(QStringLiteral("keyRed")); }
    bool поляЗаполняются() const override;
    QString фильтрПоиска(int d) const override;
    bool выполнитьКоманду(const QString& key) override;
};
