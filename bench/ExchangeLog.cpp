// The exchange log of a busy installation: 1,000 plans with 10 sent packages each, loaded from
// its sealed file, brought to the program's version and saved (the availability check every
// exchange command begins with), then the request-number look-up of the last plan.
#include "exchange/ExchangeLog.h"
#include "exchange/ExchangeLookups.h"
#include "platform/GostCrypto.h"
#include "platform/Paths.h"
#include "platform/SecretStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

ПамятьСекретов secrets;

void setUp() {
    static QTemporaryDir folder;
    static bool done = false;
    if (done)
        return;
    done = true;
    Paths::setDataRoot(folder.path());
    установитьХранилищеСекретов(&secrets);
    QByteArray text = "<root major=\"6\" minor=\"0\" revision=\"0\"><certificates lastEventID=\"9\"/>";
    for (int p = 0; p < 1000; ++p) {
        text += QStringLiteral("<vmrfiles path=\"/home/engineer/Планы/План %1.vmr\" date_change=\"01.02.2024 10:00:00\"><send>")
                    .arg(p)
                    .toUtf8();
        for (int z = 0; z < 10; ++z)
            text += QStringLiteral("<zip filezip=\"/home/engineer/Архив/План %1 (%2).zip\" status=\"Y\" textst=\"Принято\" "
                                   "num=\"Other-%1-%2\" statuscode=\"0042\" typereq=\"Y\" date_o=\"01.02.2024 10:00:00\" "
                                   "datet=\"02.02.2024 11:00:00\" sec=\"45\" login=\"engineer\"><receipt sname=\"Выписка\" "
                                   "sdate=\"03.02.2024 12:00:00\" snum=\"%2\" sfile=\"/home/engineer/Полученные документы/"
                                   "v%1-%2.pdf\"/></zip>")
                        .arg(p)
                        .arg(z)
                        .toUtf8();
        text += "</send></vmrfiles>";
    }
    text += "</root>";
    const QByteArray key = Криптография::случайныйКлюч();
    secrets.сохранить(КлючСекретаЖурнала, QString::fromLatin1(key.toBase64()), nullptr);
    QFile file(ПутьЖурналаОбмена());
    file.open(QIODevice::WriteOnly);
    file.write(Криптография::запечатать(text, key));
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
