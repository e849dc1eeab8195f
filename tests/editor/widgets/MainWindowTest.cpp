/*
 * Shows a default main window and checks how its title begins.
 */
#include <gtest/gtest.h>

#include "editor/widgets/MainWindow.h"

TEST(MainWindow, OpensWithTheProgramTitle) {
    MainWindow window;
    window.show();
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Тессера: Межевой план")));
}
