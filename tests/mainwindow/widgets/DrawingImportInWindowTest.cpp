/*
 * Runs the two coordinate imports of the plot drawing in a real main window: one from a MIF/MID
 * file pair, the other from a scripted MapInfo session. Each test queues its answers to the
 * dialogs first, then clicks the menu item, then reads the outcome from the status line, the
 * dialogs met and the drawing's point table. The plan and the MIF answers are globals that outlive
 * the window, so they are reset before the window is built and again after it is destroyed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "MainWindowOnScreen.h"
#include "support/HeldService.h"
#include "app/Globals.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "geometry/InsertOptions.h"
#include "coordimport/MapBasicSession.h"
#include "coordimport/MapInfoImport.h"
#include "coordimport/MifColumnsForm.h"
#include "import/widgets/DefaultStylesDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "coordimport/widgets/MifColumnsDialog.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/CodePage.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "../../coordimport/MapInfoFake.h"

namespace {

// "Импорт координат..." in the drawing of plots: the MIF file chosen in the real file dialog
// under its filter, "Параметры вставки", "Импорт сведений" and "Параметры импорта из MapInfo"
// answered with the mouse, the point table filled.
TEST(DrawingImportInWindow, AMifFileFillsTheDrawingTableThroughItsDialogs) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    SettingsStore::setValue("User", "QNewPart", "0");
    сброситьФайлПланаПрограммы();
    // Clears the answers the MapInfo dialog leaves in a global, so that the numbering flag checked
    // near the end can only come from this run's click.
    ответыMIF() = {};
    auto window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*window))
        GTEST_SKIP() << "the platform gives the window no focus";
    const int field = НомерЗакладки("ЧУТочки");
    ASSERT_NE(встатьВТаблицу(*window, "ЧертежУчастков", "ЧУТочки"), nullptr);

    QDir().mkpath(ПапкаПрограммы() + "/Импорт");
    const QString path = ПапкаПрограммы() + "/Импорт/участок.mif";
    // The lines are joined with CRLF and encoded through CodePage because the header below
    // declares the WindowsCyrillic charset.
    auto write = [](const QString& name, const QStringList& lines) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*CodePage::encode(lines.join("\r\n")));
    };
    // The region's five vertices are a closed ring, the first pair repeated at the end. The
    // separate point lies on the second vertex, 100 510, which lets the import carry its name
    // over.
    write(path, {"Version 300", "Charset \"WindowsCyrillic\"", "Delimiter \",\"", "Columns 2", "  Имя Char(10)",
                 "  Номер Integer", "Data", "Region 1", "  5", "100 500", "100 510", "110 510", "110 500", "100 500",
                 "Point 100 510"});
    // Rows follow the order of the objects in the .mif: the first belongs to the region, the
    // second to the point. The comma inside "Участок, 1" is also the declared delimiter, so the
    // quotes must keep it from splitting the name.
    write(ПапкаПрограммы() + "/Импорт/участок.mid", {"\"Участок, 1\",1", "\"н7\",2"});
    // Cleared after the window and table are set up, so that the modified flag seen at the end
    // comes from the import.
    currentPlan().УстановитьПланИзменен(false);
    chooser.choose(path);
    // The filter the file dialog is left on is expected to be remembered: the same 7 is read back
    // from the iImpExt setting below.
    chooser.leaveOnFilter(7);

    modal::Driver driver;
    // Handlers are queued before the command starts, since the dialogs open and close while
    // ButtonMenuClick is still running.
    driver.confirm<ImportOptionsDialog>().confirm<DefaultStylesDialog>().on<MifColumnsDialog>([](MifColumnsDialog& mif) {
        EXPECT_EQ(mif.columnList(0)->currentText(), "Имя");
        // The file declares two columns, so three entries mean the list offers one choice besides
        // them.
        EXPECT_EQ(mif.columnList(1)->count(), 3);
        modal::screenshot("frmMIF-window", &mif);
        Снимок(&mif, "frmMIF-window");
        Щелкнуть(mif.numberingBox());
        modal::click(mif.okButton());
        return true;
    });
    QAction* item = window->commandTable().item("ImpToch");
    ASSERT_NE(item, nullptr);
    window->commandTable().ButtonMenuClick(item);

    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.kinds(), (QStringList{"ImportOptionsDialog", "DefaultStylesDialog", "MifColumnsDialog"}));
    // A successful import asks and reports nothing through the prompter; the count appears in the
    // status line only.
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_EQ(window->statusPanel().currentStatus(), "Импортировано точек: 5");
    const TextGrid* points = currentPlan().grid(field);
    ASSERT_NE(points, nullptr);
    QStringList designations, xs;
    // Row 0 is the heading, so reading starts at 1. Column 2 holds the designations and column 3
    // the X values.
    for (int r = 1; r < points->rows(); ++r) {
        designations << points->text(r, 2);
        xs << points->text(r, 3);
    }
    // The named point object gave its name to the vertex it stands on.
    EXPECT_TRUE(designations.contains("н7")) << designations.join("|").toStdString();
    // The axes swap on the way in: the first number of each MIF pair is only ever 100 or 110, so
    // 510.00 under X must come from the second number, written with two decimals.
    EXPECT_TRUE(xs.contains("510.00")) << xs.join("|").toStdString();
    EXPECT_TRUE(ответыMIF().ИмпортНумероватьКонтуры);
    EXPECT_TRUE(currentPlan().ПланИзменен());
    EXPECT_EQ(SettingsStore::value("User", "iImpExt"), "7");
    modal::screenshot("drawing-import-window", window.get());
    Снимок(window.get(), "drawing-import-window");
    // The window goes before the plan is reset, so no live editor is attached while the globals
    // are put back for the next test.
    window.reset();
    сброситьФайлПланаПрограммы();
    currentPlan().УстановитьПланИзменен(false);
    ответыMIF() = {};
}

// "Импорт координат из MapInfo": without a MapBasic session it says why in one line; over a
// scripted MapInfo the question, "Параметры вставки" and "Параметры импорта из MapInfo" are
// answered with the mouse and the selection fills the drawing table.
TEST(DrawingImportInWindow, TheMapInfoImportSaysWhyOrFillsTheTableOverItsSession) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    сброситьФайлПланаПрограммы();
    ответыMIF() = {};
    auto window = std::make_unique<MainWindow>();
    if (!показатьАктивным(*window))
        GTEST_SKIP() << "the platform gives the window no focus";
    QAction* item = window->commandTable().item("ImpMI");
    ASSERT_NE(item, nullptr);
    const QString line = "Импорт координат из MapInfo невозможен: программа MapInfo в этой системе не работает.";
    // The first run has no MapBasic session installed, so the command must stop with its
    // explanation and open no dialog.
    window->commandTable().ButtonMenuClick(item);
    // The message goes on to say what works: MIF/MID through "Импорт координат...".
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(prompter.texts()[0],
              line + "\n\nСохраните объекты в MapInfo в формате MIF/MID (файлы *.mif и *.mid) и выберите файл "
                     ".mif командой «Импорт координат...»: столбцы обозначений точек, контуров и примечаний "
                     "выбираются так же.");
    // The status line takes only the first sentence, while the message box carries the advice as
    // well.
    EXPECT_EQ(window->statusPanel().currentStatus(), line);
    // Drops the refusal, so that the later comparison of the texts sees nothing but the second
    // run's question.
    prompter.clear();

    ФальшивыйMapInfo* map = nullptr;
    HeldService<Service<ФабрикаСеансовMapBasic>> mapInfo;
    // The held factory hands the command a scripted session instead of a running MapInfo.
    // Ownership passes to the caller with the returned pointer.
    mapInfo.hold([&map]() -> std::unique_ptr<СеансMapBasic> {
        auto session = std::make_unique<ФальшивыйMapInfo>();
        session->Столбцы = {"Имя", "Номер"};
        session->Подпись = "Имя";
        // A closed ring of three distinct vertices, followed by a point at (110, 500), which is
        // the ring's second vertex. That match is what turns "н7" into a vertex designation and
        // gives the one name counted in the status.
        session->Объекты = {{7, {{{100, 500}, {110, 500}, {100, 520}, {100, 500}}}, {{"Имя", "Р"}, {"Номер", "1"}}},
                            {5, {{{110, 500}}}, {{"Имя", "н7"}, {"Номер", "2"}}}};
        map = session.get();
        return session;
    });
    const int field = НомерЗакладки("ЧУТочки");
    ASSERT_NE(встатьВТаблицу(*window, "ЧертежУчастков", "ЧУТочки"), nullptr);
    currentPlan().УстановитьПланИзменен(false);
    modal::Driver driver;
    // Unlike the file import, this path shows no DefaultStylesDialog; the list of kinds checked
    // below holds it to that.
    driver.confirm<ImportOptionsDialog>().on<MifColumnsDialog>([](MifColumnsDialog& mif) {
        EXPECT_EQ(mif.columnList(0)->currentText(), "Имя");
        modal::click(mif.okButton());
        return true;
    });
    // Queued in advance because the command asks its question before the dialogs.
    prompter.answer(Answer::Yes);
    window->commandTable().ButtonMenuClick(item);
    // Takes the scripted factory away as soon as the command returns, before the checks.
    mapInfo.reset();
    EXPECT_EQ(prompter.texts(), QStringList{ИмпортИзMapInfo::Вопрос});
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.kinds(), (QStringList{"ImportOptionsDialog", "MifColumnsDialog"}));
    EXPECT_EQ(window->statusPanel().currentStatus(),
              "Импортировано точек: 4, найдено наименований точек (взятых из подписей точек): 1.");
    const TextGrid* points = currentPlan().grid(field);
    ASSERT_NE(points, nullptr);
    QStringList designations;
    for (int r = 1; r < points->rows(); ++r)
        designations << points->text(r, 2);
    EXPECT_TRUE(designations.contains("н7")) << designations.join("|").toStdString();
    EXPECT_TRUE(currentPlan().ПланИзменен());
    window.reset();
    сброситьФайлПланаПрограммы();
    currentPlan().УстановитьПланИзменен(false);
    ответыMIF() = {};
}

}  // namespace
