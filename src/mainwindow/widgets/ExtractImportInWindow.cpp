/*
 * Carries the extract import's requests to the main window and its section editor. The entry
 * function at the end builds one adapter and one run on the stack, and the import then calls back
 * through the adapter for tabs, sections, dialogs and progress. Section work goes to the window's
 * editor engine, so the adapter keeps no plan data of its own. What it does keep, the clock, the
 * progress window and the dialogs, lasts for one run.
 */
#include <QApplication>
#include <QProgressDialog>

#include "mainwindow/widgets/ExtractImportInWindow.h"

#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandWindow.h"
#include "plan/PlanEnvironment.h"
#include "editor/widgets/SectionEditor.h"
#include "geometry/InsertOptions.h"
#include "extractimport/ImportCommand.h"
#include "extractimport/generations/UkrainianImport.h"
#include "extractimport/widgets/ChoiceDialog.h"
#include "import/widgets/DefaultStylesDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "extractimport/widgets/ZoneChoiceDialog.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "planfile/PlanCommands.h"

ExtractImportInWindow::ExtractImportInWindow(CommandWindow& window) : m_window(window) {}

// Defined here because the header only forward-declares QProgressDialog, and unique_ptr needs the
// complete type to delete it.
ExtractImportInWindow::~ExtractImportInWindow() = default;

СредаПлана& ExtractImportInWindow::среда() { return m_window.planEnvironment(); }

// Returns a reference to one static value, so an assignment through it changes the delay for later
// runs too.
int& ExtractImportInWindow::ЗадержкаХода() {
    static int ms = 1000;
    return ms;
}

bool ExtractImportInWindow::ход(const QString& что, int сделано, int всего) {
    if (!m_progress) {
        // The clock starts at the first report, not when the adapter is made. With a delay of 1000
        // that first report returns true without a window; with 0 the window shows at once, since
        // the elapsed time is not below 0.
        if (!m_clock.isValid())
            m_clock.start();
        // A short run goes by without a window.
        if (m_clock.elapsed() < ЗадержкаХода())
            return true;
        m_progress = std::make_unique<QProgressDialog>(что, QStringLiteral("Отмена"), 0, всего, m_window.окно());
        m_progress->setObjectName(QStringLiteral("ImportProgress"));
        m_progress->setWindowTitle(QStringLiteral("Импорт сведений из XML"));
        m_progress->setWindowModality(Qt::WindowModal);
        // The delay has already been waited out above, so Qt's own is switched off. Without the
        // next two settings the dialog would reset and hide itself on reaching its maximum.
        m_progress->setMinimumDuration(0);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
    }
    // The text counts the object in work and the bar the finished ones: with сделано 0 and всего 5
    // it reads "1 из 5" while the bar stands at 0.
    m_progress->setLabelText(QStringLiteral("%1 (%2 из %3)").arg(что).arg(сделано + 1).arg(всего));
    m_progress->setMaximum(всего);
    m_progress->setValue(сделано);
    // The windows repaint between objects; the progress window keeps the user's input from the
    // plan under the import, and its «Отмена» (or Esc) stops the run.
    QApplication::processEvents();
    return !m_progress->wasCanceled();
}

QString ExtractImportInWindow::ключВкладки() const { return m_window.editorEngine().текущийКлюч(); }

QString ExtractImportInWindow::подписьВкладки() const {
    const SectionEditorEngine& engine = m_window.editorEngine();
    const int i = engine.selectedTab();
    // An index outside the strip, such as -1, gives an empty caption.
    return i >= 0 && i < engine.tabs().size() ? engine.tabs()[i].caption : QString();
}

int ExtractImportInWindow::числоВкладок() const { return static_cast<int>(m_window.editorEngine().tabs().size()); }

bool ExtractImportInWindow::ДобавитьРаздел() {
    QString name;
    return SectionInstanceCommands(m_window.editorEngine()).ДобавитьРаздел(name, true);
}

bool ExtractImportInWindow::РазделЗаполнен(const QString& ключ, int экземпляр) {
    SectionEditorEngine& engine = m_window.editorEngine();
    if (SectionInstanceCommands(engine).РазделЗаполнен(ключ, экземпляр))
        return true;
    // The single-parcel export mark of a specified parcel counts as data of its own.
    if (ключ != u"УточняемыеУчастки")
        return false;
    // The mark counts only when the current descriptions have this field and its value for the
    // given instance is exactly "1".
    const int d = engine.descriptions().НомерЗакладки(QStringLiteral("УУЕЗВыгружать"));
    return d >= 0 && engine.plan().value(НомерЭлемента(экземпляр, d)) == u"1";
}

void ExtractImportInWindow::ПоследнийФайл() { КомандыПлана::ПланПервымВПоследних(среда()); }

void ExtractImportInWindow::очиститьВкладку(const QString& ключ, int экземпляр) {
    SectionInstanceCommands(m_window.editorEngine()).очиститьВкладку(ключ, экземпляр);
}

void ExtractImportInWindow::ДоступностьПолей() {
    // The window may have no section editor, and then there is nothing to update.
    if (SectionEditor* editor = m_window.sectionEditor())
        editor->ДоступностьПолей(0);
}

// Both key and caption must match, since the key alone may not tell two tabs apart. The first
// match wins, and without one the selection stays.
void ExtractImportInWindow::выбратьВкладку(const QString& ключ, const QString& подпись) {
    SectionEditorEngine& engine = m_window.editorEngine();
    const QList<SectionTab>& tabs = engine.tabs();
    for (int i = 0; i < tabs.size(); ++i)
        if (tabs[i].tag == ключ && tabs[i].caption == подпись) {
            // A tab that is already selected is not selected again, so the command does not run
            // needlessly.
            if (i != engine.selectedTab())
                engine.выбратьВкладкуКомандой(i);
            return;
        }
}

void ExtractImportInWindow::ПоказатьВыбор(ImportRun& run) { ПоказатьДиалогВыбора(run, m_window.окно()); }

ДиалогиВыбораЗон& ExtractImportInWindow::диалогиЗон() {
    if (!m_zones)
        m_zones = std::make_unique<ОкноВыбораЗон>(m_window.окно());
    return *m_zones;
}

ДиалогПараметровВставки& ExtractImportInWindow::диалогПараметров() {
    if (!m_options)
        m_options = std::make_unique<ОкноПараметровВставки>(m_window.окно());
    return *m_options;
}

ДиалогСтилейПоУмолчанию& ExtractImportInWindow::диалогСтилей() {
    if (!m_styles)
        m_styles = std::make_unique<ОкноСтилейПоУмолчанию>(m_window.окно());
    return *m_styles;
}

void ИмпортXMLОкна(CommandWindow& window) {
    // The program's importers and, over the window, the one of the Ukrainian files.
    static ИмпортерУкраины украина;
    // The importer is registered by address, so it is static and remains valid after this function
    // returns.
    ИмпортерыИзвлечений импортеры = импортерыИзвлечений();
    импортеры.установить(ВидИзвлечения::Украина, &украина);
    // The adapter is declared before the run that receives it, so it is destroyed after it.
    ExtractImportInWindow side(window);
    ImportRun run(side, window.insertOptions(), стилиТочекПоУмолчанию());
    ИмпортXML(run, импортеры);
}
