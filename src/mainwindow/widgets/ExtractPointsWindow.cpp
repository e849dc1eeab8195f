/*
 * Serves the import of points from an extract with ImportWindow as its helper: the plan, tab,
 * clearing and recent-file requests pass through a temporary one. The filled check and the adding
 * of a section use the section commands of the window's engine directly. The options dialog is the
 * only state held between calls.
 */
#include "mainwindow/widgets/ExtractPointsWindow.h"

#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "mainwindow/widgets/ImportWindow.h"
#include "editor/widgets/CommandWindow.h"
#include "extractimport/widgets/ExtractParcelChoice.h"
#include "import/widgets/ImportOptionsDialog.h"

СредаПлана& ExtractPointsWindow::среда() { return ImportWindow(m_window).среда(); }

QString ExtractPointsWindow::ключВкладки() const { return ImportWindow(m_window).ключВкладки(); }

QString ExtractPointsWindow::подписьВкладки() const { return ImportWindow(m_window).подписьВкладки(); }

// Asks the section commands without going through ImportWindow, so the answer is theirs alone.
bool ExtractPointsWindow::РазделЗаполнен(const QString& ключ, int экземпляр) {
    return SectionInstanceCommands(m_window.editorEngine()).РазделЗаполнен(ключ, экземпляр);
}

void ExtractPointsWindow::очиститьВкладку(const QString& ключ, int экземпляр) {
    ImportWindow(m_window).очиститьВкладку(ключ, экземпляр);
}

bool ExtractPointsWindow::ДобавитьРаздел() {
    SectionEditorEngine& engine = m_window.editorEngine();
    QString name;
    // The engine carries this mark only while the section is being added; left on, it would also
    // cover additions made later by hand.
    engine.ИмпортДобавляетРаздел = true;
    const bool added = SectionInstanceCommands(engine).ДобавитьРаздел(name, false);
    engine.ИмпортДобавляетРаздел = false;
    return added;
}

std::optional<int> ExtractPointsWindow::ВыбратьУчасток(const std::vector<Запись>& записи) {
    return ВыбратьУчастокДиалогом(m_window.окно(), записи);
}

ДиалогПараметровВставки& ExtractPointsWindow::диалогПараметров() {
    // Created on the first request and reused until this adapter is destroyed at the end of the
    // import.
    if (!m_options)
        m_options = std::make_unique<ОкноПараметровВставки>(m_window.окно());
    return *m_options;
}

void ExtractPointsWindow::ПоследнийФайл() { ImportWindow(m_window).ПоследнийФайл(); }

bool ИмпортТочекИзВыпискиОкна(CommandWindow& window, int& экземпляр, const ГрафыТочекВыписки& графы, bool выписка) {
    // The adapter lives on the stack for this one call, so the import must not keep a reference to
    // it.
    ExtractPointsWindow side(window);
    return ИмпортТочекИзВыписки(side, экземпляр, графы, выписка, window.insertOptions());
}
