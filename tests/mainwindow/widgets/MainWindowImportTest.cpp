/*
 * Drives the import of an extract through the main window with scripted dialogs, so that no test
 * waits for a person. The first test starts from the menu action and checks the message, the
 * status line and the plan's text. The other two put an ExtractImportInWindow over the window and
 * call a single step: choosing a parcel from a source of two, and asking whether a section already
 * holds data. Each test sets up its settings and prompter before it creates the window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/ExtractImportInWindow.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "extractimport/run/Choosers.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/ImportCommand.h"
#include "extractimport/widgets/ChoiceDialog.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "planfile/PlanWriter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"

// The import item of the toolbar's drop-down: a valuation file is recognised, and its
// import, taken out of the program for the test, says that it is not available and leaves the
// plan as it was.
TEST(MainWindowImport, TheItemRecognisesTheFileAndLeavesThePlan) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    // A copy of the importer table is changed, with a null entry for this kind; the scope object
    // puts the copy in place and has to outlive the triggered import.
    ИмпортерыИзвлечений withoutValuation = импортерыИзвлечений();
    withoutValuation.установить(ВидИзвлечения::Стоимость, nullptr);
    const Service<ИмпортерыИзвлечений>::Scope installed(withoutValuation);
    MainWindow window;
    window.show();
    QTemporaryDir dir;
    const QString path = dir.path() + "/rating.xml";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Ground_Rating><Parcel CadastralNumber='1:1'/></Ground_Rating>");
    // Closing flushes the buffered text, so the import finds the whole document on disk.
    file.close();
    const QString before = ЗаписьПлана::ТекстПлана(window.planCommands().environment());
    chooser.choose(path);
    auto* action = window.findChild<QAction*>("ImpXML");
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"Импорт документа «Ground_Rating» пока недоступен в программе."});
    EXPECT_EQ(statusSink().currentStatus(), "Импорт не выполнен.");
    EXPECT_EQ(ЗаписьПлана::ТекстПлана(window.planCommands().environment()), before);
    ASSERT_EQ(chooser.requests().size(), 1);
    EXPECT_EQ(chooser.requests()[0].title, "Импорт");
}

// The choice dialog over the main window, as the parcel chooser shows it.
TEST(MainWindowImport, TheChooserShowsTheChoiceDialog) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    MainWindow window;
    window.show();
    const auto source = ИсточникИзвлечения::изБайт(
        "<KPT><Parcel CadastralNumber='47:20:1:1'/><Parcel CadastralNumber='47:20:1:2' Name='02'/></KPT>");
    ExtractImportInWindow side(window);
    ImportRun run(side, window.insertOptions());
    QStringList captions;
    modal::Driver driver;
    // The handler is registered before the chooser runs, because the dialog blocks inside
    // ВыборУчастков until something presses its button.
    driver.on<ChoiceDialog>([&](ChoiceDialog& d) {
        for (int i = 0; i < d.model().size(); ++i)
            captions << d.entryBox(i)->text() + (d.entryBox(i)->isChecked() ? "+" : "-");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        return true;
    });
    EXPECT_EQ(ВыборУчастков(run, source->скан(), false), 0);
    EXPECT_EQ(captions, (QStringList{"47:20:1:1+", "(ЕЗП) 47:20:1:2-"}));
    EXPECT_EQ(run.ИмпортСтрокаВыбора, "/*/0");
}

// Whether the target holds data: the section's own test, and in the specified parcels the
// single-parcel export mark.
TEST(MainWindowImport, TheSpecifiedParcelsMarkCountsAsData) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    MainWindow window;
    ExtractImportInWindow side(window);
    SectionEditorEngine& engine = window.editorEngine();
    const int d = engine.descriptions().НомерЗакладки("УУЕЗВыгружать");
    ASSERT_GE(d, 0);
    // A new plan may already have this value; it is created as "0" only when absent, so the mark
    // starts out off.
    if (!engine.plan().hasValue(НомерЭлемента(1, d)))
        engine.plan().createValue(НомерЭлемента(1, d), "0");
    EXPECT_FALSE(side.РазделЗаполнен("УточняемыеУчастки", 1));
    // Only the mark changes between the two checks, so it alone turns the answer to true.
    engine.plan().setValue(НомерЭлемента(1, d), "1");
    EXPECT_TRUE(side.РазделЗаполнен("УточняемыеУчастки", 1));
    EXPECT_FALSE(side.РазделЗаполнен("ОбразуемыеУчастки", 1));
}
