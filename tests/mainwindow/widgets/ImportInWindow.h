#pragma once

#include <QDir>
#include <QStringList>

#include <initializer_list>
#include <memory>

#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "officetable/OfficeTable.h"
#include "coordimport/TableImportForm.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/MainWindow.h"
#include "geometry/InsertOptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "support/ProgramPlanFile.h"

// "Импорт координат..." through the main window as the tests start it: settings of their own, a
// new plan without a file, the import options and table settings at their start values, LibreOffice
// given room on a busy machine, the file chooser scripted, the folder "Импорт" there; the window
// made at once. Everything goes back as it was found when the import ends.
class ИмпортВОкне {
public:
    ИмпортВОкне() {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброс();
        ЧтениеТаблицыОфиса::УстановитьПределВремени(600000);
        QDir().mkpath(ПапкаПрограммы() + "/Импорт");
        window = std::make_unique<MainWindow>();
    }
    ~ИмпортВОкне() {
        window.reset();
        ЧтениеТаблицыОфиса::УстановитьПределВремени(0);
        сброс();
    }
    ИмпортВОкне(const ИмпортВОкне&) = delete;
    ИмпортВОкне& operator=(const ИмпортВОкне&) = delete;

    // The path of a file of the folder "Импорт".
    static QString путь(const QString& name) { return ПапкаПрограммы() + "/Импорт/" + name; }

    // The window shown and active with the focus in the formed plot's points, the plan unchanged,
    // and the file chosen under the filter; false when the platform gives the window no focus or
    // the table is not there.
    bool встатьВТочки(const QString& path, int filter) {
        if (!показатьАктивным(*window) || !встатьВТаблицу(*window, "ОбразуемыеУчастки", "ОУТочкиЗемУч"))
            return false;
        currentPlan().УстановитьПланИзменен(false);
        chooser.choose(path);
        chooser.leaveOnFilter(filter);
        return true;
    }
    void импортировать() { window->commandTable().ButtonMenuClick(window->commandTable().item("ImpToch")); }

    // The data rows of the formed plot's points, the cells of these columns joined by blanks.
    static QStringList точки(std::initializer_list<int> columns) {
        QStringList rows;
        const TextGrid* grid = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
        for (int r = 1; grid && r < grid->rows(); ++r) {
            QStringList cells;
            for (int c : columns)
                cells << grid->text(r, c);
            rows << cells.join(u' ');
        }
        return rows;
    }

    TemporarySettings settings;
    ScriptedFileChooser chooser;
    std::unique_ptr<MainWindow> window;

private:
    static void сброс() {
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
        настройкиИмпортаТаблиц() = {};
    }
};
