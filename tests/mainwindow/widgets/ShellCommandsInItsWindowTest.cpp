#include <gtest/gtest.h>

#include <QApplication>

#include "SmallCommandWindow.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "plan/ElementNumber.h"

namespace {

// The window's own commands over a small window with a toolbar: they register in its registry,
// say what they did in its status, and keyRed on the focused field of its editor calls the edit
// command the window hands them.
TEST(ShellCommandsInItsWindow, TheyRegisterThereAndAnswerInItsStatus) {
    SmallShellWindow window;
    ShellCommands shell(window);
    EXPECT_EQ(shell.parent(), window.окно());
    for (const char* key : {"keyPod", "keyPortal", "keyChange", "keyRed", "RAdd", "RDel", "RowAdd", "RowDel", "Help",
                            "Undo", "keySim", "keyUpdate", "keyExp"})
        EXPECT_TRUE(window.registry.зарегистрирована(key)) << key;
    const QString update = "Программа обновляется вместе с пакетами системы через ее менеджер пакетов.";
    EXPECT_TRUE(window.registry.выполнить("keyUpdate"));
    EXPECT_EQ(window.status.currentStatus(), update);
    EXPECT_EQ(window.prompter.texts(), QStringList{update});
}

TEST(ShellCommandsInItsWindow, KeyRedOnAFieldOfTheWindowsEditorCallsTheEditCommand) {
    SmallShellWindow window;
    ShellCommands shell(window);
    int edits = 0;
    shell.setEditDispatch([&edits] { ++edits; });
    QWidget* field = window.editor->Элемент(НомерЭлемента(1, window.descriptions.titleText), 0);
    ASSERT_NE(field, nullptr);
    if (!window.focus(field))
        GTEST_SKIP() << "the platform gives no focus";
    window.нажатьКнопку("keyRed");
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(window.pressed, QStringList{"keyRed"});
}

}  // namespace
