#pragma once

#include <QElapsedTimer>

#include <memory>

#include "export/DocumentExport.h"
#include "export/widgets/ProblemListDialog.h"

class PlanDocument;
class QProgressDialog;

// The XML exports of the main window's commands: the toolbar button "keyVVMR" ("Выгрузить в
// XML...", the plan's document) with its drop-down "Выгрузить в XML межевой план..."
// (keyVVMRM) and "Выгрузить в XML схему ЗУ на КПТ..." (keyVKPT), and the entry "Выгрузить в
// XML..." (all_InXML) of the Save button's menu run выгрузить: 0 for the plan, 1 for the
// scheme (экспортXMLvibor). The problem window they show is `problemWindow()`, which the main
// window installs as the program's (MainWindow::installServices) while it is open.
class ExportCommands {
public:
    explicit ExportCommands(PlanDocument& plan);
    ~ExportCommands();
    ExportCommands(const ExportCommands&) = delete;
    ExportCommands& operator=(const ExportCommands&) = delete;

    // экспортXMLvibor of the kind: 0 the plan's document, any other value the scheme.
    void выгрузить(qint16 вид);
    ВыгрузкаДокументов& exports() { return m_exports; }
    // Where the problem window's "Перейти к полю" goes (the main window's section editor).
    void setJump(ПереходКМесту jump) { m_window.setJump(std::move(jump)); }
    // The problem window of the exports (Service<ПоказЗамечаний>).
    ПоказЗамечаний& problemWindow() { return m_window; }
    // How long a run goes before its progress window shows (a second; tests make it shorter).
    void setProgressDelay(int ms) { m_progressDelayMs = ms; }

private:
    // The progress window of a run, shown once the run takes more than a second; "Отмена"
    // stops it.
    bool showProgress(const QString& what, int percent);

    ВыгрузкаДокументов m_exports;
    DialogProblemList m_window;
    std::unique_ptr<QProgressDialog> m_progress;
    QElapsedTimer m_clock;
    int m_progressDelayMs = 1000;
};
