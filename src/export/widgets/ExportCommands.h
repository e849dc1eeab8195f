#pragma once

#include "export/DocumentExport.h"
#include "export/widgets/ProblemListDialog.h"

#include <QString>

class PlanDocument;
class QAction;
class QMenu;
class QToolBar;
class QToolButton;

// The main window's XML export commands, until the window's command tables carry them: the
// toolbar button "keyVVMR" ("Выгрузить в XML...", the plan's document) with its drop-down
// "Выгрузить в XML межевой план..." (keyVVMRM) and "Выгрузить в XML схему ЗУ на КПТ..."
// (keyVKPT), and the entry "Выгрузить в XML..." (all_InXML) of the Save button's menu. Each
// runs экспортXMLvibor with 0, keyVKPT with 1. The problem window is installed while these
// commands live.
class ExportCommands {
public:
    ExportCommands(QToolBar* toolBar, QMenu* saveMenu, const PlanDocument& plan);
    ~ExportCommands();
    ExportCommands(const ExportCommands&) = delete;
    ExportCommands& operator=(const ExportCommands&) = delete;

    // The command of a key ("keyVVMR", "keyVVMRM", "keyVKPT", "all_InXML"); nullptr for another.
    QAction* action(const QString& key) const;
    ВыгрузкаДокументов& exports() { return m_exports; }

private:
    ВыгрузкаДокументов m_exports;
    DialogProblemList m_window;
    QToolButton* m_button = nullptr;
    QList<QAction*> m_actions;
};
