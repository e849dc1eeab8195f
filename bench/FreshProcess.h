#pragma once

// The first run of a session measured where it happens: this benchmark program started again
// with a flag, whose child runs the work twice and prints both times (wall and CPU
// milliseconds); the first run is reported beside the second one of the same process, its
// floor (same memory, the pages no longer fresh).

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FloorPairs.h"

namespace fresh_process {

// The child's side: prints the two runs for the parent.
inline int printTwice(const floor_pairs::Took& first, const floor_pairs::Took& second) {
    std::printf("%.3f %.3f %.3f %.3f\n", first.wall, first.cpu, second.wall, second.cpu);
    return 0;
}

// The parent's side: one child per iteration started with `arguments`; "<name>_ms" is the
// first run, "floor_ms" the second one.
inline void measure(benchmark::State& state, const QStringList& arguments, const std::string& name) {
    floor_pairs::Pairs pairs;
    for (auto _ : state) {
        QProcess child;
        child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), arguments);
        child.waitForFinished(600000);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 4) {
            state.SkipWithError("the child process gave no figure");
            return;
        }
        pairs.add({figures[0].toDouble(), figures[1].toDouble()}, {figures[2].toDouble(), figures[3].toDouble()});
        state.SetIterationTime(figures[0].toDouble() / 1000);
    }
    pairs.report(state, name);
}

// The parent's side of a child that prints one line of figures: one child per iteration started
// with `arguments`; each figure's median is reported under its name of `names`, the first figure
// (a time in milliseconds) taken as the iteration's time.
inline void medianFigures(benchmark::State& state, const QStringList& arguments, const std::vector<std::string>& names) {
    std::vector<std::vector<double>> figures(names.size());
    for (auto _ : state) {
        QProcess child;
        child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), arguments);
        child.waitForFinished(-1);
        const QList<QByteArray> line = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (static_cast<size_t>(line.size()) != names.size()) {
            state.SkipWithError("the child process gave no figure");
            return;
        }
        for (size_t i = 0; i < names.size(); ++i)
            figures[i].push_back(line[static_cast<qsizetype>(i)].toDouble());
        state.SetIterationTime(line[0].toDouble() / 1000);
    }
    for (size_t i = 0; i < names.size(); ++i)
        state.counters[names[i]] = floor_pairs::median(figures[i]);
}

// The processor time of all the process's threads so far, in milliseconds.
inline double processMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// The parent's main: the benchmarks as named on the command line.
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace fresh_process
