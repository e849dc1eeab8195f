#pragma once

#include <QAction>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "MainWindowOnScreen.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"

// PlanFileWindowTest: the main window over plan files in a temporary folder, with the real
// dialogs, a file dialog that answers what the test chose and the program's plan left as a new
// plan's before and after each test; the window is made by `openWindow`.
class PlanFileWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
    }
    void TearDown() override {
        window.reset();
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }
    void openWindow() {
        window = std::make_unique<MainWindow>();
        показатьАктивным(*window);
    }
    // The plan opened through the Open button and the file dialog.
    void openThroughDialog(const QString& path) {
        chooser.choose(path);
        window->planCommands().button("Open")->trigger();
    }
    QString status() const { return window->statusPanel().panel()->text(); }

    QTemporaryDir folder;
    TemporarySettings settings;
    RealDialogs dialogs;
    ScriptedFileChooser chooser;
    std::unique_ptr<MainWindow> window;
};
