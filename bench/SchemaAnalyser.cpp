// The schema analyser over the registry's MP v08 (the schema and its 60 files of dictionaries
// and included types): the dictionaries read, the schema compiled and the root's level of the
// tree built with its page, as the window's load does; the same with every branch then opened;
// a search that walks the whole tree without building it; and the load with the window's tree
// filled.
//
// Beside them the window's waits over a schema whose tree grows by billions of nodes
// (tests/data/tools/eight-levels-of-twenty.xsd), which the window tests assert by structure only:
// a search for a name the schema does not hold, «Отмена» pressed a second after it began.
// Counters: "freed_ms" (from «Отмена» until the tree takes the keys again), "longest_wait_ms" (the
// longest wait of a timer of the window's thread through the search, less its waits for a
// processor: EventLoopGaps.h) and "idle_longest_wait_ms" (the same timer's while the thread has
// nothing to do for as long).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include "EventLoopGaps.h"
#include "WidgetBenchMain.h"

#include "app/Globals.h"
#include "platform/ScriptedPrompter.h"
#include "tools/SchemaAnalyser.h"
#include "tools/widgets/SchemaAnalyserWindow.h"

namespace {

// The registry's set where the program folder keeps the schema of generation 8.
bool placeRegistrySet() {
    const QDir from(QStringLiteral(TESSERA_SHARED_DIR "/registry/schemas/MP_v08"));
    const QString to = ПапкаПрограммы() + QStringLiteral("/xml/08");
    QDir().mkpath(to);
    bool any = false;
    for (const QFileInfo& f : from.entryInfoList(QDir::Files))
        any = QFile::copy(f.absoluteFilePath(), to + u'/' + f.fileName()) || any;
    return any;
}

void counters(benchmark::State& state, const АнализаторСхемы& a) {
    int declarations = 0, values = 0;
    for (const УзелСхемы& n : a.дерево().узлы()) {
        if (n.key.startsWith(QStringLiteral("Ch")) && n.key.contains(u'E'))
            ++values;
        else if (n.key.startsWith(QStringLiteral("Ch")) && !n.caption.contains(QStringLiteral("(Группа)"))
                 && !n.caption.contains(QStringLiteral("(Последовательность узлов)")))
            ++declarations;
    }
    state.counters["nodes"] = double(a.дерево().узлы().size());
    state.counters["elements_attributes"] = declarations;
    state.counters["values"] = values;
}

void LoadMP08(benchmark::State& state) {
    if (!QFileInfo::exists(ПапкаПрограммы() + QStringLiteral("/xml/08/MP_v08.xsd")))
        state.SkipWithError("the registry's MP_v08 is not here");
    for (auto _ : state) {
        АнализаторСхемы a;
        if (!a.Загрузить(14))
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(a.дерево().узлы().size());
        state.PauseTiming();
        counters(state, a);
        state.ResumeTiming();
    }
}
BENCHMARK(LoadMP08)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenEveryBranchMP08(benchmark::State& state) {
    if (!QFileInfo::exists(ПапкаПрограммы() + QStringLiteral("/xml/08/MP_v08.xsd")))
        state.SkipWithError("the registry's MP_v08 is not here");
    for (auto _ : state) {
        АнализаторСхемы a;
        if (!a.Загрузить(14))
            state.SkipWithError("not loaded");
        for (int node = 0; node < int(a.дерево().узлы().size()); ++node)
            a.дерево().раскрыть(node);
        state.PauseTiming();
        counters(state, a);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenEveryBranchMP08)->Unit(benchmark::kMillisecond)->Iterations(3);

// A search for a text no caption holds: the whole tree walked, nothing built.
void SearchNothingMP08(benchmark::State& state) {
    АнализаторСхемы a;
    if (!a.Загрузить(14))
        state.SkipWithError("not loaded");
    for (auto _ : state)
        benchmark::DoNotOptimize(a.дерево().найти(QStringLiteral("НИ В ОДНОЙ ПОДПИСИ"), -1).найдена());
    state.counters["nodes_built"] = double(a.дерево().узлы().size());
}
BENCHMARK(SearchNothingMP08)->Unit(benchmark::kMillisecond)->Iterations(3);

void OpenWindowMP08(benchmark::State& state) {
    for (auto _ : state) {
        SchemaAnalyserWindow* w = SchemaAnalyserWindow::open(14, nullptr);
        if (!w)
            state.SkipWithError("not opened");
        benchmark::DoNotOptimize(w);
        delete w;
    }
}
BENCHMARK(OpenWindowMP08)->Unit(benchmark::kMillisecond)->Iterations(3);

// The growing schema where the program looks for the schema of generation 6.
bool placeGrowingSchema() {
    const QString to = ПапкаПрограммы() + QStringLiteral("/xml/06");
    QDir().mkpath(to);
    return QFile::copy(QStringLiteral(TESSERA_TEST_DATA_DIR "/tools/eight-levels-of-twenty.xsd"), to + QStringLiteral("/MP_v06.xsd"));
}

void CancelSearchWindow(benchmark::State& state) {
    double freed = 0, longest = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<SchemaAnalyserWindow> w(SchemaAnalyserWindow::open(11, nullptr));
        if (!w) {
            state.SkipWithError("the growing schema was not opened");
            break;
        }
        w->show();
        w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
        ScriptedPrompter sought;
        sought.type(QStringLiteral("ИмяКоторогоНетВСхеме"));
        QElapsedTimer cancelled;
        QTimer::singleShot(1000, w.get(), [&] {
            if (auto* progress = w->findChild<QDialog*>(QStringLiteral("schemaCompileProgress"))) {
                cancelled.start();
                progress->reject();
            }
        });
        const EventLoopGaps gaps;
        state.ResumeTiming();
        w->ИскатьВДереве();
        while (!w->tree()->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        state.PauseTiming();
        if (!cancelled.isValid()) {
            state.SkipWithError("the search's progress did not show");
            break;
        }
        freed += double(cancelled.elapsed());
        longest = std::max(longest, double(gaps.longest()));
        ++runs;
        state.ResumeTiming();
    }
    state.counters["freed_ms"] = runs ? freed / runs : 0;
    state.counters["longest_wait_ms"] = longest;
    state.counters["idle_longest_wait_ms"] = double(idleLongestWait(1000));
}
BENCHMARK(CancelSearchWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] {
        placeRegistrySet();
        placeGrowingSchema();
    });
}
