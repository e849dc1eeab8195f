/*
 * Drives the real main window through its toolbar, menus, keyboard, tabs and close, and checks
 * what the user would see or find stored. A test opens a window through the fixture, acts on it,
 * then reads the scripted prompter's messages, the status line, the current plan and the settings.
 * The plan, settings and folders are reached through free or static functions rather than the
 * window, so they outlive it: values that shape the opening are written first, and the fixture
 * resets the plan file around a test. Several tests put a recording handler in place of a command,
 * to watch the routing without running the command's work. Tests that depend on the keyboard skip
 * themselves where the platform gives the window no focus.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include "app/SmallScreen.h"
#include "editor/widgets/FieldControls.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "drawing/StyleCommands.h"
#include "editor/CellAttachments.h"
#include "editor/CommandRegistry.h"
#include "editor/CommandTables.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "mainwindow/widgets/PortalPanel.h"
#include "exchange/ExchangeLookups.h"
#include "exchange/ExchangeSampleLog.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "support/ModalWindows.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "exchange/PortalExchange.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

namespace {

// Shared ground for the tests: the prompter stands ready before a window opens, and the plan file
// is reset both before and after the body. A window belongs to the test body, so it is already
// destroyed when TearDown runs.
class MainWindowCommands : public testing::Test {
protected:
    // The setting goes in before the test body opens its window, so a window never starts without
    // it.
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
    }
    // The changed mark sits on the global plan, not on the window, so a test that sets it would
    // otherwise hand it on. It is cleared before the plan file is reset.
    void TearDown() override {
        currentPlan().УстановитьПланИзменен(false);
        сброситьФайлПланаПрограммы();
    }
    // The fixed size keeps the layout comparisons on the same ground from run to run. The caller
    // owns the window; letting the pointer go destroys it, which some tests use to open a second
    // one.
    std::unique_ptr<MainWindow> openWindow() {
        auto window = std::make_unique<MainWindow>();
        window->resize(1200, 800);
        window->show();
        return window;
    }
    // Gives the window the keyboard; false where the platform gives it none.
    static bool activate(MainWindow& window) {
        window.activateWindow();
        // activateWindow() asks the platform, which may ignore it; this call sets Qt's own idea of
        // the active window as well. The wait below then decides, and gives up after kAMomentMs.
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window, modal::kAMomentMs);
    }
    // Gives the control of the active window the keyboard focus and waits until it has it (a step
    // before may have left the window's activation to the event loop, and a focus asked for while
    // the window is not active is taken only when it is again): false, naming the control, when
    // it never came.
    static bool focusOn(MainWindow& window, QWidget* control) {
        // A null control is recorded as a failure here, since the wait below would use it; the
        // callers' ASSERT_TRUE then ends the test.
        if (!control) {
            ADD_FAILURE() << "no control to give the focus to";
            return false;
        }
        // The condition is tried repeatedly, so it has to bear repeating: it returns at once when
        // the focus is there, and otherwise asks again.
        return modal::waitFor(
            [&] {
                if (QApplication::focusWidget() == control)
                    return true;
                if (QApplication::activeWindow() != &window)
                    QApplication::setActiveWindow(&window);
                control->setFocus();
                return QApplication::focusWidget() == control;
            },
            QStringLiteral("the focus on ") + control->objectName());
    }
    // Turns a field's name into its element number. A negative number means the name was not
    // found; it is reported with the name but still returned, because EXPECT does not stop the
    // test.
    static int field(const QString& key) {
        const int d = НомерЗакладки(key);
        EXPECT_GE(d, 0) << key.toStdString();
        return d;
    }
    // Names the visible actions from left to right, a separator as "|". Actions that carry a
    // widget, such as a frame, are left out, so the counts cover buttons and separators.
    static QStringList visibleButtons(const QToolBar* bar) {
        QStringList keys;
        for (QAction* a : bar->actions())
            if (a->isVisible() && !qobject_cast<QWidgetAction*>(a))
                keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        return keys;
    }

    // As a fixture member it is constructed before the window and destroyed after it, so it is
    // there for questions asked during opening and closing too.
    ScriptedPrompter prompter;
};

}  // namespace

TEST_F(MainWindowCommands, AFirstStartShowsTheTableWithTheExchangePanelOn) {
    auto window = openWindow();
    const QStringList shown = visibleButtons(window->commandBar());
    // The 35 includes the visible separators, which visibleButtons() lists as "|", so adding a
    // separator changes this number just as adding a button does.
    EXPECT_EQ(shown.size(), 35);
    EXPECT_EQ(shown.first(), "New");
    EXPECT_EQ(shown.last(), "keyPortal");
    // The plan-name frame on a row of its own under the buttons.
    EXPECT_FALSE(qobject_cast<QWidgetAction*>(window->commandBar()->actions().last()));
    auto* fileBar = window->findChild<QToolBar*>("ToolbarFile");
    ASSERT_NE(fileBar, nullptr);
    EXPECT_TRUE(fileBar->isAncestorOf(window->planNameBox()));
    CommandBar& bar = window->commandTable();
    EXPECT_FALSE(bar.button("keyV")->isVisible());
    EXPECT_FALSE(bar.button("keyZip")->isVisible());
    EXPECT_TRUE(bar.item("all_InXML")->isVisible());
    EXPECT_TRUE(bar.item("keyEDSKPT")->isVisible());
    EXPECT_TRUE(bar.item("keyEDSKPTApp")->isVisible());

    // The exchange panel is on, unless the screen is small: the engineer presses it then.
    const bool small = МалыйЭкран(window->screen()->availableGeometry().height());
    EXPECT_EQ(bar.button("keyPortal")->isChecked(), !small);
    EXPECT_FALSE(bar.button("keyPod")->isChecked());
    EXPECT_EQ(window->shell().portalPanel()->isVisible(), !small);
    // On a small screen the panel starts hidden. A real click on the button's widget opens it, so
    // the checks that follow hold for both screen sizes.
    if (small) {
        QWidget* portal = window->commandBar()->widgetForAction(bar.button("keyPortal"));
        ASSERT_NE(portal, nullptr);
        QTest::mouseClick(portal, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_TRUE(window->shell().portalPanel()->isVisible());
    EXPECT_EQ(window->shell().portalPanel()->title(), "Обмен информацией с Росреестром:");
    // The designed "не отправлен." gives way to the status routine's word once the plan is made.
    EXPECT_EQ(window->shell().portalPanel()->statusLabel()->text(), "не отправлено.");
    // The panel lies wholly above the tab strip. QRect::bottom() is the last row inside the
    // rectangle, so two widgets that touch still pass the strict comparison.
    EXPECT_LT(window->shell().portalPanel()->geometry().bottom(), window->tabBar()->geometry().top());
    EXPECT_EQ(папкиПользователя().ТолщинаЛинии, "0,25");
    EXPECT_EQ(папкиПользователя().ПапкаZIPПоследняя, ПапкаПрограммы() + "/Архив");
    // Thirteen fixed items when there are no recent plans; the tests of the recent list count on
    // from this number.
    ASSERT_EQ(bar.menu("Open")->actions().size(), 13);
    EXPECT_FALSE(bar.item("ImpPic")->isVisible());
}

TEST_F(MainWindowCommands, APanelSettingThatIsNotOneReleasesItsButton) {
    // The value "2" matters most here: being a number other than zero is not enough to press the
    // button.
    for (const char* stored : {"", "abc", "0", "2"}) {
        SCOPED_TRACE(stored);
        SettingsStore::setValue("User", "PanelPortal", stored);
        // This is the second entry, as the numbering starts at 0. LastFiles0 stays unset, and the
        // gap at the start is the case being tried.
        SettingsStore::setValue("User", "LastFiles1", "/tmp/Второй.vmr");
        auto window = openWindow();
        EXPECT_FALSE(window->commandTable().button("keyPortal")->isChecked());
        EXPECT_FALSE(window->shell().portalPanel()->isVisible());
        // The first entry empty: no separator and no recent plan.
        EXPECT_EQ(window->commandTable().menu("Open")->actions().size(), 13);
    }
}

TEST_F(MainWindowCommands, TenRecentPlansFollowTheSeparatorAsTheFourteenthItem) {
    // Fills LastFiles0 to LastFiles9 before the window opens, so the list is there when the menu
    // is looked at.
    for (int i = 0; i < 10; ++i)
        SettingsStore::setValue("User", QStringLiteral("LastFiles%1").arg(i), QStringLiteral("/tmp/План %1.vmr").arg(i));
    auto window = openWindow();
    const QList<QAction*> items = window->commandTable().menu("Open")->actions();
    // 13 fixed items, 1 separator and 10 plans make 24. Counted from 0, the separator is item 13
    // and the first plan item 14.
    ASSERT_EQ(items.size(), 24);
    EXPECT_TRUE(items[13]->isSeparator());
    EXPECT_FALSE(items[14]->isSeparator());
}

// Every button and menu item of the toolbar reaches a command of its own: none is left to the
// registry's "not available yet" line.
TEST_F(MainWindowCommands, EveryCommandOfTheToolbarIsBuilt) {
    auto window = openWindow();
    CommandRegistry& registry = window->commands();
    int checked = 0;
    // Walks the same table that describes the toolbar, so a button added there is checked without
    // touching this test. Separators and entries with an empty operation have no command to look
    // for.
    for (const КнопкаПанели& b : КнопкиПанели()) {
        if (!b.операция.isEmpty() && b.стиль != СтильКнопки::Разделитель) {
            EXPECT_TRUE(registry.зарегистрирована(b.операция)) << b.операция.toStdString();
            ++checked;
        }
        for (const ПунктМеню& p : b.пункты)
            if (!p.операция.isEmpty()) {
                EXPECT_TRUE(registry.зарегистрирована(p.операция)) << p.операция.toStdString();
                ++checked;
            }
    }
    // Guards the loop itself: with an empty or shortened table the checks above would pass without
    // having looked at much.
    EXPECT_GT(checked, 50);
    CommandBar& bar = window->commandTable();
    // "Экспортировать..." has nothing to export: the line, then the status.
    prompter.clear();
    bar.item("keyExp")->trigger();
    // The whole list is compared, so a second message would fail the test as well as a wrong one.
    EXPECT_EQ(prompter.texts(), QStringList{"Команда \"Экспортировать...\" пока недоступна."});
    EXPECT_EQ(window->statusPanel().panel()->text(), "Файл не экспортирован.");
    // No self-update.
    prompter.clear();
    bar.button("keyUpdate")->trigger();
    // ASSERT rather than EXPECT, because the next line indexes the first message.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.contains("пакет"));
    // The hidden items without an action do nothing.
    prompter.clear();
    bar.item("ImpPic")->trigger();
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MainWindowCommands, TheKeyboardTableComesBeforeTheFocusedControl) {
    auto window = openWindow();
    if (!activate(*window))
        GTEST_SKIP() << "the offscreen platform gave the window no keyboard focus";
    CommandRegistry& registry = window->commands();
    QStringList ran;
    // Registering under a name already in use replaces its command for this window, so the keys
    // add to a list instead of creating or saving a plan.
    for (const char* key : {"New", "Save", "RowAdd"})
        registry.зарегистрировать(key, [&ran, key] { ran << key; });
    // It stays false throughout, so the handler reports that no rows were deleted, which is the
    // case where the key must travel on.
    bool deleteRows = false;
    // This kind of registration takes a handler with a result; the result tells the key handling
    // whether the key was used up.
    registry.зарегистрироватьСИтогом("RowDelKey", [&] {
        ran << "RowDelKey";
        return deleteRows;
    });

    QLineEdit* name = window->planNameBox();
    name->setFocus();
    // Ctrl+Shift+S and Ctrl+Alt+N contain the keys of Save and New plus one more modifier. Neither
    // may run, so the modifiers have to match exactly.
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(name, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(ran.isEmpty()) << ran.join(",").toStdString();
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ran, QStringList{"Save"});
    ran.clear();

    // Delete in a text field reaches the field.
    name->setText("План 1");
    // setText() leaves the cursor at the end, where Delete has nothing to remove. From position 0
    // it takes the first letter, and "План 1" becomes "лан 1".
    name->setCursorPosition(0);
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_EQ(name->text(), "лан 1");
    EXPECT_TRUE(ran.isEmpty());

    // F9 runs the calculate command, which has no field to work on in the plan-name box.
    prompter.clear();
    QTest::keyClick(name, Qt::Key_F9);
    EXPECT_EQ(prompter.texts(), QStringList{"Сначала выберите показатель для расчета."});

    // Insert in a grid is consumed; Delete in a grid is consumed only when rows went.
    window->tabBar()->setCurrentIndex(window->editorEngine().последняяВкладкаРаздела("Содержание"));
    QWidget* grid = nullptr;
    // Takes the first visible widget whose object name starts with "FG"; grids of pages not on
    // show are passed over because a hidden widget cannot take the focus.
    for (QWidget* w : window->sectionEditor()->findChildren<QWidget*>())
        if (w->objectName().startsWith("FG") && w->isVisible()) {
            grid = w;
            break;
        }
    if (!grid)
        GTEST_SKIP() << "no grid on the page";
    grid->setFocus();
    // The event is built by hand because QTest::keyClick() does not hand back whether its event
    // was accepted. sendEvent() delivers it at once and does not take ownership, so it can live on
    // the stack.
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(grid, &insert);
    EXPECT_EQ(ran, QStringList{"RowAdd"});
    EXPECT_TRUE(insert.isAccepted());
    ran.clear();
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(ran, QStringList{"RowDelKey"}) << "asked once, although the key travels on";
}

TEST_F(MainWindowCommands, TheEditButtonOpensTheDialogOfAPairFromEitherField) {
    auto window = openWindow();
    if (!activate(*window))
        GTEST_SKIP() << "the offscreen platform gave the window no keyboard focus";
    QList<int> browsed;
    int edits = 0;
    // Both ways out of the edit button are replaced by recorders, so no dialog opens and the test
    // can tell which way was taken, and for which field.
    window->shell().setFieldBrowse([&](int e) { browsed << e; });
    window->shell().setEditDispatch([&] { ++edits; });
    const int stored = field("КРЗаказчикXML");
    const int shown = field("КРЗаказчик");
    // The two fields of a pair stand next to each other: the stored one at n, the visible one at n
    // + 1. The browse below is expected with n although the focus is on n + 1.
    ASSERT_EQ(shown, stored + 1);
    SectionEditor* editor = window->sectionEditor();

    // The visible field of the pair: the browse of the pair, the focus on its button.
    QWidget* visible = editor->Элемент(shown);
    ASSERT_NE(visible, nullptr);
    visible->setFocus();
    if (QApplication::focusWidget() != visible)
        GTEST_SKIP() << "the offscreen platform gave the control no focus";
    window->Toolbar1_ButtonClick("keyRed");
    EXPECT_EQ(browsed, QList<int>{stored});
    // Part 3 of the stored field is the pair's button. The focus is checked when that part exists;
    // without it there is nothing to compare.
    if (QWidget* button = editor->Элемент(stored, 3)) {
        EXPECT_EQ(QApplication::focusWidget(), button);
    }

    // An ordinary field: the edit dispatch; a tab strip: nothing.
    editor->Элемент(field("КРНаименование"))->setFocus();
    window->Toolbar1_ButtonClick("keyRed");
    EXPECT_EQ(edits, 1);
    // The tab strip is not a field, so the press must leave both recorders alone: edits stays at 1
    // and browsed keeps its single entry.
    window->tabBar()->setFocus();
    window->Toolbar1_ButtonClick("keyRed");
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(browsed.size(), 1);
}

// The customer's details are a sub-document: its editor is not built yet.
TEST_F(MainWindowCommands, TheEditButtonWithoutItsEditorsShowsTheLine) {
    auto window = openWindow();
    if (!activate(*window))
        GTEST_SKIP() << "the offscreen platform gave the window no keyboard focus";
    // The edit button works on the control that has the focus when it is pressed, so the test
    // stops here if the focus did not arrive.
    ASSERT_TRUE(focusOn(*window, window->sectionEditor()->Элемент(field("КРЗаказчик"))));
    window->commandTable().button("keyRed")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"Команда \"Редактор сведений\" пока недоступна."});
    // An ordinary field: the message that it has no editor.
    prompter.clear();
    // The focus is moved again before the second press, otherwise the button would still act on
    // the customer field.
    ASSERT_TRUE(focusOn(*window, window->sectionEditor()->Элемент(field("КИФИО"))));
    window->commandTable().button("keyRed")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"Извините, но для данного показателя редактирование не предусмотрено."});
}

TEST_F(MainWindowCommands, ADoubleClickOverADialogCellPressesTheEditButton) {
    auto window = openWindow();
    int presses = 0;
    window->commands().зарегистрировать("keyRed", [&] { ++presses; });
    const int element = currentPlan().gridElements().first();
    TextGrid* grid = currentPlan().grid(element);
    // The double click carries no cell of its own: the grid comes from FGIndex and the cell from
    // the grid's row and col, so all three are set first.
    window->editorEngine().FGIndex = element;
    grid->row = 1;
    grid->col = 1;
    window->shell().txtEdit_DblClick();
    EXPECT_EQ(presses, 0);
    // Same grid, same cell, and only the back colour differs: no press before it is set, one press
    // after. The colour is what marks a cell as having a dialog.
    grid->setBackColor(1, 1, 0x80C0FF);
    window->shell().txtEdit_DblClick();
    EXPECT_EQ(presses, 1);
}

TEST_F(MainWindowCommands, TheVersionMenuChecksTheCurrentGeneration) {
    auto window = openWindow();
    QMenu* menu = window->shell().versionMenu();
    const QList<QAction*> items = menu->actions();
    // The newest version comes first. Position does not give the version by plain subtraction:
    // item 5 would be 8 - 5 = 3, yet its text is "Версия 02".
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0]->text(), "Версия 08");
    EXPECT_EQ(items[5]->text(), "Версия 02");
    EXPECT_TRUE(items[0]->isChecked());
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(items[i]->isChecked()) << i;
    // The button opens the menu without waiting for a choice, so the call returns while the menu
    // is still up and the test has to hide it.
    window->commandTable().button("keyChange")->trigger();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MainWindowCommands, ThePhraseMenusAppendToTheirField) {
    auto window = openWindow();
    ShellCommands& shell = window->shell();
    const int purpose = field("КРНаименование");
    // The result says whether the field has a phrase menu. The menu stays open after the call,
    // which is why each use here ends with hide().
    ASSERT_TRUE(shell.ПоказатьМенюФраз(purpose, QPoint(10, 10)));
    ASSERT_NE(shell.phraseMenu(), nullptr);
    // The menu is named after its field with "1" added, which ties it to the field it was asked
    // for.
    EXPECT_EQ(shell.phraseMenu()->objectName(), "КРНаименование1");
    EXPECT_EQ(shell.phraseMenu()->actions().size(), 12);
    // The tool tip carries the phrase in full, to its last word.
    EXPECT_EQ(shell.phraseMenu()->actions()[3]->toolTip(),
              "образованием земельного участка путем перераспределения земельного участка с кадастровым номером _ и "
              "земель, находящихся в государственной или муниципальной собственности");
    shell.phraseMenu()->hide();
    // Shown at the screen's right edge, the menu stays whole on the screen.
    const QRect screen = window->screen()->availableGeometry();
    // Five pixels from the right edge there is no room for the menu at the asked place, so it has
    // to move left to stay inside the available area.
    ASSERT_TRUE(shell.ПоказатьМенюФраз(purpose, QPoint(screen.right() - 5, screen.top() + 10)));
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(shell.phraseMenu()->frameGeometry()))
        << shell.phraseMenu()->frameGeometry().width() << " of " << screen.width();
    shell.phraseMenu()->hide();

    // A phrase alone in an empty field, on a new line in a filled one.
    currentPlan().setValue(purpose, "");
    // Triggering an action works although its menu is hidden. Action 0 stands for phrase 0, and
    // the field then holds exactly that phrase.
    shell.phraseMenu()->actions()[0]->trigger();
    EXPECT_EQ(currentPlan().value(purpose), ЦелиРабот()[0]);
    // Inserts by the phrase's index, without the menu, into the field the menu was last shown for.
    // The field is not empty now, so phrase 2 follows phrase 0 after a line break.
    shell.ВставитьФразу(2);
    EXPECT_EQ(currentPlan().value(purpose), ЦелиРабот()[0] + "\r\n" + ЦелиРабот()[2]);
    EXPECT_EQ(shell.ЭлементМеню, purpose);
    auto* memo = qobject_cast<QPlainTextEdit*>(window->sectionEditor()->Элемент(purpose));
    ASSERT_NE(memo, nullptr);
    // The plan keeps the break as "\r\n" while the text control gives back "\n", so the two texts
    // are compared with different line ends.
    EXPECT_EQ(memo->toPlainText(), ЦелиРабот()[0] + "\n" + ЦелиРабот()[2]);

    // Generation 05: 11 purposes, then 12 again.
    УстановитьВерсиюXML(5);
    // The new version is set first, then this change routine runs, then the plan's own version
    // field is written. All of it comes before the menu is asked for again, since the phrase count
    // is read from the newly shown menu.
    ИзменитьВерсиюXML();
    currentPlan().setValue(field("МПВерсияXML"), "Версия 05");
    shell.ПоказатьМенюФраз(purpose, QPoint(10, 10));
    EXPECT_EQ(shell.phraseMenu()->actions().size(), 11);
    shell.phraseMenu()->hide();
    // The version is set through free functions, not through the window, so it is put back to 8
    // here. The count returning to 12 also shows that the menu follows the version in both
    // directions.
    УстановитьВерсиюXML(8);
    ИзменитьВерсиюXML();
    currentPlan().setValue(field("МПВерсияXML"), "Версия 08");
    shell.ПоказатьМенюФраз(purpose, QPoint(10, 10));
    EXPECT_EQ(shell.phraseMenu()->actions().size(), 12);
    shell.phraseMenu()->hide();

    // A field without a menu: nothing.
    EXPECT_FALSE(shell.ПоказатьМенюФраз(field("КРЗаказчик"), QPoint(10, 10)));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MainWindowCommands, TheExchangePanelHidesAndItsButtonsRunTheirCommands) {
    auto window = openWindow();
    PortalPanel* panel = window->shell().portalPanel();
    QAction* keyPortal = window->commandTable().button("keyPortal");
    ASSERT_TRUE(panel->isVisible());
    // Copied while the panel is still shown, to compare with the strip's place afterwards.
    const QRect tabsWithPanel = window->tabBar()->geometry();
    panel->hideButton()->click();
    // Hiding from inside the panel must also release the toolbar button; otherwise the next
    // trigger would try to hide a panel that is already gone.
    EXPECT_FALSE(keyPortal->isChecked());
    EXPECT_FALSE(panel->isVisible());
    // A smaller top means higher in the window: the tab strip moves up into the room the panel
    // gave back.
    EXPECT_LT(window->tabBar()->geometry().top(), tabsWithPanel.top());
    keyPortal->trigger();
    EXPECT_TRUE(panel->isVisible());

    // The status comes from the exchange once it is there.
    window->shell().setSendingStatus([] { return QStringLiteral("успешно."); });
    // Two presses, off and on again: the panel ends up visible and its label shows the word from
    // the new status source.
    keyPortal->trigger();
    keyPortal->trigger();
    EXPECT_EQ(panel->statusLabel()->text(), "успешно.");

    // The buttons' commands go to the exchange window (MainWindowExchangeTest).
    EXPECT_TRUE(window->commands().зарегистрирована(QStringLiteral("btnSend")));
    EXPECT_TRUE(window->commands().зарегистрирована(QStringLiteral("btnInfo")));
}

TEST_F(MainWindowCommands, CtrlTabAndCtrlPageKeysSwitchTheSections) {
    auto window = openWindow();
    if (!activate(*window))
        GTEST_SKIP() << "the offscreen platform gave the window no keyboard focus";
    QTabBar* tabs = window->tabBar();
    SectionEditorEngine& engine = window->editorEngine();
    const int count = tabs->count();
    ASSERT_GE(count, 3);
    tabs->setCurrentIndex(0);
    ASSERT_EQ(engine.selectedTab(), 0);
    // The control that has the keyboard in the window, or the window itself.
    const auto focused = [&window]() -> QWidget* {
        // Asked again before a key is sent, because switching the section can move the focus. A
        // focus in another window does not count, and the window itself then gets the key.
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == window.get() ? focus : window.get();
    };

    // One key press and the tab expected after it.
    struct TabStep {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int tab;
    };
    // The steps are a chain, each starting where the one before ended: 0, 1, 2, 1, 0, then back
    // past the start to count - 1, and forward past the end to 0. Reordering them changes the
    // expected tabs.
    const TabStep steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        // Round the strip, as a tab control goes.
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, count - 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 0},
    };
    for (const TabStep& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString());
        QTest::keyClick(focused(), step.key, step.modifiers);
        EXPECT_EQ(tabs->currentIndex(), step.tab);
        // The strip and the engine keep the selection separately, so both are compared; a strip
        // that moved alone would show the wrong page.
        EXPECT_EQ(engine.selectedTab(), step.tab) << "the page follows the tab";
    }
    EXPECT_TRUE(prompter.shown().isEmpty());

    // Over a grid too, where the grid would take the key for its own cursor; a plain PgDn
    // stays with the grid.
    tabs->setCurrentIndex(engine.последняяВкладкаРаздела("Содержание"));
    const int start = tabs->currentIndex();
    QWidget* grid = nullptr;
    for (QWidget* w : window->sectionEditor()->findChildren<QWidget*>())
        if (w->objectName().startsWith("FG") && w->isVisible()) {
            grid = w;
            break;
        }
    ASSERT_NE(grid, nullptr) << "the contents section shows its grid";
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
    // The remainder covers a contents section that stands last: with 12 tabs, start 11 leads to
    // (11 + 1) % 12 = 0.
    EXPECT_EQ(tabs->currentIndex(), (start + 1) % count);
    EXPECT_EQ(engine.selectedTab(), tabs->currentIndex());
    const int now = tabs->currentIndex();
    // Without Ctrl the same key must leave the section alone, whatever it does inside the control.
    QTest::keyClick(focused(), Qt::Key_PageDown);
    EXPECT_EQ(tabs->currentIndex(), now);
}

// Send asks whether to save a changed plan (which stays changed when it is not saved), and
// does not ask about a plan only opened, which stays unchanged.
TEST_F(MainWindowCommands, SendLeavesAnUnchangedPlanUnchanged) {
    auto window = openWindow();
    PortalPanel* panel = window->shell().portalPanel();
    // A formed package in the exchange log, so that the panel offers sending.
    ОбразецЖурналаОбмена log;
    // The record is matched to the plan by its path, so the path is built from the plan's text
    // file and the window's own environment rather than written out.
    log.записи("<vmrfiles path=\"" + ПутьФайлаПлана(currentPlan().файл().TextFile, ПоляПутиИзПлана(window->planCommands().environment())) +
               "\"><file>/a/z.zip</file></vmrfiles>");
    window->shell().refreshPortalStatus(true);
    ASSERT_TRUE(panel->sendButton()->isEnabled());
    // The plan's changed mark before the press, the answer given, and the mark expected
    // afterwards.
    struct SendCase {
        bool changedBefore;
        Answer answer;
        bool changedAfter;
    };
    // In all four cases the mark comes out as it went in: neither No nor Cancel may clear it, and
    // sending may not set it.
    const SendCase cases[] = {
        {false, Answer::No, false},
        {false, Answer::Cancel, false},
        {true, Answer::No, true},
        {true, Answer::Cancel, true},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.changedBefore << " " << static_cast<int>(c.answer));
        currentPlan().УстановитьПланИзменен(c.changedBefore);
        // The mark was set straight on the plan, so the caption is rebuilt before it is read;
        // otherwise the comparison at the end could start from a stale title.
        window->ЗаголовокОкна();
        const QString title = window->windowTitle();
        prompter.clear();
        prompter.answer(c.answer);
        panel->sendButton()->click();
        // Something is shown in each case, also for an unchanged plan, so an empty list would mean
        // that the press did nothing.
        ASSERT_FALSE(prompter.shown().isEmpty());
        // Searches all the messages, so that for an unchanged plan the save question is ruled out
        // anywhere, not just in first place.
        const bool askedToSave = std::any_of(prompter.shown().begin(), prompter.shown().end(), [](const auto& shown) {
            return shown.text.endsWith("изменен. Сохранить изменения?");
        });
        EXPECT_EQ(askedToSave, c.changedBefore);
        if (c.changedBefore) {
            // For a changed plan the save question has to come before the other messages.
            EXPECT_TRUE(prompter.shown().first().text.endsWith("изменен. Сохранить изменения?"));
        }
        EXPECT_EQ(currentPlan().ПланИзменен(), c.changedAfter);
        window->ЗаголовокОкна();
        EXPECT_EQ(window->windowTitle(), title) << "the caption keeps its changed mark as it was";
    }
}

TEST_F(MainWindowCommands, AutoSaveSavesAChangedPlanAtItsInterval) {
    auto window = openWindow();
    int saves = 0;
    // The recorder counts the saves and leaves the changed mark as it is, so the plan still counts
    // as changed in the ticks that follow.
    window->commands().зарегистрировать("Save", [&] { ++saves; });
    const int minutes = field("МПАвтоФайл");
    currentPlan().setValue(minutes, "2");
    EXPECT_EQ(window->shell().СколькоМинут(), 2);
    // The timer runs once a minute, 60000 ms, whatever the field says; the chosen number of
    // minutes is counted in ticks.
    EXPECT_EQ(window->shell().autoSaveTimer()->interval(), 60000);
    currentPlan().УстановитьПланИзменен(true);
    // The tick is called directly, so the test need not wait. With "2" in the field the first tick
    // saves nothing and the second one saves.
    window->shell().autoSaveTick();
    EXPECT_EQ(saves, 0);
    window->shell().autoSaveTick();
    EXPECT_EQ(saves, 1);
    // An empty field turns the saving off. Two ticks were enough for a save before, and the plan
    // is still changed, so the count staying at 1 is due to the field.
    currentPlan().setValue(minutes, "");
    window->shell().autoSaveTick();
    window->shell().autoSaveTick();
    EXPECT_EQ(saves, 1);
}

TEST_F(MainWindowCommands, DeletingAnObligatorySectionIsRefusedBeforeTheQuestion) {
    auto window = openWindow();
    // The title page is the section a new window starts on, and the delete button acts on the
    // current section.
    ASSERT_EQ(window->editorEngine().текущийРаздел(), РазделТитульныйЛист);
    window->commandTable().button("RDel")->trigger();
    // The refusal is the single message, which shows that no question whether to delete came
    // before it.
    EXPECT_EQ(prompter.texts(), QStringList{"Этот раздел нельзя удалить, так как он является обязательным."});
    EXPECT_EQ(window->statusPanel().panel()->text(), "Раздел не был удален.");
    EXPECT_TRUE(currentPlan().ЭкземплярыРазделов(РазделТитульныйЛист, 1));
}

TEST_F(MainWindowCommands, ClosingStoresTheFoldersAndPanelsButNotAfterCancel) {
    {
        auto window = openWindow();
        currentPlan().УстановитьПланИзменен(true);
        // Answers the question that closing a changed plan brings up; Cancel keeps the window
        // open, so close() returns false.
        prompter.answer(Answer::Cancel);
        EXPECT_FALSE(window->close());
        // isNull() tells a setting that was never written from one stored as an empty text, so a
        // cancelled close must not have written anything at all.
        EXPECT_TRUE(SettingsStore::value("User", "PanelPortal").isNull());
        EXPECT_TRUE(SettingsStore::value("User", "sOpenZIPPath").isNull());
        EXPECT_TRUE(SettingsStore::value("Settings", "MainState").isNull());
        // With the mark cleared the second close has no question to ask, and no answer is scripted
        // for it.
        currentPlan().УстановитьПланИзменен(false);
        // The panel was on, so this press turns it off, and "0" is what the close has to store.
        window->commandTable().button("keyPortal")->trigger();
        папкиПользователя().ПапкаZIPПоследняя = "/tmp/zip";
        EXPECT_TRUE(window->close());
    }
    EXPECT_EQ(SettingsStore::value("User", "PanelPortal"), "0");
    EXPECT_EQ(SettingsStore::value("User", "fghjk"), "0");
    EXPECT_EQ(SettingsStore::value("User", "sOpenZIPPath"), "/tmp/zip");
    EXPECT_EQ(SettingsStore::value("User", "sTxtLineW"), "0,25");
    // A second window, opened after the first is destroyed, takes its state from what was stored:
    // the button is released and the folder is the one set above.
    auto again = openWindow();
    EXPECT_FALSE(again->commandTable().button("keyPortal")->isChecked());
    EXPECT_EQ(папкиПользователя().ПапкаZIPПоследняя, "/tmp/zip");
}

// A line width and a raster folder chosen while the window is open survive its close: the
// close writes the user's folders, which hold the same values the choosers changed.
TEST_F(MainWindowCommands, ClosingKeepsTheLineWidthAndRasterFolderChosenMeanwhile) {
    {
        auto window = openWindow();
        ЗапомнитьТолщинуЛинии("0,5");
        // The function returns a reference, so the assignment changes the remembered folder
        // itself, and the close then writes that value.
        ПапкаРастровПоследняя() = "/tmp/растры";
        EXPECT_TRUE(window->close());
    }
    EXPECT_EQ(SettingsStore::value("User", "sTxtLineW"), "0,5");
    EXPECT_EQ(SettingsStore::value("User", "sOpenRisPath"), "/tmp/растры");
    EXPECT_EQ(ТолщинаЛинии(), "0,5");
}

// With TESSERA_SCREENSHOTS set to a folder, the window with its toolbar and exchange panel,
// every drop-down menu, the version menu and a phrase menu are saved there as pictures.
TEST_F(MainWindowCommands, TheToolbarAndItsMenusOnScreen) {
    auto window = openWindow();
    // Wider than the fixture's 1200 pixels, to give the whole row of buttons room.
    window->resize(1500, 900);
    QApplication::processEvents();
    // Every button fits on the toolbar: none is pushed into the overflow.
    for (QAction* a : window->commandBar()->actions())
        if (a->isVisible() && !a->isSeparator() && !qobject_cast<QWidgetAction*>(a)) {
            // QToolBar hides the widgets that do not fit, so a button whose action is visible but
            // whose widget is not has gone into the overflow.
            QWidget* button = window->commandBar()->widgetForAction(a);
            ASSERT_NE(button, nullptr) << a->objectName().toStdString();
            EXPECT_TRUE(button->isVisible()) << a->objectName().toStdString();
        }
    const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS");
    // Without a folder the test ends here and passes on the button checks alone.
    if (folder.isEmpty())
        return;
    EXPECT_TRUE(window->grab().save(folder + "/window.png"));
    // popup() returns at once, where exec() would wait for a choice. The events are processed so
    // that the menu is laid out before it is grabbed.
    const auto shoot = [&](QMenu* menu, const QString& name) {
        menu->popup(window->mapToGlobal(QPoint(40, 60)));
        QApplication::processEvents();
        EXPECT_TRUE(menu->grab().save(folder + "/" + name + ".png"));
        menu->hide();
    };
    for (const char* key : {"Open", "Save", "keyVVMR", "keyEDS1", "keyZipVMR", "Print"})
        shoot(window->commandTable().menu(key), QString::fromLatin1(key));
    shoot(window->shell().versionMenu(), "version");
    window->shell().ПоказатьМенюФраз(field("КРНаименование"), QPoint(40, 60));
    QApplication::processEvents();
    EXPECT_TRUE(window->shell().phraseMenu()->grab().save(folder + "/purposes.png"));
    window->shell().phraseMenu()->hide();
}

TEST_F(MainWindowCommands, TheTemplateButtonChoosesATemplateWithItsFilter) {
    auto window = openWindow();
    ScriptedFileChooser chooser;
    const QString templates = ПапкаПрограммы() + "/Шаблоны";
    // The folder has to exist for the choices below; mkpath() creates both levels and also
    // succeeds when they are already there.
    ASSERT_TRUE(QDir().mkpath(templates + "/Мои"));
    // This local name hides the fixture's field() helper for the rest of the test.
    const int field = НомерЗакладки("ШБТитульный");
    currentPlan().setValue(field, "Старый.ott");

    chooser.choose(templates + "/Титул.ott");
    // The filter the dialog is left on is what gets remembered: 3 here, stored as "3" under
    // iTmpExt.
    chooser.leaveOnFilter(3);
    window->ОбзорПоля(field);
    ASSERT_EQ(chooser.requests().size(), 1);
    // The filter offered on opening fits the field's present value, "Старый.ott", not the file
    // about to be chosen.
    EXPECT_EQ(chooser.requests()[0].filterIndex, 3) << "the Writer filter for an .ott";
    EXPECT_EQ(chooser.requests()[0].folder, templates);
    EXPECT_EQ(currentPlan().value(field), "Титул.ott") << "a template of the templates folder by its name";
    EXPECT_EQ(SettingsStore::value("User", "iTmpExt"), "3");
    EXPECT_EQ(window->statusPanel().panel()->text(), "Выбран файл шаблона: Титул.ott");

    chooser.choose(templates + "/Мои/Акт.dot");
    window->ОбзорПоля(field);
    // A template in a subfolder keeps its whole path, because its bare name would not tell it from
    // a file lying directly in the templates folder.
    EXPECT_EQ(currentPlan().value(field), templates + "/Мои/Акт.dot");

    // Another extension: the question; No keeps the field.
    prompter.answer(Answer::No);
    chooser.choose(templates + "/Мои/Письмо.doc");
    window->ОбзорПоля(field);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::YesNo);
    // The field still holds the earlier choice, so the new value is not written before the
    // question is answered.
    EXPECT_EQ(currentPlan().value(field), templates + "/Мои/Акт.dot");
    EXPECT_EQ(window->statusPanel().panel()->text(), "Файл шаблона не был выбран.");

    // A stored filter of 7 and a field of another extension: the Word filter; cancel keeps the field.
    SettingsStore::setValue("User", "iTmpExt", "7");
    currentPlan().setValue(field, "Письмо.doc");
    chooser.cancel();
    window->ОбзорПоля(field);
    // The last request is looked at, as the chooser has gathered those of the earlier steps too.
    EXPECT_EQ(chooser.requests().last().filterIndex, 1);
    EXPECT_EQ(currentPlan().value(field), "Письмо.doc");
    EXPECT_EQ(window->statusPanel().panel()->text(), "Файл шаблона не был выбран.");
}

// At the first start the title page takes the keys in its first field the engineer types in,
// not in the read-only version box above it.
TEST_F(MainWindowCommands, TheFirstFocusGoesToTheFirstEditableFieldOfTheTitlePage) {
    auto window = openWindow();
    if (!activate(*window))
        GTEST_SKIP() << "the platform gives the window no focus";
    // The focus may arrive through the event loop after the window is active. The result is not
    // used here; the ASSERT below decides.
    modal::waitFor([] { return QApplication::focusWidget() != nullptr; }, QStringLiteral("the first focus"));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Leads from the widget back to its element number; a negative one would mean that the focus
    // is on something that is not a field.
    const int n = ЭлементНомер(focus);
    ASSERT_GE(n, 0) << focus->objectName().toStdString();
    // Every field of the page above it that takes the focus is read-only, and there is one.
    const int first = window->editorEngine().descriptions().НачалоРаздела(window->editorEngine().текущийРаздел());
    int readOnly = 0;
    // Goes through the section's descriptions from its first one up to, but not including, the
    // focused field, and looks up the control of instance 1 for each.
    for (int d = first; d < ИндексОписания(n); ++d) {
        QWidget* control = window->sectionEditor()->Элемент(НомерЭлемента(1, d));
        // Controls that Tab could not reach anyway prove nothing about the choice of the first
        // field and are passed over.
        if (!control || !control->isVisible() || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        auto* box = qobject_cast<QLineEdit*>(control);
        // A control above the focus that takes Tab and is not a line edit would itself have been
        // the right place for the focus, so it fails the test.
        ASSERT_NE(box, nullptr) << window->editorEngine().descriptions().ЗаклИмя(d).toStdString();
        EXPECT_TRUE(box->isReadOnly()) << window->editorEngine().descriptions().ЗаклИмя(d).toStdString();
        ++readOnly;
    }
    // Without at least one read-only box above, the loop would have passed without showing that
    // such a box is skipped.
    EXPECT_GE(readOnly, 1);
    if (auto* box = qobject_cast<QLineEdit*>(focus)) {
        EXPECT_FALSE(box->isReadOnly());
    }
    QTest::keyClicks(focus, "7");
    // The typed character reaches the plan while the field still has the focus. It is looked for
    // inside the value because the field may already hold text.
    EXPECT_TRUE(currentPlan().value(n).contains("7")) << currentPlan().value(n).toStdString();
    modal::screenshot(QStringLiteral("first-focus"), window.get());
}
