// Building the section editor: a new plan (every section's fields in the plan, the tabs,
// the title sheet's controls laid out), a plan with 300 instances of the formed parcels
// (their fields in the plan, 319 tabs, the first tab shown, then the last parcel's tab),
// and the main window of a new plan from the start, the description tables built anew.
// The 300 parcels are measured in turn with their floor: a plain tab bar of the same 319 tabs
// over plain widgets, as many as the controls the editor made (a line and a label each),
// shown and its last tab selected. The counters give the first tab's time (up to the editor
// shown), the whole, the floor and the ratio, as medians.
// The program's start is measured in fresh processes (this program started again with
// --start-after, --start-under or --start-hello): the wait a user has beyond the splash's own
// second, from the process's start to the main window on screen less the time the splash stood
// there, with the window built after the splash closed (as it was) and while it shows; beside
// it, a Qt hello world (a label on screen) from the process's start.
//
// Run by hand, on one core: taskset -c 3 build/bench/bench_EditorBuild
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "FloorPairs.h"
#include "app/widgets/SplashWindow.h"
#include "WidgetBenchMain.h"

#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionBuilder.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/CurrentDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"

namespace {

void showNow(QWidget& widget) {
    widget.show();
    QApplication::processEvents();
}

// The description tables of generation 8, as the main window's load leaves them.
void descriptionsOfGeneration8() {
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    ИзменитьВерсиюXML(QString());
}

void NewPlanEditor(benchmark::State& state) {
    descriptionsOfGeneration8();
    for (auto _ : state) {
        SectionEditorEngine engine(currentPlan(), currentDescriptions());
        SectionEditor editor(engine);
        editor.resize(1100, 760);
        engine.ПостроитьНовыйПлан();
        showNow(editor);
        benchmark::DoNotOptimize(editor.controlCount());
    }
}
BENCHMARK(NewPlanEditor)->Unit(benchmark::kMillisecond);

// The floor: a tab bar of the captions over `controls` plain widgets, shown, its last tab chosen.
void plainTabs(const QStringList& captions, int controls) {
    QWidget window;
    window.resize(1100, 760);
    auto* bar = new QTabBar(&window);
    for (const QString& caption : captions)
        bar->addTab(caption);
    auto* page = new QWidget(&window);
    page->setGeometry(0, 40, 1100, 720);
    for (int i = 0; i < controls; ++i) {
        auto* label = new QLabel(QStringLiteral("Поле %1").arg(i), page);
        label->setGeometry(10, 10 + (i % 30) * 22, 300, 20);
        auto* line = new QLineEdit(page);
        line->setGeometry(320, 10 + (i % 30) * 22, 400, 20);
    }
    showNow(window);
    bar->setCurrentIndex(bar->count() - 1);
    QApplication::processEvents();
    benchmark::DoNotOptimize(bar->count());
}

void ThreeHundredParcels(benchmark::State& state) {
    descriptionsOfGeneration8();
    const int s = РазделОбразуемыеУчастки;
    floor_pairs::Pairs pairs;
    std::vector<double> firsts, firstCpu;
    for (auto _ : state) {
        QStringList captions;
        int controls = 0;
        const auto start = std::chrono::steady_clock::now();
        const double cpu = floor_pairs::threadCpuMilliseconds();
        {
            SectionEditorEngine engine(currentPlan(), currentDescriptions());
            SectionEditor editor(engine);
            editor.resize(1100, 760);
            engine.ОчиститьРедактор();
            currentPlan().УстановитьЧислоЭкземпляров(s, МаксЭкземпляров);
            for (int j = 1; j <= МаксЭкземпляров; ++j)
                currentPlan().УстановитьЭкземпляр(s, j, true);
            engine.ПостроитьРаздел(false, 0);
            engine.выбратьВкладку(0);
            showNow(editor);
            firsts.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            firstCpu.push_back(floor_pairs::threadCpuMilliseconds() - cpu);
            engine.выбратьВкладку(engine.последняяВкладкаРаздела(РазделКлюч(s)));
            QApplication::processEvents();
            if (engine.tabs().size() != ЧислоРазделов + МаксЭкземпляров - 1)
                state.SkipWithError("the tabs of 300 parcels are missing");
            controls = editor.controlCount();
            for (const SectionTab& tab : engine.tabs())
                captions << tab.caption;
            benchmark::DoNotOptimize(editor.controlCount());
        }
        const floor_pairs::Took total{
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            floor_pairs::threadCpuMilliseconds() - cpu};
        const floor_pairs::Took floor = floor_pairs::timed([&] { plainTabs(captions, controls); });
        pairs.add(total, floor);
        state.SetIterationTime(total.wall / 1000);
    }
    state.counters["first_tab_ms"] = floor_pairs::median(firsts);
    state.counters["first_tab_cpu_ms"] = floor_pairs::median(firstCpu);
    pairs.report(state, "total");
}
BENCHMARK(ThreeHundredParcels)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

// From nothing to the main window of a new plan on screen: the description tables built
// from their texts, the tables of generation 8 made current, the window, its editor and
// the new plan.
void MainWindowFromStart(benchmark::State& state) {
    for (auto _ : state) {
        MainWindow window;
        showNow(window);
        benchmark::DoNotOptimize(window.tabBar());
    }
}
BENCHMARK(MainWindowFromStart)->Unit(benchmark::kMillisecond);

double steadyMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The child's side: the start in the mode asked; prints the steady clock at the window on screen
// and how long the splash stood there (milliseconds).
int startOnce(const char* mode) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench_EditorBuild";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QTemporaryDir home;
    TemporarySettings settings;
    Paths::setDataRoot(home.path());
    ScriptedPrompter prompter;
    SettingsStore::setValue("User", "QNewPart", "0");
    double splashOnScreen = 0;
    std::unique_ptr<QWidget> window;
    if (std::strcmp(mode, "--start-hello") == 0) {
        window = std::make_unique<QLabel>(QStringLiteral("Привет, мир"));
    } else if (std::strcmp(mode, "--start-after") == 0) {
        QElapsedTimer splashClock;
        splashClock.start();
        {
            SplashWindow splash;
            splash.exec();
        }
        splashOnScreen = double(splashClock.nsecsElapsed()) / 1e6;
        window = std::make_unique<MainWindow>();
    } else {
        QElapsedTimer splashClock;
        splashClock.start();
        auto splash = std::make_unique<SplashWindow>();
        splash->showPainted();
        window = std::make_unique<MainWindow>();
        splash->waitUntilClosed();
        splash.reset();
        splashOnScreen = double(splashClock.nsecsElapsed()) / 1e6;
    }
    showNow(*window);
    std::printf("%.3f %.3f\n", steadyMilliseconds(), splashOnScreen);
    std::fflush(stdout);
    return 0;
}

// The wait beyond the splash in a fresh process started in `mode`; 0 when it gave no figure.
double startWait(const char* mode) {
    QProcess child;
    const double started = steadyMilliseconds();
    child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {QString::fromLatin1(mode)});
    child.waitForFinished(120000);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return 0;
    return figures[0].toDouble() - started - figures[1].toDouble();
}

void StartUp(benchmark::State& state) {
    std::vector<double> after, under, hello;
    for (auto _ : state) {
        hello.push_back(startWait("--start-hello"));
        after.push_back(startWait("--start-after"));
        under.push_back(startWait("--start-under"));
        if (hello.back() <= 0 || after.back() <= 0 || under.back() <= 0) {
            state.SkipWithError("a child process gave no figure");
            return;
        }
        state.SetIterationTime(under.back() / 1000);
    }
    const double floor = floor_pairs::median(hello);
    state.counters["hello_ms"] = floor;
    state.counters["built_after_ms"] = floor_pairs::median(after);
    state.counters["built_under_ms"] = floor_pairs::median(under);
    state.counters["after_ratio"] = floor_pairs::median(after) / floor;
    state.counters["under_ratio"] = floor_pairs::median(under) / floor;
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--start-", 8) == 0)
        return startOnce(argv[1]);
    return RunWidgetBenchmarks(argc, argv, [] { SettingsStore::setValue("User", "QNewPart", "0"); });
}
