#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "MainWindowOnScreen.h"
#include "mainwindow/widgets/MainWindow.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"

// ProgramPlanWindowTest: the main window over the program's plan, shown and made active (`active`
// false where the platform gives it no focus), its messages answered by a scripted prompter; the
// plan is left unchanged after each test.
class ProgramPlanWindowTest : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        active = показатьАктивным(*window);
    }
    void TearDown() override {
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }

    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    bool active = false;
};
