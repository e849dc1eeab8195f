// Building the section editor: a new plan (every section's fields in the plan, the tabs,
// the title sheet's controls laid out), a plan with 300 instances of the formed parcels
// (their fields in the plan, 319 tabs, the first tab shown, then the last parcel's tab),
// and the main window of a new plan from the start, the description tables built anew.
#include <benchmark/benchmark.h>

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
#include <QTemporaryDir>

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

void ThreeHundredParcels(benchmark::State& state) {
    descriptionsOfGeneration8();
    const int s = РазделОбразуемыеУчастки;
    for (auto _ : state) {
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
        engine.выбратьВкладку(engine.последняяВкладкаРаздела(РазделКлюч(s)));
        QApplication::processEvents();
        if (engine.tabs().size() != ЧислоРазделов + МаксЭкземпляров - 1)
            state.SkipWithError("the tabs of 300 parcels are missing");
        benchmark::DoNotOptimize(editor.controlCount());
    }
}
BENCHMARK(ThreeHundredParcels)->Unit(benchmark::kMillisecond);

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
