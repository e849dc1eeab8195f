// The schema analyser over the registry's MP v08 (the schema and its 60 files of dictionaries
// and included types): the dictionaries read, the schema compiled and the root's level of the
// tree built with its page, as the window's load does; the same with every branch then opened;
// a search that walks the whole tree without building it; and the load with the window's tree
// filled.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "WidgetBenchMain.h"

#include "app/Globals.h"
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

}  // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { placeRegistrySet(); });
}
