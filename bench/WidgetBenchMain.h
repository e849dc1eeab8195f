#pragma once

// The main of a benchmark program over windows: the offscreen platform unless another is
// set, a throwaway data folder and settings, scripted questions; `prepare` runs before the
// benchmarks.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"

// The program's surroundings for a benchmark over windows, kept while `run` runs.
inline int InWidgetBenchSurroundings(int& argc, char** argv, const std::function<int()>& run) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir home;
    TemporarySettings settings;
    Paths::setDataRoot(home.path());
    ScriptedPrompter prompter;
    const int result = run();
    Paths::setDataRoot({});
    return result;
}

inline int RunWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {}) {
    return InWidgetBenchSurroundings(argc, argv, [&] {
        if (prepare)
            prepare();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}

// A benchmark whose figures come from fresh processes: started as `program <flag> <n>` it runs
// `once(n)` alone in those surroundings, else its benchmarks.
inline int RunOnceOrWidgetBenchmarks(int argc, char** argv, const char* flag, const std::function<int(int)>& once) {
    if (argc == 3 && std::strcmp(argv[1], flag) == 0) {
        const int n = QString::fromLocal8Bit(argv[2]).toInt();
        return InWidgetBenchSurroundings(argc, argv, [&] { return once(n); });
    }
    return RunWidgetBenchmarks(argc, argv);
}
