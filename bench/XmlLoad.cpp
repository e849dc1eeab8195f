// Loading a cadastral plan of territory and selecting its parcels and point ordinates:
// the first steps of every extract import.
//   build/bench/bench_XmlLoad                      (the registry sample)
//   build/bench/bench_XmlLoad --file=<extract.xml> (any other extract)
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

// Both benchmarks read this path. It defaults to the sample under the directory compiled in, and
// main may replace it before they run.
QString g_file = QString::fromUtf8(TESSERA_SHARED_DIR) + "/registry/samples/kpt10_cadastral_block.xml";

// A new document is built in each pass, so the time covers parsing, both selections and freeing
// the tree. A missing file or failed load ends the run with an error instead of a figure.
void LoadAndSelect(benchmark::State& state) {
    if (!QFile::exists(g_file)) {
        state.SkipWithError("the registry sample is missing");
        return;
    }
    std::size_t parcels = 0, ordinates = 0;
    for (auto _ : state) {
        XmlDocument doc;
        if (!doc.loadFile(g_file)) {
            state.SkipWithError(doc.error().message().toStdString().c_str());
            return;
        }
        parcels = selectNodes(doc.dom(), "//Parcel").size();
        ordinates = selectNodes(doc.dom(), "//ns3:Ordinate").size();
        benchmark::DoNotOptimize(parcels + ordinates);
    }
    state.counters["Parcel"] = static_cast<double>(parcels);
    state.counters["ns3:Ordinate"] = static_cast<double>(ordinates);
    // Gives the bytes of the whole run: 10 passes over a 2 MB file count as 20 MB, from which the
    // library derives the rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * QFile(g_file).size());
}
BENCHMARK(LoadAndSelect)->Unit(benchmark::kMillisecond);

// The load without the selections; the difference from LoadAndSelect is the cost of the two
// queries.
void LoadOnly(benchmark::State& state) {
    if (!QFile::exists(g_file)) {
        state.SkipWithError("the registry sample is missing");
        return;
    }
    for (auto _ : state) {
        XmlDocument doc;
        benchmark::DoNotOptimize(doc.loadFile(g_file));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * QFile(g_file).size());
}
BENCHMARK(LoadOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The path starts after the 7 characters of "--file="; if the option is repeated, the last one
    // wins.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--file=", 7) == 0) g_file = QString::fromLocal8Bit(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
