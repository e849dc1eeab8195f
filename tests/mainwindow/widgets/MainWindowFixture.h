#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "MainWindowOnScreen.h"
#include "mainwindow/widgets/MainWindow.h"
#include "plan/PlanDocument.h"
#include "platform/SettingsStore.h"
#include "support/ModalWindows.h"

// The main window on a new plan, shown at the given size and made the active window, with the
// settings of a first start kept apart and the real dialogs left to the test to answer. `active`
// is false when the platform gives the window no focus.
class MainWindowFixture : public testing::Test {
protected:
    explicit MainWindowFixture(int width = 1300, int height = 900) : m_width(width), m_height(height) {}
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        active = показатьАктивным(*window, m_width, m_height);
    }
    void TearDown() override {
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }

    TemporarySettings settings;
    RealDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    bool active = false;

private:
    int m_width;
    int m_height;
};
