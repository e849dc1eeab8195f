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
// Figures of the million-point runs (medians of 3): at load 7, text file 833 MiB peak
// (0.85 KiB a point, 0.84 added by the import), 6.7 s, 24x awk (0.28 s); CSV file 837 MiB,
// 6.9 s, 31x awk (0.23 s); at load 14 to 15, 12.6 s (65x awk) and 15.7 s (63x). With the C
// library's allocator giving large blocks transparent huge pages (GLIBC_TUNABLES=
// glibc.malloc.hugetlb=1, a setting of the environment, not of the program) one CSV import
// took 4.6 s instead of 7.3 s at load 7: a third of the time is first touches of fresh
// memory, dear in this virtual machine. Where the peak goes (heaptrack, CSV file): the
// point records 384 MiB (0.39 KiB a point: a drawing point is 384 bytes, thirteen strings of
// 24 bytes each, held from the reading to the end of the writing), the point table's rows
// 265 MiB (0.27 KiB: six cells of 40 bytes a row, each row a block of its own), the cells'
// texts about 100 MiB (0.10 KiB), the process itself about 70 MiB. Where the time goes
// (perf): 44% reading (27% making the point records, mostly first touches of their block;
// 13% the lines as a list of strings), 43% writing the table (28% growing it a row at a time,
// 15% the numbers' texts), 4% normalising the numbers. The point table alone holds more than
// 0.3 KiB a point, so that goal needs a denser table besides points kept as they arrive.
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
        параметрыВставки() = {};
        chooser.choose(path);
        chooser.leaveOnFilter(csv ? 5 : 4);
    }
    // Imports the file chosen last; the rows of the point table after it.
    int Run() {
        const ТаблицыДокумента tables(plan, 8, {{"ОбразуемыеУчастки", "Образуемые"}},
                                      [&](const QString& key) { return env.описания().НомерЗакладки(key); });
        const МестоИмпорта place{"ОбразуемыеУчастки", "Образуемые", field};
        ИмпортТочек(env, tables, параметрыВставки(), window).Выполнить(place);
        return plan.grid(field)->rows();
    }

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

double childrenCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The peer: awk splits every line of the file into its fields and adds up the last two; its
// wall time and its CPU time (user and system, of the finished child).
floor_pairs::Took AwkPass(const QString& path) {
    QProcess awk;
    const double cpu = childrenCpuMilliseconds();
    floor_pairs::Took took = floor_pairs::timed([&] {
        awk.start(QStringLiteral("awk"),
                  {QStringLiteral("-F;"), QStringLiteral("{ n += NF; s += $(NF - 1) + $NF } END { print n, s }"), path});
        awk.waitForFinished(120000);
    });
    took.cpu = childrenCpuMilliseconds() - cpu;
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
