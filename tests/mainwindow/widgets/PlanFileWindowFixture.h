#pragma once

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "MainWindowOnScreen.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "plan/PlanDocument.h"
#include "platform/Paths.h"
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
    // The folder of the copies kept before a plan is written over, and its copies of the plans
    // whose names begin with `name`, removed.
    static QString резервныеКопии() { return Paths::userDataFolder() + "/Резервные копии"; }
    static void удалитьКопии(const QString& name) {
        for (const QString& copy : QDir(резервныеКопии()).entryList({name + "*"}, QDir::Files))
            QFile::remove(резервныеКопии() + "/" + copy);
    }

    QTemporaryDir folder;
    TemporarySettings settings;
    RealDialogs dialogs;
    ScriptedFileChooser chooser;
    std::unique_ptr<MainWindow> window;
};

// PlanFileWindowTest over the plans of one name: their copies and the protocol of the lines passed
// over removed before and after each test, the window opened.
class PlanCopiesWindowTest : public PlanFileWindowTest {
protected:
    explicit PlanCopiesWindowTest(QString name) : m_name(std::move(name)) {}
    void SetUp() override {
        PlanFileWindowTest::SetUp();
        удалитьКопии(m_name);
        openWindow();
    }
    void TearDown() override {
        PlanFileWindowTest::TearDown();
        удалитьКопии(m_name);
        QFile::remove(Paths::dataRoot() + QStringLiteral("/Протокол открытия плана.txt"));
    }

private:
    QString m_name;
};
