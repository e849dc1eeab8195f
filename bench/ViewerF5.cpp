// F5 over a large drawing as the engineer presses it: the main window on the drawing section of
// plots, its point table filled with 2,000, 10,000 and 50,000 named points in plots of ten (the
// layout of LargeDrawingModel.h), the view command run as F5 runs it, until the viewer shows its
// picture and then its labels; the viewer closed. One fresh process a measurement (this program
// started again with --f5-once), so that its memory is the viewer's alone.
// Counters: "shown_ms", F5 until the viewer shows its first picture; "labels_ms", until the
// picture shows the labels (the same where the window places them before it shows); "longest_
// wait_ms", the longest time a timer of the window's thread ticking every 20 ms waited from F5
// until the labels, less the thread's waits for a processor (EventLoopGaps.h);
// "pictures", how many pictures the viewer showed until then; "rss_mb", the process's resident
// memory with the labels shown; "rise_mb", that less the memory before F5; "cpu_ms", the
// process's processor time from F5 until the labels, all its threads.
// Written to build at the build before the labels' worker too (no worker: the labels come with the
// first picture). With F5_WATCH=<ms> in the environment, `--f5-once N` prints instead each picture
// as it shows (its time, whether its labels are still coming, the status line) for that long.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "BenchHome.h"
#include "WidgetBenchMain.h"

#include "drawing/widgets/DrawingViewerWindow.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/MainWindow.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "EventLoopGaps.h"

namespace {

// The resident memory of this process, in MiB (VmRSS of /proc/self/status).
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

double processorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// Whether the viewer's picture still waits for its labels: a worker of this build places them.
template <class Window>
bool labelsAhead(Window& viewer) {
    if constexpr (requires { viewer.подписиВпереди(); })
        return viewer.подписиВпереди();
    else
        return false;
}

// The drawing section's point table: `points` named points in plots of ten, as LargeDrawingModel.h.
bool fillDrawing(MainWindow& window, int points) {
    SectionEditorEngine& engine = window.editorEngine();
    const QString section = QStringLiteral("ЧертежУчастков");
    engine.выбратьВкладкуКомандой(engine.последняяВкладкаРаздела(section));
    QApplication::processEvents();
    if (!currentPlan().ЭкземплярыРазделов(РазделЧертежУчастков, 1)) {
        QString name;
        if (!SectionInstanceCommands(engine).ДобавитьРаздел(name, true))
            return false;
        engine.выбратьВкладкуКомандой(engine.последняяВкладкаРаздела(section));
        QApplication::processEvents();
    }
    TextGrid* grid = currentPlan().grid(НомерЗакладки(QStringLiteral("ЧУТочки")));
    if (!grid)
        return false;
    const char* symbols[] = {"окружн.", "точка", "окружн. зал.", "треуг. вверх", "квадрат 2 мм", "станция"};
    const int contours = points / 10;
    const int columns = static_cast<int>(std::ceil(std::sqrt(contours * 1.6)));
    grid->setRows(points + 1);
    for (int k = 0; k < contours; ++k)
        for (int i = 0; i < 10; ++i) {
            const int row = k * 10 + i + 1;
            const double a = 2 * 3.14159265358979 * i / 10;
            const QString cells[8] = {QStringLiteral(":ЗУ%1").arg(k),
                                      QStringLiteral("н%1").arg(row),
                                      QString::number(5000 + (k / columns) * 80.0 + 15 * std::cos(a), 'f', 2),
                                      QString::number(7000 + (k % columns) * 50.0 + 25 * std::sin(a), 'f', 2),
                                      QString::fromUtf8(symbols[(k + i) % 6]),
                                      QStringLiteral("черный"),
                                      QStringLiteral("сплошная"),
                                      QStringLiteral("красный")};
            for (int c = 0; c < 8; ++c)
                grid->setText(row, c + 1, cells[c]);
        }
    currentPlan().УстановитьПланИзменен(false);
    return true;
}

// The child: F5 once, its figures printed on one line.
int f5Once(int points) {
    ДомБенчмаркаСОписаниями();
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    // The viewer as large as in the drawing benchmarks.
    SettingsStore::setValue("Settings", "ViewWidth", "24000");
    SettingsStore::setValue("Settings", "ViewHeight", "15000");
    double shown = -1, labels = -1, rise = 0, rss = 0, cpu = 0;
    qint64 longest = 0;
    int pictures = 0;
    {
        MainWindow window;
        window.resize(1100, 800);
        window.show();
        QApplication::processEvents();
        if (!fillDrawing(window, points))
            return 1;
        QApplication::processEvents();
        const double before = residentMiB();
        QElapsedTimer clock;
        const double cpuBefore = processorMs();
        // The viewer looked at every millisecond while it is open: its first picture, each new
        // picture, its labels; then closed.
        QImage last;
        QTimer look;
        look.setInterval(1);
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* viewer = qobject_cast<DrawingViewerWindow*>(QApplication::activeModalWidget());
            if (!viewer || !viewer->isVisible())
                return;
            const QImage& image = viewer->picture()->image();
            if (image.isNull())
                return;
            if (shown < 0)
                shown = double(clock.elapsed());
            if (image.cacheKey() != last.cacheKey()) {
                last = image;
                ++pictures;
            }
            if (qEnvironmentVariableIsSet("F5_WATCH")) {
                static qint64 lastShown = -1;
                if (image.cacheKey() != lastShown) {
                    lastShown = image.cacheKey();
                    std::fprintf(stderr, "%lld ms picture %d size %dx%d ahead %d status «%s»\n", static_cast<long long>(clock.elapsed()), pictures,
                                 image.width(), image.height(), int(labelsAhead(*viewer)), viewer->panel(3)->text().left(60).toLocal8Bit().constData());
                }
                if (clock.elapsed() > qEnvironmentVariable("F5_WATCH").toInt())
                    viewer->reject();
                return;
            }
            if (labels < 0 && !labelsAhead(*viewer)) {
                labels = double(clock.elapsed());
                cpu = processorMs() - cpuBefore;
                rss = residentMiB();
                rise = rss - before;
                viewer->reject();
            }
        });
        look.start();
        auto gaps = std::make_unique<EventLoopGaps>();
        clock.start();
        window.commandTable().ButtonClick(QStringLiteral("keyView"));
        longest = gaps->longest();
        look.stop();
    }
    if (shown < 0)
        std::fprintf(stderr, "%s\n", prompter.texts().join(QStringLiteral(" | ")).toLocal8Bit().constData());
    std::printf("%.1f %.1f %lld %d %.1f %.1f %.1f\n", shown, labels, static_cast<long long>(longest), pictures, rss, rise,
                cpu);
    return 0;
}

void ViewerF5(benchmark::State& state) {
    const char* names[] = {"shown_ms", "labels_ms", "longest_wait_ms", "pictures", "rss_mb", "rise_mb", "cpu_ms"};
    double sums[7] = {};
    int runs = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                    {QStringLiteral("--f5-once"), QString::number(state.range(0))});
        child.waitForFinished(600000);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 7) {
            state.SkipWithError("the child process gave no figure");
            return;
        }
        for (int i = 0; i < 7; ++i)
            sums[i] += figures[i].toDouble();
        ++runs;
        state.SetIterationTime(figures[1].toDouble() / 1000);
    }
    for (int i = 0; i < 7; ++i)
        state.counters[names[i]] = runs ? sums[i] / runs : 0;
}

}  // namespace

BENCHMARK(ViewerF5)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--f5-once") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        return f5Once(QString::fromLocal8Bit(argv[2]).toInt());
    }
    return RunWidgetBenchmarks(argc, argv);
}
