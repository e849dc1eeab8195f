// The coordinate import command without its dialogs: a delimited text file of 100,000 points in
// 1,000 contours (each under its contour line) and a CSV file of 100,000 points in closed
// rings, each read, ordered, normalised, numbered and written into the formed plot's points.
//
// The import of a million points (a text file of 10,000 contours, a CSV file of 10,000 rings)
// runs in a fresh process per measurement (this program started again with --import-once),
// which reports its wall time and its peak memory (VmHWM) before and after; its peer is an awk
// pass over the same file (splitting every line into its fields and adding up the numbers),
// timed in turn with it.
//
// Figures of the million-point runs (medians of 3), the program started from a terminal (the
// heap on ordinary pages). Earlier: records of 48 bytes a point, drawing points made one
// contour at a time, lines read as views: 526-530 MiB peak (0.54 KiB a point), 5.6-6.1 s,
// 32-39x awk at load 6-7; then the dense table of cell texts: 0.41 KiB a point, 2.3-3.3 s.
// Now each cell is eight bytes naming its characters in the table's text store instead of a
// QString with a heap block of its own, the file is read into one buffer of its size and its
// ASCII text widened in place (both on huge pages where there are), numbers are written from
// their digits, and the normalisation of the table's numbers and the row numbers write without
// a string each: 229-231 MiB peak (0.235 KiB a point), text file 1.13-1.32 s, 5.6-8.4x awk;
// CSV file 1.07-1.29 s, 8.6-10.1x awk, at load 3-4. Where the peak goes now (heaptrack, CSV
// file, 203 MB of heap): the table's text store 63 MB, its cells 55 MB, the records 48 MB, the
// points' designations and other strings 37 MB; the process itself about 30 MiB.
// Then each coordinate cell written once (with the point the normalisation would give it, from
// a place on the stack), numbers of a few decimals written and read without the full decimal
// writer and reader, fields split by looking at the delimiter's first character: a 100,000-point
// CSV run is 809 M instructions under callgrind (was 1,254 M). Million points, two runs beside
// the former build at load 5: text file 1.46-1.56 s, 6.4-9.5x awk (former 1.83-2.33 s,
// 7.3-9.7x); CSV file 1.25-1.30 s, 7.4-8.2x awk (former 1.87-2.13 s, 8.8-14.1x). What is left is
// mostly fresh memory (the kernel zeroing the store's and the text's huge pages, about a fifth)
// and the writing of the table's text store.
// Then the grid's rows made room for at once (its cells no longer doubled and copied as it
// grew), numbers of two decimals written and read without the general decimal routines,
// coordinates of a two-decimal column written as the table's normalisation leaves them (it then
// only looks), points swapped field by field in the contours' rotations, the designations kept
// in a few large blocks of the run instead of a heap block each, and blocks of 4 MiB and more
// placed on huge-page boundaries (a 4 MiB chunk of the text store had half its pages small): a
// 100,000-point CSV run is 461 M instructions (was 809 M), the text file 522 M (was 749 M);
// 16,700 page faults a million-point text file (was 29,000); 189-196 MiB peak (0.19-0.20 KiB
// a point). Million points, six runs at load 1.1-2.8: text file 0.79-1.01 s, 4.5-5.8x awk;
// CSV file 0.70-0.95 s, 3.9-5.5x awk (the former build beside it: text file 1.27-1.33 s,
// 5.2-7.3x; CSV file 1.14-1.21 s, 7.0-7.8x). The machine's own noise is large: awk itself
// took 143-265 ms over the same runs.
#include <benchmark/benchmark.h>

#include "BenchHome.h"
#include "ConfirmingImportDialogs.h"
#include "FloorPairs.h"
#include "PeakMemory.h"
#include "YesPrompter.h"
#include "app/UserFolders.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanDocumentTables.h"
#include "import/CoordinateImportCommand.h"
#include "import/CoordinateTextReaders.h"
#include "import/ImportOptionsForm.h"
#include "model/SectionTable.h"
#include "plan/CurrentDescriptions.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedShell.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kContours = 1000;
constexpr int kPointsPerContour = 100;
constexpr int kMillionContours = 10000;


class SemicolonColumns final : public ДиалогИмпортаТекста {
public:
    std::optional<НастройкиИмпортаТекста> Показать(int, bool) override {
        НастройкиИмпортаТекста settings;
        settings.Разделитель = u';';
        settings.Столбцы = {1, 2, 3};
        return settings;
    }
};

// A ring of points around (cx, cy), given counter-clockwise so that normalisation reverses it.
QString Ring(int contour, bool csv) {
    QString text;
    const double cx = 5000.0 + 300.0 * (contour % 40);
    const double cy = 8000.0 + 300.0 * (contour / 40);
    if (!csv)
        text += QStringLiteral("Контур %1\r\n").arg(contour + 1);
    for (int i = 0; i < kPointsPerContour; ++i) {
        const double a = 6.283185307179586 * (i % (kPointsPerContour - 1)) / (kPointsPerContour - 1);
        const QString x = QString::number(cx + 100 * std::cos(a), 'f', 2).replace(u'.', u',');
        const QString y = QString::number(cy + 100 * std::sin(a), 'f', 2).replace(u'.', u',');
        text += csv ? QStringLiteral("%1;%2\r\n").arg(x, y)
                    : QStringLiteral("%1;%2;%3\r\n").arg(i % 3 ? QString() : QString::number(i + 1), x, y);
    }
    return text;
}

QString WriteFile(const QString& path, int contours, bool csv) {
    QString text;
    for (int c = 0; c < contours; ++c)
        text += Ring(c, csv);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toLatin1());
    return path;
}

// The plan, its formed plot's point table and the answers of the import's dialogs.
class ImportBench {
public:
    explicit ImportBench(const QString& home) : env(plan, rasters) {
        QDir().mkpath(home + "/Импорт");
        папкиПользователя().ПапкаИмпорта = home + "/Импорт";
        env.ОчиститьРедактор();
        const int s = НомерРаздела("ОбразуемыеУчастки");
        plan.УстановитьЭкземпляр(s, 1, true);
        plan.УстановитьЧислоЭкземпляров(s, 1);
        СоздатьПоляПлана(plan, env.описания(), 9000);
        field = НомерЭлемента(1, env.описания().НомерЗакладки("ОУТочкиЗемУч"));
    }
    void Prepare(const QString& path, bool csv) {
        TextGrid* grid = plan.grid(field);
        grid->setRows(2);
        grid->clearData();
        options = {};
        chooser.choose(path);
        chooser.leaveOnFilter(csv ? 5 : 4);
    }
    // Imports the file chosen last; the rows of the point table after it.
    int Run() {
        const ТаблицыДокумента tables(plan, 8, {{"ОбразуемыеУчастки", "Образуемые"}},
                                      [&](const QString& key) { return env.описания().НомерЗакладки(key); });
        const МестоИмпорта place{"ОбразуемыеУчастки", "Образуемые", field};
        ИмпортТочек(env, tables, options, styles, window).Выполнить(place);
        return plan.grid(field)->rows();
    }

    ПараметрыВставки options;
    СтилиТочекПоУмолчанию styles;
    YesPrompter prompter;
    RecordingStatusSink status;
    SemicolonColumns columns;
    const Service<Prompter>::Scope prompterInstalled{prompter};
    ConfirmingCoordinateWindow window{columns};
    ScriptedFileChooser chooser;
    PlanDocument plan;
    ТаблицаРастров rasters;
    СредаОписаний env;
    int field = 0;
};

void Import(benchmark::State& state, bool csv) {
    const QString home = ДомБенчмаркаСОписаниями();
    const QString path = WriteFile(home + (csv ? "/Импорт/points.csv" : "/Импорт/points.txt"), kContours, csv);
    ImportBench bench(home);
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Prepare(path, csv);
        state.ResumeTiming();
        written = bench.Run();
    }
    state.counters["rows"] = written;
    state.SetLabel(bench.status.currentStatus().toStdString());
}

// The child's side: imports the file once into a fresh plan and prints
// "wall-ms cpu-ms peak-KiB-before peak-KiB-after rows".
int ImportOnce(const QString& path) {
    const QString home = ДомБенчмаркаСОписаниями();
    ImportBench bench(home);
    const bool csv = path.endsWith(QStringLiteral(".csv"));
    bench.Prepare(path, csv);
    const long before = peakKiB();
    int rows = 0;
    const floor_pairs::Took took = floor_pairs::timed([&] { rows = bench.Run(); });
    std::printf("%.3f %.3f %ld %ld %d\n", took.wall, took.cpu, before, peakKiB(), rows);
    return 0;
}

// The peer: awk splits every line of the file into its fields and adds up the last two; its
// wall time and its CPU time (user and system, of the finished child).
floor_pairs::Took AwkPass(const QString& path) {
    QProcess awk;
    const double cpu = floor_pairs::childrenCpuMilliseconds();
    floor_pairs::Took took = floor_pairs::timed([&] {
        awk.start(QStringLiteral("awk"),
                  {QStringLiteral("-F;"), QStringLiteral("{ n += NF; s += $(NF - 1) + $NF } END { print n, s }"), path});
        awk.waitForFinished(120000);
    });
    took.cpu = floor_pairs::childrenCpuMilliseconds() - cpu;
    return awk.exitStatus() == QProcess::NormalExit && awk.exitCode() == 0 ? took : floor_pairs::Took{};
}

// A million points imported in a fresh process per measurement against an awk pass.
void ImportMillion(benchmark::State& state, bool csv) {
    const QString home = ДомБенчмаркаСОписаниями();
    const QString path = home + (csv ? "/Импорт/million.csv" : "/Импорт/million.txt");
    if (!QFileInfo::exists(path))
        WriteFile(path, kMillionContours, csv);
    const double points = static_cast<double>(kMillionContours) * kPointsPerContour;
    floor_pairs::Pairs pairs;
    std::vector<double> peaks, added;
    int rows = 0;
    for (auto _ : state) {
        const floor_pairs::Took awk = AwkPass(path);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--import-once"), path});
        child.waitForFinished(600000);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 5 || awk.wall <= 0) {
            state.SkipWithError("the child process or awk gave no figures");
            return;
        }
        // Against the wall time of awk, which runs as a process of its own, both in wall time.
        pairs.add({figures[0].toDouble(), figures[1].toDouble()}, awk);
        peaks.push_back(figures[3].toDouble() / 1024);
        added.push_back((figures[3].toDouble() - figures[2].toDouble()) / points);
        rows = figures[4].toInt();
        state.SetIterationTime(figures[0].toDouble() / 1000);
    }
    pairs.report(state, "import");
    state.counters["points"] = points;
    state.counters["rows"] = rows;
    state.counters["file_MiB"] = static_cast<double>(QFileInfo(path).size()) / (1 << 20);
    state.counters["peak_MiB"] = floor_pairs::median(peaks);
    state.counters["peak_KiB_per_point"] = floor_pairs::median(peaks) * 1024 / points;
    state.counters["import_added_KiB_per_point"] = floor_pairs::median(added);
}

void BM_ImportText100k(benchmark::State& state) { Import(state, false); }
void BM_ImportCsv100k(benchmark::State& state) { Import(state, true); }
void BM_ImportText1M(benchmark::State& state) { ImportMillion(state, false); }
void BM_ImportCsv1M(benchmark::State& state) { ImportMillion(state, true); }

}  // namespace

BENCHMARK(BM_ImportText100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCsv100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportText1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImportCsv1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--import-once") == 0)
        return ImportOnce(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
