#pragma once

// The main of a benchmark program over windows: the offscreen platform unless another is
// set, a throwaway data folder and settings, scripted questions; `prepare` runs before the
// benchmarks.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <functional>

#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"

inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir home;
    TemporarySettings settings;
    Paths::setDataRoot(home.path());
    ScriptedPrompter prompter;
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Paths::setDataRoot({});
    return 0;
}
