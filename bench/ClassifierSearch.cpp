// The classifier search over the documents of generation 8 (555 entries): the search of
// all entries and of "паспорт" with the code hierarchy (the logic), and the same in the
// search window with its tree filled and expanded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "WidgetBenchMain.h"

#include "editor/ClassifierSearch.h"
#include "editor/widgets/ClassifierSearchWindow.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/XmlVersion.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace {

const ИсточникНабора& documents() {
    // A static initialiser is used so that the generation is set up once, however many benchmarks
    // ask for the documents. It must stay above the next static, which is built from the current
    // tables and would otherwise be made before generation 8 is in place.
    static bool built = [] {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
        ИзменитьВерсиюXML(QString());
        return true;
    }();
    (void)built;
    static const ИсточникНабора source(ТекущиеСправочники());
    return source;
}

// Loading happens once, outside the timed loop; each iteration repeats the search on the same
// object.
void SearchLogic(benchmark::State& state, const QString& words) {
    ПоискВКлассификаторе search;
    search.загрузить(documents(), QStringLiteral("dAllDocuments08"), QString());
    for (auto _ : state) {
        search.Найти(words);
        benchmark::DoNotOptimize(search.дерево().size());
    }
}
BENCHMARK_CAPTURE(SearchLogic, all, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchLogic, passport, QStringLiteral("паспорт"))->Unit(benchmark::kMillisecond);

void SearchWindow(benchmark::State& state, const QString& words) {
    ClassifierSearchWindow window(documents(), QStringLiteral("dAllDocuments08"), QString(), QStringLiteral("Найти:"));
    for (auto _ : state) {
        window.searchBox()->setEditText(words);
        // Called directly because no event loop runs between iterations, so the search falls
        // inside the timed part.
        window.runPendingSearch();
        benchmark::DoNotOptimize(window.tree()->topLevelItemCount());
        state.PauseTiming();
        // Puts a different text in the box while the clock is stopped. Without it the next
        // iteration would set the text already there, and Qt's line edit reports no change for an
        // equal text.
        window.searchBox()->setEditText(QStringLiteral("-"));
        window.runPendingSearch();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(SearchWindow, all, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchWindow, passport, QStringLiteral("паспорт"))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
