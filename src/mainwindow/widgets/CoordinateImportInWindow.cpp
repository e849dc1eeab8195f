/*
 * Registers the two coordinate import commands of the window, "ImpToch" and "ImpMI", and works out
 * where in the plan they start. Each run reads the selected tab and the focus into a place, takes
 * the editor's tables and the window's insert options, and executes the import over one shared
 * object that hands out the dialogs. That object is a child of the window and keeps each dialog
 * once made, so both commands meet the same dialogs on every later run.
 */
#include <QApplication>
#include <QCursor>
#include <QObject>

#include <memory>

#include <utility>
#include <vector>

#include "mainwindow/widgets/CoordinateImportInWindow.h"

#include "editor/CommandRegistry.h"
#include "editor/EditorPlanTables.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandWindow.h"
#include "plan/PlanEnvironment.h"
#include "mainwindow/widgets/CalculationInWindow.h"
#include "geometry/InsertOptions.h"
#include "coordimport/CoordinateImportCommand.h"
#include "coordimport/MapBasicSession.h"
#include "coordimport/MapInfoImport.h"
#include "import/widgets/DefaultStylesDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "coordimport/widgets/ColumnsQuestionDialog.h"
#include "coordimport/widgets/MifColumnsDialog.h"
#include "coordimport/widgets/TableImportDialog.h"
#include "coordimport/widgets/TextImportDialog.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {

// The main window as the coordinate import sees it: the run's dialogs over the window, each made
// when a run first asks for it.
class CoordinateImportWindow final : public QObject, public ОкноИмпортаТочек {
public:
    explicit CoordinateImportWindow(CommandWindow& window) : QObject(window.окно()), m_window(window) {}

    ДиалогПараметровВставки& диалогПараметров() override { return made<ОкноПараметровВставки>(m_options); }
    ДиалогСтилейПоУмолчанию& диалогСтилей() override { return made<ОкноСтилейПоУмолчанию>(m_styles); }
    ДиалогИмпортаТекста& диалогТекста() override { return made<ОкноИмпортаТекста>(m_text); }
    ДиалогMIF& диалогMIF() override { return made<ОкноMIF>(m_mif); }
    ДиалогТаблицы& диалогТаблицы() override { return made<ОкноТаблицы>(m_table); }
    ДиалогСтолбцов& диалогСтолбцов() override { return made<ОкноСтолбцов>(m_columns); }

private:
    // The dialog of `slot`, made over the window the first time.
    template <class Window, class Dialog>
    Dialog& made(std::unique_ptr<Dialog>& slot) {
        // An empty slot means that no run has asked for this dialog yet. Nothing here empties a
        // slot again, so a later run gets the same object with whatever state it still holds.
        if (!slot)
            slot = std::make_unique<Window>(m_window.окно());
        return *slot;
    }

    CommandWindow& m_window;
    // The slots own their dialogs, and the references handed out hold as long as this object does.
    std::unique_ptr<ДиалогПараметровВставки> m_options;
    std::unique_ptr<ДиалогСтилейПоУмолчанию> m_styles;
    std::unique_ptr<ДиалогИмпортаТекста> m_text;
    std::unique_ptr<ДиалогMIF> m_mif;
    std::unique_ptr<ДиалогТаблицы> m_table;
    std::unique_ptr<ДиалогСтолбцов> m_columns;
};

}  // namespace

// The tab is checked before it is read: with 5 tabs the indexes 0 to 4 pass, while -1 or 5 leaves
// the tag and the caption as constructed. The element is filled in either case, and it is -1 when
// the focused control belongs to no element, so the import has to cope with that value.
МестоИмпорта МестоИмпортаОкна(CommandWindow& window, const QWidget* focus) {
    SectionEditorEngine& engine = window.editorEngine();
    МестоИмпорта место;
    const int tab = engine.selectedTab();
    if (tab >= 0 && tab < engine.tabs().size()) {
        место.ТегВкладки = engine.tabs()[tab].tag;
        место.ЗаголовокВкладки = engine.tabs()[tab].caption;
    }
    место.Элемент = ПолеРасчета(window, focus);
    return место;
}

void ЗарегистрироватьИмпортКоординат(CommandWindow& window) {
    // A child of the window: it goes with it.
    auto* import = new CoordinateImportWindow(window);
    // The focus and the tables are read inside the command, when it runs, because both can change
    // after registration. The window is captured by reference, so the registry must not run the
    // command once the window is gone.
    window.commands().зарегистрировать(QStringLiteral("ImpToch"), [&window, import] {
        const МестоИмпорта место = МестоИмпортаОкна(window, QApplication::focusWidget());
        const auto tables = ТаблицыРедактора(window.editorEngine());
        ИмпортТочек(window.planEnvironment(), tables, window.insertOptions(), стилиТочекПоУмолчанию(), *import)
            .Выполнить(место);
    });
    // "Импорт координат из MapInfo": over a MapBasic session when the system has one.
    window.commands().зарегистрировать(QStringLiteral("ImpMI"), [&window, import] {
        // The session is asked for anew at each run and before anything else, so without one the
        // command ends before a table or a dialog is touched.
        const std::unique_ptr<СеансMapBasic> session = СоздатьСеансMapBasic();
        if (!session) {
            const QString line = QStringLiteral(
                "Импорт координат из MapInfo невозможен: программа MapInfo в этой системе не работает.");
            // The status bar gets the one line alone; the message box repeats it with the way
            // round through MIF/MID files.
            statusSink().showStatus(line);
            prompter().message(line + QStringLiteral(
                                          "\n\nСохраните объекты в MapInfo в формате MIF/MID (файлы *.mif и *.mid) "
                                          "и выберите файл .mif командой «Импорт координат...»: столбцы "
                                          "обозначений точек, контуров и примечаний выбираются так же."),
                               MessageButtons::Ok, MessageIcon::Information);
            return;
        }
        const МестоИмпорта место = МестоИмпортаОкна(window, QApplication::focusWidget());
        const auto tables = ТаблицыРедактора(window.editorEngine());
        // The import only borrows the session, which this command owns until Выполнить has
        // returned.
        ИмпортИзMapInfo(window.planEnvironment(), tables, window.insertOptions(), стилиТочекПоУмолчанию(), *import, *session)
            .Выполнить(место);
    });
}
