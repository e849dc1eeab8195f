// The exchange log of a busy installation: 1,000 plans with 10 sent packages each, loaded from
// its sealed file, brought to the program's version and saved (the availability check every
// exchange command begins with), then the request-number look-up of the last plan. The first
// load of a session is measured in fresh processes (this program started again with
// --load-twice): the first load there beside the second one of the same process.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <benchmark/benchmark.h>

#include "ExchangeBenchLog.h"
#include "exchange/ExchangeLog.h"
#include "exchange/ExchangeLookups.h"
#include "platform/GostCrypto.h"
#include "platform/Paths.h"
#include "platform/SecretStore.h"

#include "FreshProcess.h"

namespace {

ПамятьСекретов secrets;

void setUp() {
    static QTemporaryDir folder;
    static bool done = false;
    if (done)
        return;
    done = true;
    Paths::setDataRoot(folder.path());
    static const Service<ХранилищеСекретов>::Scope secretsInstalled(secrets);
    QByteArray text = "<root major=\"6\" minor=\"0\" revision=\"0\"><certificates lastEventID=\"9\"/>";
    for (int p = 0; p < 1000; ++p) {
        text += QStringLiteral("<vmrfiles path=\"/home/engineer/Планы/План %1.vmr\" date_change=\"01.02.2024 10:00:00\"><send>")
                    .arg(p)
                    .toUtf8();
        for (int z = 0; z < 10; ++z)
            text += пакетБенча(p, z);
        text += "</send></vmrfiles>";
    }
    text += "</root>";
    записатьЖурналБенча(text, secrets);
}

void BM_LoadUpgradeSave(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        ЖурналОбмена::общий().сбросить();
        benchmark::DoNotOptimize(ЖурналОбмена::общий().ЖурналОбменаЗагружен(true));
    }
    state.counters["bytes"] = double(QFile(ПутьЖурналаОбмена()).size());
}
BENCHMARK(BM_LoadUpgradeSave)->Unit(benchmark::kMillisecond);

void BM_RequestNumber(benchmark::State& state) {
    setUp();
    for (auto _ : state)
        benchmark::DoNotOptimize(НомерЗапросаПлана(QStringLiteral("/home/engineer/Планы/План 999.vmr")));
}
BENCHMARK(BM_RequestNumber)->Unit(benchmark::kMillisecond);

// The child's side: the log written, then loaded twice; prints the two times.
int loadTwice() {
    setUp();
    ЖурналОбмена::общий().сбросить();
    bool loaded = true;
    const floor_pairs::Took first = floor_pairs::timed([&] { loaded = ЖурналОбмена::общий().ЖурналОбменаЗагружен(true); });
    ЖурналОбмена::общий().сбросить();
    const floor_pairs::Took second = floor_pairs::timed([&] { loaded = loaded && ЖурналОбмена::общий().ЖурналОбменаЗагружен(true); });
    return loaded ? fresh_process::printTwice(first, second) : 1;
}

void BM_FirstLoadInAFreshProcess(benchmark::State& state) {
    fresh_process::measure(state, {QStringLiteral("--load-twice")}, "first");
}
BENCHMARK(BM_FirstLoadInAFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--load-twice") == 0)
        return loadTwice();
    return fresh_process::runBenchmarks(argc, argv);
}
