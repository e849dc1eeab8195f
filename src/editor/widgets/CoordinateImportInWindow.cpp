/*
 * Connects the coordinate import to the main window. Registration creates an owner object that
 * installs the three import dialogs for the window's lifetime and binds the "ImpToch" command.
 * When the command runs, it works out the place of the import from the selected tab and the focus,
 * collects the editor's tables and starts the import with the insert options.
 */
#include "editor/widgets/CoordinateImportInWindow.h"

#include "editor/CommandRegistry.h"
#include "editor/EditorPlanTables.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/PlanFileCommands.h"
#include "editor/widgets/WindowCalculation.h"
#include "geometry/InsertOptions.h"
#include "import/CoordinateImportCommand.h"
#include "import/widgets/DefaultStylesDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "import/widgets/TextImportDialog.h"

#include <QApplication>
#include <QObject>

namespace {

// The import's dialogs over the window, installed while the window lives.
class ImportDialogsOwner final : public QObject {
public:
    // Being a child of the window, the object is deleted with it, and the dialogs it holds as
    // members go at the same time.
    explicit ImportDialogsOwner(MainWindow& window)
        : QObject(&window), m_options(&window), m_text(&window), m_styles(&window) {
        УстановитьДиалогПараметровВставки(&m_options);
        УстановитьДиалогИмпортаТекста(&m_text);
        УстановитьДиалогСтилейПоУмолчанию(&m_styles);
    }
    ~ImportDialogsOwner() override {
        // Each dialog is withdrawn only if it is still the installed one, so another installed
        // since then stays in force.
        if (&диалогПараметровВставки() == &m_options)
            УстановитьДиалогПараметровВставки(nullptr);
        if (&диалогИмпортаТекста() == &m_text)
            УстановитьДиалогИмпортаТекста(nullptr);
        if (&диалогСтилейПоУмолчанию() == &m_styles)
            УстановитьДиалогСтилейПоУмолчанию(nullptr);
    }

private:
    ОкноПараметровВставки m_options;
    ОкноИмпортаТекста m_text;
    ОкноСтилейПоУмолчанию m_styles;
};

}  // namespace

МестоИмпорта МестоИмпортаОкна(MainWindow& window, const QWidget* focus) {
    SectionEditorEngine& engine = window.editorEngine();
    МестоИмпорта место;
    const int tab = engine.selectedTab();
    // With no valid tab selected the tag and caption keep their initial values, and only the field
    // is filled in.
    if (tab >= 0 && tab < engine.tabs().size()) {
        место.ТегВкладки = engine.tabs()[tab].tag;
        место.ЗаголовокВкладки = engine.tabs()[tab].caption;
    }
    место.Элемент = ПолеРасчета(window, focus);
    return место;
}

void ЗарегистрироватьИмпортКоординат(MainWindow& window) {
    new ImportDialogsOwner(window);
    window.commands().зарегистрировать(QStringLiteral("ImpToch"), [&window] {
        // The place is read when the command runs, not when it is registered, because tab and
        // focus change in between.
        const МестоИмпорта место = МестоИмпортаОкна(window, QApplication::focusWidget());
        const auto tables = ТаблицыРедактора(window.editorEngine());
        ИмпортТочек(window.planCommands().environment(), tables, параметрыВставки()).Выполнить(место);
    });
}
