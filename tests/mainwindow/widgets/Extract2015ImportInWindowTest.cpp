/*
 * Imports a sample registry extract into the first formed parcel through the main window's menu
 * and checks every place the result should reach. The options dialog and the choice dialog are
 * answered by a queued driver, after which the test reads the closing notice, the status line, the
 * plan's fields and tables, and the unsaved mark in the title. It needs the shared samples folder
 * and a platform that gives windows focus, and skips without them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/MainWindow.h"
#include "extractimport/widgets/ChoiceDialog.h"
#include "geometry/InsertOptions.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"

namespace {

QString extract2015SamplesFolder() {
    // TESSERA_SHARED_DIR must be a string literal macro, since it is joined to the path at compile
    // time. An empty result means the sample is absent, and the test then skips instead of
    // failing.
    const QString folder = QStringLiteral(TESSERA_SHARED_DIR "/registry/samples");
    return QFile::exists(folder + "/kvzu07_parcel.xml") ? folder : QString();
}

// "Импорт сведений из XML-файла..." from the toolbar's drop-down over the formed parcels' tab:
// the sample extract chosen, the options and the choice answered with the mouse, the parcel's
// fields, points, sides and neighbours in the tab, the plan marked unsaved, the extract among
// the source documents.
TEST(Extract2015ImportInWindow, TheSampleExtractFillsTheFormedParcelFromTheToolbar) {
    if (extract2015SamplesFolder().isEmpty())
        GTEST_SKIP() << "the registry samples (../shared/registry/samples) are not there";
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    SettingsStore::setValue("User", "QNewPart", "0");
    сброситьФайлПланаПрограммы();
    auto window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*window, 1400, 900))
        GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(показатьПервыйЭкземпляр(*window, "ОбразуемыеУчастки"));
    const int docs = НомерЗакладки("СведДокXML");
    // The index is tested first because a negative one stands for a key that was not found and
    // must not reach the plan.
    if (docs >= 0 && currentPlan().hasValue(docs))
        currentPlan().setValue(docs, "1");
    currentPlan().УстановитьПланИзменен(false);
    // The title is rebuilt by hand after the flag is cleared, so the test starts from a title
    // without the star and the star seen at the end is the import's doing.
    window->ЗаголовокОкна();
    ASSERT_FALSE(window->windowTitle().contains('*'));
    chooser.choose(extract2015SamplesFolder() + "/kvzu07_parcel.xml");

    QStringList choices;
    modal::Driver driver;
    driver.confirm<ImportOptionsDialog>().on<ChoiceDialog>([&](ChoiceDialog& choice) {
        // Each entry is recorded as its text plus "+" when ticked or "-" when not, so a single
        // comparison covers both the offer and its preselection: "47:20:0835002:286+" is one
        // parcel, already ticked.
        for (int i = 0; i < choice.model().size(); ++i)
            choices << choice.entryBox(i)->text() + (choice.entryBox(i)->isChecked() ? "+" : "-");
        Снимок(&choice, "vibuch-kvzu07");
        modal::click(choice.okButton());
        return true;
    });
    QAction* item = window->commandTable().item("ImpXML");
    ASSERT_NE(item, nullptr);
    // Both dialogs run inside this call, so the driver and the chosen file have to be ready before
    // it.
    window->commandTable().ButtonMenuClick(item);

    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.names().size(), 2) << driver.names().join("|").toStdString();
    EXPECT_EQ(choices, QStringList{"47:20:0835002:286+"});
    // One closing message: what the extract filled that speaks of the parcel itself and that a
    // division must look at; the values stay as the extract gives them.
    ASSERT_EQ(prompter.shown().size(), 1) << prompter.texts().join("|").toStdString();
    const QString notice = prompter.shown()[0].text;
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Information);
    // Only fragments of the notice are compared, which leaves its remaining wording free to
    // change. Each one ties a field's caption to the figure or row count the import put there.
    for (const char* words : {"Импорт заполнил в разделе «Образуемые» сведения, которые выписка дает о самом участке.",
                              "«Обозначение образуемого земельного участка»: 47:20:0835002:286 — номер участка из выписки",
                              "«Кадастровые номера земельных участков, из которых образован данный участок»: "
                              "47:20:0835002:7 — прежние номера из выписки",
                              "«Сведения о земельных участках, смежных с образуемым земельным участком»: строк: 4"})
        EXPECT_TRUE(notice.contains(QString::fromUtf8(words))) << words << "\n" << notice.toStdString();
    EXPECT_EQ(window->statusPanel().currentStatus(), "Импорт успешно завершен.");
    // Looks a field up by its key in the first instance; the literals are UTF-8 and must be
    // converted before the lookup.
    auto value = [&](const char* key) { return currentPlan().value(НомерЗакладки(QString::fromUtf8(key))); };
    EXPECT_EQ(value("ОУНомерЗемУч"), "47:20:0835002:286");
    EXPECT_EQ(value("ОУПлощадьЗемУч"), "90445 кв.м ± 526 кв.м");
    EXPECT_EQ(value("ОУСистемаКоординат"), "1963 (Кингисеппский)");
    const TextGrid* points = currentPlan().grid(НомерЗакладки("ОУТочкиЗемУч"));
    ASSERT_NE(points, nullptr);
    // The heading is row 0 and counts too, so 18 rows mean at least 17 rows of points.
    EXPECT_GE(points->rows(), 18);
    const TextGrid* neighbours = currentPlan().grid(НомерЗакладки("ОУСведСмеж"));
    ASSERT_NE(neighbours, nullptr);
    bool found = false;
    // The neighbour may stand in any row, so the whole second column is searched for its number.
    for (int r = 1; r < neighbours->rows(); ++r)
        found = found || neighbours->text(r, 2) == "47:20:0835002:287";
    EXPECT_TRUE(found);
    const TextGrid* documents = currentPlan().grid(НомерЗакладки("ИДДокументы"));
    ASSERT_NE(documents, nullptr);
    QStringList rows;
    // All cells except the heading row and column 0 are flattened into one list, so the extract's
    // number is found whichever column holds it.
    for (int r = 1; r < documents->rows(); ++r)
        for (int c = 1; c < documents->cols(); ++c)
            rows << documents->text(r, c);
    EXPECT_TRUE(rows.join("|").contains("47/201/16-842652")) << rows.join("|").toStdString();
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_TRUE(window->windowTitle().contains('*')) << window->windowTitle().toStdString();
    Снимок(window.get(), "import-kvzu07-window");
    // The window is destroyed first, then the shared plan file and the modified flag are restored
    // for the tests that follow.
    window.reset();
    сброситьФайлПланаПрограммы();
    currentPlan().УстановитьПланИзменен(false);
}

}  // namespace
