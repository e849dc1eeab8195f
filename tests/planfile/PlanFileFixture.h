#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include "plan/FakePlanEnvironment.h"
#include "app/Globals.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"

// The fixture of the tests of plan files and plan commands: scripted questions and status bar,
// a settings store and a folder of the test's own, and the fake plan environment, with the
// fields of its plan by key.
class PlanFileFixture : public ::testing::Test {
protected:
    static QString plans() { return ПапкаПрограммы() + "/Планы"; }
    QString value(const QString& key, int instance = 1) { return m_env.план().value(m_env.элемент(key, instance)); }
    TextGrid* grid(const QString& key, int instance = 1) { return m_env.план().grid(m_env.элемент(key, instance)); }

    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    TemporarySettings m_settings;
    QTemporaryDir m_dir;
    FakePlanEnvironment m_env;
};
