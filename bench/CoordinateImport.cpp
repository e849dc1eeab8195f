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
// The window's path (BM_ImportCsv1MThroughTheWindow): the main window shown on the formed plot's
// points, "Импорт координат..." pressed, its options dialog confirmed, until the window has shown
// the table and the status; beside it the run alone and awk, each in turn. It was 4.5x the run
// alone (5.1 s against 1.1 s, load 21): the numbering of the table's rows told the window of each
// row, and the window's grid redrew its row header a million times. Now the table tells of the
// import once, when it is written: at load 22-24 (a build beside it) the window's path is
// 1.12-1.51x the run alone in single pairs, 1.69x as the median of one three-pair run (wall
// times three times their CPU times at that load); CPU time 1.02-1.61x.
// Then the readers of columns find a file's columns by its header or its rows (a probe of its
// first thousand data rows) and name the points that lie far from the others (a sample of 4,096
// points, then one comparison a point): a 100,000-point CSV run of this program under callgrind,
// three runs and the set-up, 2,036 M instructions beside the former build's 2,003 M (+1.6 %), the
// text file 2,567 M beside 2,532 M (+1.4 %). Million points beside the former build, two pairs at
// load 24-25 (wall time mostly the machine's noise): text file 1.50 and 1.12 s (former 1.71 and
// 0.97 s), CSV file 0.66 and 1.03 s (former 1.33 and 0.85 s); peak 195.5-195.6 MiB (former
// 195.3) and 202.5-202.6 MiB (former 202.2-202.4): the rows probed, the records no larger.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchHome.h"
#include "ConfirmingImportDialogs.h"
#include "FloorPairs.h"
#include "PeakMemory.h"
#include "YesPrompter.h"
#include "app/UserFolders.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "platform/widgets/StatusBarSink.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanDocumentTables.h"
#include "coordimport/CoordinateImportCommand.h"
#include "coordimport/CoordinateTextReaders.h"
#include "import/ImportOptionsForm.h"
#include "model/DescriptionTables.h"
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

// The child's side of the window's path: the main window shown at a working size on the formed
// plot's points, "Импорт координат..." pressed there and its options dialog confirmed with its OK
// button as the engineer does, until the window has shown the result (the table, the status);
// prints "wall-ms cpu-ms peak-KiB-before peak-KiB-after rows" like ImportOnce.
int ImportThroughTheWindowOnce(const QString& path) {
    const QString home = ДомБенчмаркаСОписаниями();
    QDir().mkpath(home + "/Импорт");
    SettingsStore::setValue("User", "QNewPart", "0");
    YesPrompter prompter;
    const Service<Prompter>::Scope prompterInstalled{prompter};
    ScriptedFileChooser chooser;
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QApplication::processEvents();
    SectionEditorEngine& engine = window.editorEngine();
    const QString section = QStringLiteral("ОбразуемыеУчастки");
    const auto showSection = [&] {
        engine.выбратьВкладкуКомандой(engine.последняяВкладкаРаздела(section));
        QApplication::processEvents();
    };
    showSection();
    if (!currentPlan().ЭкземплярыРазделов(НомерРаздела(section), 1)) {
        QString name;
        if (!SectionInstanceCommands(engine).ДобавитьРаздел(name, true))
            return 1;
        showSection();
    }
    const int field = НомерЗакладки(QStringLiteral("ОУТочкиЗемУч"));
    GridView* grid = window.sectionEditor()->gridOf(field);
    if (!grid)
        return 1;
    QScrollBar* bar = window.sectionEditor()->pageScrollBar();
    while (!grid->isVisible() && bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 1);
        QApplication::processEvents();
    }
    grid->setEnabled(true);
    grid->setFocus();
    QApplication::processEvents();
    chooser.choose(path);
    chooser.leaveOnFilter(path.endsWith(QStringLiteral(".csv")) ? 5 : 4);
    // The options dialog answered with its OK button as soon as it is shown.
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* options = qobject_cast<ImportOptionsDialog*>(QApplication::activeModalWidget()))
            options->okButton()->click();
    });
    answer.start();
    const long before = peakKiB();
    const floor_pairs::Took took = floor_pairs::timed([&] {
        window.commandTable().ButtonMenuClick(window.commandTable().item(QStringLiteral("ImpToch")));
        QApplication::processEvents();
    });
    answer.stop();
    const TextGrid* points = currentPlan().grid(field);
    std::printf("%.3f %.3f %ld %ld %d\n", took.wall, took.cpu, before, peakKiB(), points ? points->rows() : 0);
    std::fprintf(stderr, "%s\n", window.statusPanel().currentStatus().toLocal8Bit().constData());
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

// One fresh process of this program: its figures "wall-ms cpu-ms peak-KiB-before peak-KiB-after
// rows", empty when it gave none.
QList<QByteArray> ChildFigures(const QString& mode, const QString& path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(600000);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return figures.size() == 5 ? figures : QList<QByteArray>{};
}

// A million points through the main window ("Импорт координат..." as the engineer presses it:
// the options dialog, the reading, the ordering, the table and its display, the status) beside
// the import run alone and awk over the same file, each in turn, the two imports in fresh
// processes. Counters: the medians of each ("window_ms", "alone_ms", "awk_ms"), the window's
// path over the run alone ("window_over_alone", at most 1.5) and over awk, and the load.
void ImportMillionThroughTheWindow(benchmark::State& state, bool csv) {
    const QString home = ДомБенчмаркаСОписаниями();
    const QString path = home + (csv ? "/Импорт/million.csv" : "/Импорт/million.txt");
    if (!QFileInfo::exists(path))
        WriteFile(path, kMillionContours, csv);
    std::vector<double> windowMs, aloneMs, awkMs, windowRows, aloneRows;
    for (auto _ : state) {
        const floor_pairs::Took awk = AwkPass(path);
        const QList<QByteArray> alone = ChildFigures(QStringLiteral("--import-once"), path);
        const QList<QByteArray> window = ChildFigures(QStringLiteral("--import-window-once"), path);
        if (alone.isEmpty() || window.isEmpty() || awk.wall <= 0) {
            state.SkipWithError("a child process or awk gave no figures");
            return;
        }
        awkMs.push_back(awk.wall);
        aloneMs.push_back(alone[0].toDouble());
        windowMs.push_back(window[0].toDouble());
        aloneRows.push_back(alone[4].toDouble());
        windowRows.push_back(window[4].toDouble());
        state.SetIterationTime(window[0].toDouble() / 1000);
    }
    const double w = floor_pairs::median(windowMs), a = floor_pairs::median(aloneMs), k = floor_pairs::median(awkMs);
    state.counters["window_ms"] = w;
    state.counters["alone_ms"] = a;
    state.counters["awk_ms"] = k;
    state.counters["window_over_alone"] = w / std::max(a, 1e-9);
    state.counters["window_over_awk"] = w / std::max(k, 1e-9);
    state.counters["alone_over_awk"] = a / std::max(k, 1e-9);
    // The same table both ways.
    state.counters["window_rows"] = floor_pairs::median(windowRows);
    state.counters["alone_rows"] = floor_pairs::median(aloneRows);
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        state.counters["load"] = load[0];
}

void BM_ImportText100k(benchmark::State& state) { Import(state, false); }
void BM_ImportCsv100k(benchmark::State& state) { Import(state, true); }
void BM_ImportText1M(benchmark::State& state) { ImportMillion(state, false); }
void BM_ImportCsv1M(benchmark::State& state) { ImportMillion(state, true); }
void BM_ImportCsv1MThroughTheWindow(benchmark::State& state) { ImportMillionThroughTheWindow(state, true); }

}  // namespace

BENCHMARK(BM_ImportText100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCsv100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportText1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImportCsv1M)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImportCsv1MThroughTheWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--import-window-once") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        return ImportThroughTheWindowOnce(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--import-once") == 0)
        return ImportOnce(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
