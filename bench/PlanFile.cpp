// Opening and saving plan files of about 50,000 and 300,000 lines (large point tables), with
// the program's own description tables of generation 8. Each opening is paired with its floor,
// reading the same file, decoding it and splitting it into lines, measured in turn with it:
// the counters give both medians and their ratio. The 300,000-line plan is also opened in a
// fresh process per measurement (this program started again with --open-once or
// --floor-once), which reports its wall time and its peak memory (VmHWM).
//
// Run by hand, on one core: taskset -c 3 build/bench/bench_PlanFile
// Links: plan
#include <benchmark/benchmark.h>

#include "BenchHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanReader.h"
#include "plan/PlanFileFormat.h"
#include "plan/PlanWriter.h"
#include "model/GenerationSwitch.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace {

QString folder;  // the throwaway home, once set up
struct Plan {
    QString path;
    qsizetype lines = 0;
};
Plan plan50k;
Plan plan300k;

// Ten formed parcels whose point tables hold enough rows for about `lines` lines in all.
void makePlan(СредаОписаний& env, int lines) {
    PlanDocument& plan = env.план();
    PlanDescriptions& d = env.описания();
    env.ОчиститьРедактор();
    const int parcels = 10;
    for (int j = 1; j <= parcels; ++j)
        plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, j, true);
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, parcels);
    env.ПостроитьРаздел();
    const int points = d.НомерЗакладки(QStringLiteral("ОУТочкиЗемУч"));
    const int columns = d.columnsOf(points).count;
    const int rows = lines / parcels / std::max(columns, 1);
    for (int j = 1; j <= parcels; ++j) {
        TextGrid* grid = plan.grid(НомерЭлемента(j, points));
        grid->setRows(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            grid->setText(r, 0, QString::number(r));
            grid->setText(r, 1, QStringLiteral("н") + QString::number(r));
            for (int c = 2; c < grid->cols(); ++c)
                grid->setText(r, c, QString::number(500000.0 + r * 1.37 + c, 'f', 2));
        }
    }
}

Plan writePlan(int lines, const QString& name) {
    СредаОписаний env(currentPlan(), РастрыРазделов());
    makePlan(env, lines);
    Plan written;
    written.path = folder + u'/' + name;
    ЗаписьПлана::Записать(env, written.path);
    written.lines = ЗаписьПлана::ТекстПлана(env).count(QStringLiteral("\r\n"));
    return written;
}

void setUp() {
    if (!folder.isEmpty())
        return;
    folder = ДомБенчмаркаСОписаниями();
    plan50k = writePlan(50000, QStringLiteral("Большой план.vmr"));
    plan300k = writePlan(300000, QStringLiteral("Очень большой план.vmr"));
}

// The floor of an opening: the file read, decoded and split into lines.
qsizetype readDecodeSplit(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    const QString text = CodePage::decodeDetectingUtf8(bytes);
    const QList<QStringView> lines = ФорматПлана::РазбитьНаСтроки(text);
    benchmark::DoNotOptimize(lines.data());
    return lines.size();
}

// CPU time of this thread in milliseconds (what the process got of the core, page faults
// included): on a machine other programs load, wall time grows with them, this does not.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Took {
    double wall = 0;
    double cpu = 0;
};

Took timed(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = threadCpuMilliseconds();
    run();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            threadCpuMilliseconds() - cpu};
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

// Opening `plan` against its floor, in turn, in this process.
void openAgainstFloor(benchmark::State& state, const Plan& plan) {
    СредаОписаний env(currentPlan(), РастрыРазделов());
    std::vector<double> opens, floors, openCpu, floorCpu;
    for (auto _ : state) {
        const Took floor = timed([&] { benchmark::DoNotOptimize(readDecodeSplit(plan.path)); });
        const Took open = timed([&] {
            bool force = false;
            ЧтениеПлана::Открыть(env, plan.path, force);
        });
        floors.push_back(floor.wall);
        floorCpu.push_back(floor.cpu);
        opens.push_back(open.wall);
        openCpu.push_back(open.cpu);
        state.SetIterationTime(open.wall / 1000);
    }
    state.counters["lines"] = static_cast<double>(plan.lines);
    state.counters["open_ms"] = median(opens);
    state.counters["floor_ms"] = median(floors);
    state.counters["ratio"] = median(opens) / std::max(median(floors), 1e-9);
    state.counters["open_cpu_ms"] = median(openCpu);
    state.counters["floor_cpu_ms"] = median(floorCpu);
    state.counters["cpu_ratio"] = median(openCpu) / std::max(median(floorCpu), 1e-9);
}

void BM_OpenPlan(benchmark::State& state) {
    setUp();
    openAgainstFloor(state, plan50k);
}
BENCHMARK(BM_OpenPlan)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

void BM_OpenPlan300k(benchmark::State& state) {
    setUp();
    openAgainstFloor(state, plan300k);
}
BENCHMARK(BM_OpenPlan300k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

// Peak memory of this process so far, in KiB (VmHWM of /proc/self/status).
long peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The child's side: sets up a home of its own, then opens the plan (or only reads, decodes
// and splits it) once and prints "wall-ms cpu-ms peak-KiB-before peak-KiB-after".
int runOnce(const QString& mode, const QString& path) {
    ДомБенчмаркаСОписаниями();
    СредаОписаний env(currentPlan(), РастрыРазделов());
    const long before = peakKiB();
    const Took took = timed([&] {
        if (mode == u"--open-once") {
            bool force = false;
            ЧтениеПлана::Открыть(env, path, force);
        } else {
            benchmark::DoNotOptimize(readDecodeSplit(path));
        }
    });
    std::printf("%.3f %.3f %ld %ld\n", took.wall, took.cpu, before, peakKiB());
    return 0;
}

struct OnceFigures {
    double ms = 0;
    double cpu = 0;
    double peakMiB = 0;
    double addedMiB = 0;
};

OnceFigures once(const QString& mode, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(120000);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 4)
        return {};
    return {figures[0].toDouble(), figures[1].toDouble(), figures[3].toDouble() / 1024,
            (figures[3].toDouble() - figures[2].toDouble()) / 1024};
}

// The 300,000-line plan opened in a fresh process per measurement, against the floor in a
// fresh process too: wall time of the opening and peak memory of the whole process.
void BM_OpenPlan300kFreshProcess(benchmark::State& state) {
    setUp();
    std::vector<double> opens, floors, peaks, floorPeaks, added, openCpu, floorCpu;
    for (auto _ : state) {
        const OnceFigures floor = once(QStringLiteral("--floor-once"), plan300k.path);
        const OnceFigures open = once(QStringLiteral("--open-once"), plan300k.path);
        if (open.ms <= 0 || floor.ms <= 0) {
            state.SkipWithError("the child process gave no figures");
            return;
        }
        floors.push_back(floor.ms);
        floorCpu.push_back(floor.cpu);
        openCpu.push_back(open.cpu);
        floorPeaks.push_back(floor.peakMiB);
        opens.push_back(open.ms);
        peaks.push_back(open.peakMiB);
        added.push_back(open.addedMiB);
        state.SetIterationTime(open.ms / 1000);
    }
    state.counters["lines"] = static_cast<double>(plan300k.lines);
    state.counters["open_ms"] = median(opens);
    state.counters["floor_ms"] = median(floors);
    state.counters["ratio"] = median(opens) / std::max(median(floors), 1e-9);
    state.counters["open_cpu_ms"] = median(openCpu);
    state.counters["floor_cpu_ms"] = median(floorCpu);
    state.counters["cpu_ratio"] = median(openCpu) / std::max(median(floorCpu), 1e-9);
    state.counters["peak_MiB"] = median(peaks);
    state.counters["floor_peak_MiB"] = median(floorPeaks);
    state.counters["opening_added_MiB"] = median(added);
}
BENCHMARK(BM_OpenPlan300kFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_SavePlan(benchmark::State& state) {
    setUp();
    СредаОписаний env(currentPlan(), РастрыРазделов());
    bool force = false;
    ЧтениеПлана::Открыть(env, plan50k.path, force);
    const QString target = folder + QStringLiteral("/Сохраненный.vmr");
    for (auto _ : state)
        benchmark::DoNotOptimize(ЗаписьПлана::Записать(env, target));
    state.counters["lines"] = static_cast<double>(plan50k.lines);
}
BENCHMARK(BM_SavePlan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 3 && (std::strcmp(argv[1], "--open-once") == 0 || std::strcmp(argv[1], "--floor-once") == 0))
        return runOnce(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
