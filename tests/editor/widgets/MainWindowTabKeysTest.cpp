/*
 * Presses the section-switching keys in a shown main window and checks that the tab bar and the
 * section engine land on the same tab. Both tests get their window from the fixture, which yields
 * null when the window can't become active, and they then skip instead of failing. Apart from the
 * grid's own PgDn, keys go to whatever control has the focus, since that is where a real key press
 * would arrive.
 */
#include <gtest/gtest.h>

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

class MainWindowTabKeys : public testing::Test {
protected:
    void SetUp() override {
        // Written before any window exists: each test builds its window later, through
        // tabKeysWindow().
        SettingsStore::setValue("User", "QNewPart", "0");
        файлПлана() = {};
    }
    void TearDown() override {
        // The window is a local of the test body and is already gone here, but the plan and the
        // file state are reached through free functions and would carry over into the next test.
        currentPlan().УстановитьПланИзменен(false);
        файлПлана() = {};
    }
    // The window shown with the keyboard; null where the platform gives it none.
    std::unique_ptr<MainWindow> tabKeysWindow() {
        auto window = std::make_unique<MainWindow>();
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get(), 1000))
            return nullptr;
        return window;
    }
    // The control that has the keyboard in the window, or the window itself.
    static QWidget* tabKeysFocus(MainWindow& window) {
        // The focus can be null or lie in another window; the key then goes to the main window
        // itself.
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == &window ? focus : &window;
    }

    ScriptedPrompter prompter;
    TemporarySettings settings;
};

}  // namespace

TEST_F(MainWindowTabKeys, CtrlTabAndCtrlPageKeysSwitchTheSections) {
    auto window = tabKeysWindow();
    if (!window)
        GTEST_SKIP() << "the offscreen platform gave the window no keyboard focus";
    QTabBar* tabs = window->tabBar();
    SectionEditorEngine& engine = window->editorEngine();
    const int count = tabs->count();
    // The steps below visit tab 2 without wrapping, which takes at least three tabs.
    ASSERT_GE(count, 3);
    tabs->setCurrentIndex(0);
    ASSERT_EQ(engine.selectedTab(), 0);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int tab;
    };
    // Each step starts where the previous one ended, so the order matters: 0, 1, 2, 1, 0, then
    // back past the start to count - 1, and forward to 0 again. Shift+Tab is sent both as Key_Tab
    // with Shift and as Key_Backtab, the form Qt usually gives it.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        // Round the strip, as a tab control goes.
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, count - 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString());
        QTest::keyClick(tabKeysFocus(*window), step.key, step.modifiers);
        EXPECT_EQ(tabs->currentIndex(), step.tab);
        EXPECT_EQ(engine.selectedTab(), step.tab) << "the page follows the tab";
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MainWindowTabKeys, APageKeyInAGridSwitchesTheSectionToo) {
    auto window = tabKeysWindow();
    if (!window)
        GTEST_SKIP() << "the offscreen platform gave the window no keyboard focus";
    SectionEditorEngine& engine = window->editorEngine();
    window->tabBar()->setCurrentIndex(engine.последняяВкладкаРаздела("Содержание"));
    const int start = window->tabBar()->currentIndex();
    QWidget* grid = nullptr;
    for (QWidget* w : window->sectionEditor()->findChildren<QWidget*>())
        if (w->objectName().startsWith("FG") && w->isVisible()) {
            grid = w;
            break;
        }
    ASSERT_NE(grid, nullptr) << "the contents section shows its grid";
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
    // The remainder covers a start on the last tab: with 5 tabs, 4 is followed by 0.
    EXPECT_EQ(window->tabBar()->currentIndex(), (start + 1) % window->tabBar()->count());
    EXPECT_EQ(engine.selectedTab(), window->tabBar()->currentIndex());
    // A plain PgDn stays with the grid.
    const int now = window->tabBar()->currentIndex();
    QTest::keyClick(tabKeysFocus(*window), Qt::Key_PageDown);
    EXPECT_EQ(window->tabBar()->currentIndex(), now);
}
