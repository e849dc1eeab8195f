#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include "SmallCommandWindow.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "plan/PlanFileState.h"

namespace {

// The plan-file commands over a small window of their own and a toolbar: they register in the
// window's registry, take the toolbar's buttons and keep the window's plan-name box in step
// with the plan's file both ways.
class PlanFileCommandsInItsWindow : public testing::Test {
protected:
    SmallCommandWindow window;
    QToolBar* toolbar = new QToolBar(window.окно());
    CommandBar bar{toolbar, window.registry, window.окно()};
};

TEST_F(PlanFileCommandsInItsWindow, TheyRegisterTheirKeysAndTakeTheToolbarsButtons) {
    PlanFileCommands commands(window, bar);
    for (const char* key : {"New", "Open", "Save", "SaveAs"})
        EXPECT_TRUE(window.registry.зарегистрирована(key)) << key;
    for (const char* key : {"New", "Open", "Save"})
        EXPECT_EQ(commands.button(key), bar.button(key)) << key;
}

TEST_F(PlanFileCommandsInItsWindow, TheNameBoxAndThePlansFileFollowEachOther) {
    PlanFileCommands commands(window, bar);
    // The user types a name: it is the plan's name, and the caption follows.
    const int captions = window.captions;
    window.показатьТекстИмениПлана("Участок 5");
    EXPECT_EQ(window.plan.файл().TextFile, "Участок 5");
    EXPECT_EQ(window.captions, captions + 1);
    // A command names the plan: the box shows it, which is not taken for the user's typing.
    window.plan.файл().TextFile = "Другой план";
    commands.ПоказатьИмяПлана();
    EXPECT_EQ(window.текстИмениПлана(), "Другой план");
    EXPECT_EQ(window.plan.файл().TextFile, "Другой план");
    EXPECT_GE(window.captions, captions + 2);
}

}  // namespace
