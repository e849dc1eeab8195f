/*
 * Serves the import of points from an extract, mostly by passing requests to a short-lived
 * ExtractImportInWindow over the same window. The filled check and the adding of a section go to
 * the section commands directly, because they behave differently here. Only the options dialog is
 * kept between calls.
 */
#include "mainwindow/widgets/ExtractPointsInWindow.h"

#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "mainwindow/widgets/ExtractImportInWindow.h"
#include "editor/widgets/CommandWindow.h"
#include "extractimport/widgets/ExtractParcelChoice.h"
#include "import/widgets/ImportOptionsDialog.h"

// The reference stays valid after the temporary adapter is gone, because it refers to the window's
// own plan environment.
СредаПлана& ExtractPointsInWindow::среда() { return ExtractImportInWindow(m_window).среда(); }

QString ExtractPointsInWindow::ключВкладки() const { return ExtractImportInWindow(m_window).ключВкладки(); }

QString ExtractPointsInWindow::подписьВкладки() const { return ExtractImportInWindow(m_window).подписьВкладки(); }

// Unlike ExtractImportInWindow, this does not count the УУЕЗВыгружать mark, so a section holding
// nothing else follows the section commands' answer alone.
bool ExtractPointsInWindow::РазделЗаполнен(const QString& ключ, int экземпляр) {
    return SectionInstanceCommands(m_window.editorEngine()).РазделЗаполнен(ключ, экземпляр);
}

void ExtractPointsInWindow::очиститьВкладку(const QString& ключ, int экземпляр) {
    ExtractImportInWindow(m_window).очиститьВкладку(ключ, экземпляр);
}

bool ExtractPointsInWindow::ДобавитьРаздел() {
    SectionEditorEngine& engine = m_window.editorEngine();
    QString name;
    // The mark must surround the call and be off afterwards, or later additions would still be
    // taken for the import's.
    engine.ИмпортДобавляетРаздел = true;
    const bool added = SectionInstanceCommands(engine).ДобавитьРаздел(name, false);
    engine.ИмпортДобавляетРаздел = false;
    return added;
}

std::optional<int> ExtractPointsInWindow::ВыбратьУчасток(const std::vector<Запись>& записи) {
    return ВыбратьУчастокДиалогом(m_window.окно(), записи);
}

ДиалогПараметровВставки& ExtractPointsInWindow::диалогПараметров() {
    if (!m_options)
        m_options = std::make_unique<ОкноПараметровВставки>(m_window.окно());
    return *m_options;
}

void ExtractPointsInWindow::ПоследнийФайл() { ExtractImportInWindow(m_window).ПоследнийФайл(); }

// экземпляр goes on by reference, so a change made by the import reaches the caller.
bool ИмпортТочекИзВыпискиОкна(CommandWindow& window, int& экземпляр, const ГрафыТочекВыписки& графы, bool выписка) {
    ExtractPointsInWindow side(window);
    return ИмпортТочекИзВыписки(side, экземпляр, графы, выписка, window.insertOptions());
}
