/*
 * Checks what a MainWindow sets up when it is constructed, what it changes while it is open and
 * what it leaves behind. TemporarySettings comes first in each test, so it exists before the
 * window reads the settings and is destroyed after it. The tests on the status sink and the
 * services share one pattern: they note what is installed, open the window in an inner scope,
 * compare the installed objects with the window's own, and after the scope expect the earlier
 * state again. The last test feeds a stored placement in and reads it back from the settings after
 * closing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include <tuple>

#include "app/Globals.h"
#include "calc/HandOverCalls.h"
#include "calc/PhraseMenuCalls.h"
#include "mainwindow/widgets/MainWindow.h"
#include "coordimport/CoordinateImportCommand.h"
#include "subdoc/PlanRequestNumbers.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "app/widgets/ChoiceDialog.h"
#include "calc/ListChoice.h"
#include "calc/PackageFileListCall.h"
#include "editor/widgets/ClipboardCommands.h"
#include "mainwindow/widgets/DocumentCopyCommand.h"
#include "export/widgets/ExportCommands.h"
#include "platform/Clipboard.h"
#include "records/DocumentDetailsCopier.h"
#include "records/PlanDocumentWindow.h"
#include "xmleditor/DocumentSigning.h"
#include "xmleditor/widgets/XmlEditorOpener.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/QtPrinters.h"

TEST(MainWindow, OpensAsTheFrameWithThePlanNameInItsCaption) {
    TemporarySettings settings;
    MainWindow window;
    window.show();
    EXPECT_EQ(window.objectName(), "Form1");
    // The caption is the plan name, " - " and the program title; a plan without changes has no
    // asterisk.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("План 1 - Тессера: Межевой план 7.7.4"));
    EXPECT_EQ(window.planNameBox()->text(), QStringLiteral("План 1"));
    EXPECT_EQ(window.planNameBox()->maxLength(), 250);
    EXPECT_EQ(window.planNameBox()->toolTip(), QStringLiteral("Введите имя файла"));
    // A new plan: one tab per section, the title sheet on the page.
    EXPECT_EQ(window.tabBar()->count(), 20);
    EXPECT_EQ(window.tabBar()->currentIndex(), 0);
    EXPECT_EQ(window.commandBar()->objectName(), "Toolbar1");
    EXPECT_TRUE(window.sectionArea()->isVisible());
}

TEST(MainWindow, TheCaptionFollowsThePlanNameAndTheChangeMark) {
    TemporarySettings settings;
    MainWindow window;
    bool changed = true;
    // The lambda captures the flag by reference, so setting it to false further down changes the
    // answer at the next refresh of the caption.
    window.setPlanChangedQuery([&] { return changed; });
    // Only the last part of the path may reach the caption: "/home/u/Планы/Участок 5" gives
    // "Участок 5", followed by the asterisk of a changed plan.
    window.planNameBox()->setText(QStringLiteral("/home/u/Планы/Участок 5"));
    window.ЗаголовокОкна();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Участок 5* - Тессера: Межевой план 7.7.4"));
    // With an empty name the separator has to go too, leaving the bare program title.
    window.planNameBox()->clear();
    changed = false;
    window.ЗаголовокОкна();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Тессера: Межевой план 7.7.4"));
}

TEST(MainWindow, TheFirstStatusPanelIsTheProgramsStatusSink) {
    TemporarySettings settings;
    // Sinks are compared by address, so another sink showing the same text would not pass.
    StatusSink* before = &statusSink();
    {
        MainWindow window;
        EXPECT_EQ(&statusSink(), &window.statusPanel());
        statusSink().showStatus(QStringLiteral("Новый файл успешно создан."));
        EXPECT_EQ(window.statusPanel().panel()->text(), QStringLiteral("Новый файл успешно создан."));
        // The panel has to be a direct child of the window's own status bar.
        EXPECT_EQ(window.statusPanel().panel()->parentWidget(), window.statusBar());
    }
    // If the window left its panel installed, statusSink() would refer to an object destroyed with
    // the window.
    EXPECT_EQ(&statusSink(), before);
}

TEST(MainWindow, ItsCommandsServeThePhraseMenusAndDrawingHandOversWhileItIsOpen) {
    TemporarySettings settings;
    // Either pointer may be null here; what counts is that the same value is back after the window
    // is destroyed.
    МенюФразРасчета* menusBefore = Service<МенюФразРасчета>::installed();
    ПередачиЧертежа* handOversBefore = Service<ПередачиЧертежа>::installed();
    {
        MainWindow window;
        EXPECT_EQ(Service<МенюФразРасчета>::installed(), &window.shell().calcMenus());
        EXPECT_EQ(Service<ПередачиЧертежа>::installed(), &window.shell().drawingHandOvers());
        EXPECT_EQ(&statusSink(), &window.statusPanel());
    }
    EXPECT_EQ(Service<МенюФразРасчета>::installed(), menusBefore);
    EXPECT_EQ(Service<ПередачиЧертежа>::installed(), handOversBefore);
}

// Every service a command object of the window serves is installed by the window while it is
// open, and the slot is as it was once the window is gone.
TEST(MainWindow, InstallsWhatItsCommandObjectsServeWhileItIsOpen) {
    TemporarySettings settings;
    // Each call takes a fresh snapshot of the ten slots, so a single tuple comparison at the end
    // covers them all.
    const auto installed = [] {
        return std::tuple{Service<ПоказЗамечаний>::installed(), Service<РедакторXML>::installed(),
                          Service<ПодписаниеДокумента>::installed(), Service<ЗаполнениеСпискаФайлов>::installed(),
                          Service<ВыборИзСписка>::installed(), Service<Clipboard>::installed(),
                          MainDocumentWindowService::installed(), Service<ОкноВерсии>::installed(),
                          FrmInput::HelpCommand::installed(), Service<НомераЗапросовПлана>::installed()};
    };
    // A clipboard installed before the window gives way to the system one while it is open.
    MemoryClipboard earlier;
    // Declared after the clipboard it refers to, so it is destroyed first. It also makes the
    // clipboard slot non-null beforehand, which tells putting back the earlier clipboard apart
    // from merely emptying the slot.
    const Service<Clipboard>::Scope earlierInstalled(earlier);
    const auto before = installed();
    {
        MainWindow window;
        const SubsystemServices& subsystems = window.subsystemServices();
        // These two are dereferenced below, so a null has to stop the test instead of being
        // counted as one more failure.
        ASSERT_NE(subsystems.clipboard, nullptr);
        ASSERT_NE(subsystems.documentCopy, nullptr);
        EXPECT_EQ(Service<ПоказЗамечаний>::installed(), &window.exportCommands().problemWindow());
        EXPECT_EQ(Service<РедакторXML>::installed(), subsystems.xmlEditor);
        // The equality above would also hold with null on both sides; this check rules that out.
        EXPECT_NE(subsystems.xmlEditor, nullptr);
        EXPECT_EQ(Service<ПодписаниеДокумента>::installed(), subsystems.editorSigning);
        EXPECT_EQ(Service<ЗаполнениеСпискаФайлов>::installed(), subsystems.packageFiles);
        EXPECT_NE(subsystems.editorSigning, nullptr);
        EXPECT_NE(subsystems.packageFiles, nullptr);
        EXPECT_EQ(Service<ВыборИзСписка>::installed(), &subsystems.clipboard->listChoice());
        EXPECT_EQ(Service<Clipboard>::installed(), &subsystems.clipboard->systemClipboard());
        EXPECT_EQ(MainDocumentWindowService::installed(), &subsystems.documentCopy->окно());
        // For the version window and the help command only presence is checked.
        EXPECT_NE(Service<ОкноВерсии>::installed(), nullptr);
        EXPECT_NE(FrmInput::HelpCommand::installed(), nullptr);
        ASSERT_NE(subsystems.requestNumbers, nullptr);
        EXPECT_EQ(Service<НомераЗапросовПлана>::installed(), subsystems.requestNumbers);
        EXPECT_TRUE(номераЗапросовПлана().номер && номераЗапросовПлана().список);
    }
    EXPECT_TRUE(installed() == before);
    // An earlier provider may still be installed at this point. Only an empty slot has to yield a
    // value with both functions unset.
    if (!Service<НомераЗапросовПлана>::installed()) {
        EXPECT_FALSE(номераЗапросовПлана().номер || номераЗапросовПлана().список);
    }
}

TEST(MainWindow, CreatesTheWorkingFoldersAndKeepsItsPlace) {
    TemporarySettings settings;
    // The placement is stored as text in units of a fifteenth of a pixel: 1500 / 15 = 100 and 900
    // / 15 = 60 for the position, 9000 / 15 = 600 and 6000 / 15 = 400 for the size. It has to be
    // written before the window is constructed.
    SettingsStore::setValue("Settings", "MainLeft", "1500");
    SettingsStore::setValue("Settings", "MainTop", "900");
    SettingsStore::setValue("Settings", "MainWidth", "9000");
    SettingsStore::setValue("Settings", "MainHeight", "6000");
    SettingsStore::setValue("Settings", "MainState", "0");
    MainWindow window;
    EXPECT_TRUE(QFileInfo(ПапкаПрограммы() + QStringLiteral("/Полученные документы")).isDir());
    // Position and size are checked before show(), so they must come from the constructor and not
    // from the first display.
    EXPECT_EQ(window.pos(), QPoint(100, 60));
    EXPECT_EQ(window.size(), QSize(600, 400));
    window.show();
    // The move changes only the position, which makes 150 * 15 = 2250 and 90 * 15 = 1350 the
    // values expected after closing; the width stays at 9000.
    window.move(150, 90);
    window.close();
    EXPECT_EQ(SettingsStore::value("Settings", "MainLeft"), "2250");
    EXPECT_EQ(SettingsStore::value("Settings", "MainTop"), "1350");
    EXPECT_EQ(SettingsStore::value("Settings", "MainWidth"), "9000");
    EXPECT_EQ(SettingsStore::value("Settings", "MainState"), "0");
}
