// Opening and saving plan files of about 50,000 and 300,000 lines (large point tables), with
// the program's own description tables of generation 8. Each opening is paired with its floor,
// reading the same file, decoding it and splitting it into lines, measured in turn with it:
// the counters give both medians and their ratio. The 300,000-line plan is also opened in a
// fresh process per measurement (this program started again with --open-once or
// --floor-once), which reports its wall time and its peak memory (VmHWM).
//
// A plan of 500,000 unreadable lines (each passed over and named in the opening's protocol) is
// opened against its peer, a plan of as many good lines, in turn.
//
// Figures of BM_OpenUnreadableLines (wall ratio / CPU ratio, medians of 5, the load average at
// the start): with the protocol built whole in memory (its lines formatted into a list, encoded
// into one growing buffer, written at once) 4.85x / 4.89x at load 13: two thirds of the opening
// went to the protocol (page faults on its 44 MB buffer, the system's write of it at once, the
// converter, the formatting of each line) and the list of the lines' texts; with that gone, a
// sixth went to looking up the two field keys that alternate line by line. With the protocol
// written as the lines are found (one reused line buffer, 256 KiB pieces, ASCII and А..я
// encoded directly) and the last four field keys kept: 1.34x / 1.21x at load 16, 1.19x / 1.24x
// and 1.17x / 1.03x at load 10. About 70% of the good opening was then the file's fingerprint
// (the file read again and hashed by Qt's own SHA-256), which both openings paid.
//
// Figures of BM_OpenPlan (CPU ratio to the floor): with the fingerprint taken by reading the
// file again, 9-16x; with the bytes the line pass reads hashed as it goes, once, by OpenSSL's
// SHA-256: 3.14x and 3.41x at load 9.5-9.9, 3.33x at load 9.3. The good opening being that
// much cheaper, BM_OpenUnreadableLines (which both pay) reads 1.56x / 1.50x at load 9.3.
//
// The instances no section line declares (their value lines built into the plan): found by a pass
// of their own over every line, then by the loading pass itself, which reads the lines again only
// when it met some. BM_OpenPlan's CPU ratio at load 15, the two builds alternating: 4.86x, 4.94x,
// 4.97x with the pass of their own; 3.65x, 3.70x, 3.83x without it; at load 6, 5.02x and 4.11x
// against 3.15x and 3.71x. BM_OpenPlan300kFreshProcess (opening / floor, CPU): 2.34x and 2.58x
// (178 and 232 ms) with it, 1.98x and 1.93x (175 and 174 ms) without; at load 6, 2.12x and 2.23x
// (212 and 230 ms) against 2.07x and 1.66x (184 and 188 ms). What the opening spends above its
// floor is then mostly the cells stored in the grids and the SHA-256 of the file's stamp.
//
// Figures of BM_SaveLargePlan (43 MB: wall ratio / CPU ratio to writing the same bytes), the
// plan's text encoded by the code page's table into 1 MiB pieces written as they are made:
// 1.70x / 2.44x and 1.62x / 3.22x at load 10.5; with each row's first items made once and each
// cell's characters looked up in the table in the writer's own loop, 1.64x / 2.93x at load 8.7
// and 1.68x / 2.97x at load 8.4 (save 76-81 ms, floor 46-48 ms). whole_text_ms, measured beside
// them, is the former way: the text made whole, encoded whole by the system's converter and
// written at once, 482-503 ms in the same runs. In a run of all the benchmarks at load 9.7:
// 1.96x / 3.42x (save 120 ms, floor 61 ms, the former way 688 ms).
//
// Run by hand, on one core: taskset -c 3 build/bench/bench_PlanFile
// Links: planfile
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

#include "BenchHome.h"
#include "FloorPairs.h"
#include "PeakMemory.h"

#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileFormat.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "model/GenerationSwitch.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"

namespace {

QString folder;  // the throwaway home, once set up
struct Plan {
    QString path;
    qsizetype lines = 0;
};
Plan plan50k;
Plan plan300k;
Plan plan500k;
Plan unreadable500k;
Plan planLarge;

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

// A plan file of the version line and `lines` lines that name a point table's cell by a row that
// is no number or a field that the descriptions do not hold: each is passed over.
Plan writeUnreadable(qsizetype lines, const QString& name) {
    QByteArray text = *CodePage::encode(ФорматПлана::СтрокаЗаголовка(QStringLiteral("7.7.4")) +
                                        QStringLiteral("\"ТитульныйЛист\",\"1\",\"МПВерсияXML\",\"Версия 08\"\r\n"));
    const QByteArray badRow = *CodePage::encode(QStringLiteral("\"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"x%1\",\"ОУТИмя\",\"н1\"\r\n"));
    const QByteArray badField = *CodePage::encode(QStringLiteral("\"ОбразуемыеУчастки\",\"1\",\"НетТакогоПоля\",\"%1\",\"ОУТИмя\",\"н1\"\r\n"));
    for (qsizetype i = 2; i < lines; ++i) {
        QByteArray line = (i % 2 ? badRow : badField);
        text += line.replace("%1", QByteArray::number(i));
    }
    Plan written;
    written.path = folder + u'/' + name;
    QFile file(written.path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    written.lines = lines;
    return written;
}

void setUp() {
    if (!folder.isEmpty())
        return;
    folder = ДомБенчмаркаСОписаниями();
    plan50k = writePlan(50000, QStringLiteral("Большой план.vmr"));
    plan300k = writePlan(300000, QStringLiteral("Очень большой план.vmr"));
}

void setUpUnreadable() {
    setUp();
    if (!plan500k.path.isEmpty())
        return;
    plan500k = writePlan(500000, QStringLiteral("План 500000 строк.vmr"));
    unreadable500k = writeUnreadable(plan500k.lines, QStringLiteral("Нечитаемые 500000 строк.vmr"));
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

using floor_pairs::median;
using floor_pairs::Took;
using floor_pairs::timed;

// One opening of the plan file through the program's own reader, timed.
Took timedOpen(СредаОписаний& env, const QString& path) {
    return timed([&] {
        bool force = false;
        ЧтениеПлана::Открыть(env, path, force);
    });
}

// Opening `plan` against its floor, in turn, in this process.
void openAgainstFloor(benchmark::State& state, const Plan& plan) {
    СредаОписаний env(currentPlan(), РастрыРазделов());
    floor_pairs::Pairs pairs;
    for (auto _ : state) {
        const Took floor = timed([&] { benchmark::DoNotOptimize(readDecodeSplit(plan.path)); });
        const Took open = timedOpen(env, plan.path);
        pairs.add(open, floor);
        state.SetIterationTime(open.wall / 1000);
    }
    state.counters["lines"] = static_cast<double>(plan.lines);
    pairs.report(state, "open");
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
    Took took;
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
    return {{figures[0].toDouble(), figures[1].toDouble()}, figures[3].toDouble() / 1024,
            (figures[3].toDouble() - figures[2].toDouble()) / 1024};
}

// The 300,000-line plan opened in a fresh process per measurement, against the floor in a
// fresh process too: wall time of the opening and peak memory of the whole process.
void BM_OpenPlan300kFreshProcess(benchmark::State& state) {
    setUp();
    floor_pairs::Pairs pairs;
    std::vector<double> peaks, floorPeaks, added;
    for (auto _ : state) {
        const OnceFigures floor = once(QStringLiteral("--floor-once"), plan300k.path);
        const OnceFigures open = once(QStringLiteral("--open-once"), plan300k.path);
        if (open.took.wall <= 0 || floor.took.wall <= 0) {
            state.SkipWithError("the child process gave no figures");
            return;
        }
        pairs.add(open.took, floor.took);
        floorPeaks.push_back(floor.peakMiB);
        peaks.push_back(open.peakMiB);
        added.push_back(open.addedMiB);
        state.SetIterationTime(open.took.wall / 1000);
    }
    state.counters["lines"] = static_cast<double>(plan300k.lines);
    pairs.report(state, "open");
    state.counters["peak_MiB"] = median(peaks);
    state.counters["floor_peak_MiB"] = median(floorPeaks);
    state.counters["opening_added_MiB"] = median(added);
}
BENCHMARK(BM_OpenPlan300kFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// 500,000 unreadable lines against as many good ones: the lines passed over cost no more than
// twice the lines read (each is named in the protocol).
void BM_OpenUnreadableLines(benchmark::State& state) {
    setUpUnreadable();
    СредаОписаний env(currentPlan(), РастрыРазделов());
    floor_pairs::Pairs pairs;
    for (auto _ : state) {
        const Took good = timedOpen(env, plan500k.path);
        const Took unreadable = timedOpen(env, unreadable500k.path);
        pairs.add(unreadable, good);
        state.SetIterationTime(unreadable.wall / 1000);
    }
    state.counters["lines"] = static_cast<double>(unreadable500k.lines);
    state.counters["good_MiB"] = static_cast<double>(QFileInfo(plan500k.path).size()) / (1 << 20);
    state.counters["unreadable_MiB"] = static_cast<double>(QFileInfo(unreadable500k.path).size()) / (1 << 20);
    pairs.report(state, "unreadable");
}
BENCHMARK(BM_OpenUnreadableLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A plan of about 36 MB (600,000 lines of point tables) saved over its file, against its floor:
// the same bytes written atomically (a temporary file beside it put in its place), in turn.
void BM_SaveLargePlan(benchmark::State& state) {
    setUp();
    if (planLarge.path.isEmpty())
        planLarge = writePlan(600000, QStringLiteral("План 36 МБ.vmr"));
    СредаОписаний env(currentPlan(), РастрыРазделов());
    bool force = false;
    ЧтениеПлана::Открыть(env, planLarge.path, force);
    const QString target = folder + QStringLiteral("/Сохраненный большой.vmr");
    const QString floorTarget = folder + QStringLiteral("/Те же байты.vmr");
    ЗаписьПлана::Записать(env, target);
    QFile file(target);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    floor_pairs::Pairs pairs;
    // The former way, beside them: the whole text made, encoded whole by the system's converter
    // and written at once.
    std::vector<double> wholeText;
    for (auto _ : state) {
        const Took floor = timed([&] { benchmark::DoNotOptimize(TextFile::writeBytes(floorTarget, bytes)); });
        const Took save = timed([&] { benchmark::DoNotOptimize(ЗаписьПлана::Записать(env, target)); });
        const Took whole = timed([&] {
            const std::optional<QByteArray> encoded = CodePage::encode(ЗаписьПлана::ТекстПлана(env));
            benchmark::DoNotOptimize(TextFile::writeBytes(floorTarget, encoded.value_or(QByteArray())));
        });
        pairs.add(save, floor);
        wholeText.push_back(whole.wall);
        state.SetIterationTime(save.wall / 1000);
    }
    state.counters["whole_text_ms"] = median(wholeText);
    state.counters["MiB"] = static_cast<double>(bytes.size()) / (1 << 20);
    QFile saved(target);
    state.counters["same_bytes"] = saved.open(QIODevice::ReadOnly) && saved.readAll() == bytes ? 1 : 0;
    pairs.report(state, "save");
}
BENCHMARK(BM_SaveLargePlan)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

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
