// Building the section editor: a new plan (every section's fields in the plan, the tabs,
// the title sheet's controls laid out), a plan with 300 instances of the formed parcels
// (their fields in the plan, 319 tabs, the first tab shown, then the last parcel's tab),
// and the main window of a new plan from the start, the description tables built anew.
// The 300 parcels are measured in turn with their floor: a plain tab bar of the same 319 tabs
// over plain widgets, as many as the controls the editor made (a line and a label each),
// shown and its last tab selected. The counters give the first tab's time (up to the editor
// shown), the whole, the floor and the ratio, as medians.
//
// Run by hand, on one core: taskset -c 3 build/bench/bench_EditorBuild
#include <benchmark/benchmark.h>

#include "FloorPairs.h"
#include "WidgetBenchMain.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/MainWindow.h"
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

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include <chrono>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { SettingsStore::setValue("User", "QNewPart", "0"); });
}
