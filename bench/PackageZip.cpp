// The package of a plan with 50 MB of attached images (ten scans of 5 MB; their bytes random,
// as compressed pictures are to a ZIP packer), read, packed at level 9 and written atomically.
#include "exchange/PackageBuilder.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

ПараметрыПакета setUp() {
    static QTemporaryDir folder;
    static ПараметрыПакета p;
    if (!p.xml.isEmpty())
        return p;
    Paths::setDataRoot(folder.path());
    QDir().mkpath(folder.path() + "/Растры");
    QRandomGenerator random(2024);
    for (int i = 0; i < 10; ++i) {
        QByteArray bytes(5 * 1024 * 1024, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        QFile file(folder.path() + QStringLiteral("/Растры/скан %1.jpg").arg(i + 1));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        p.строки.append({QStringLiteral("скан %1.jpg").arg(i + 1), false});
    }
    p.xml = folder.path() + "/План.xml";
    QFile xml(p.xml);
    xml.open(QIODevice::WriteOnly);
    xml.write(QByteArray("<MP>") + QByteArray(200000, 'x') + "</MP>");
    p.папкаПрограммы = folder.path();
    return p;
}

void BM_Package50MB(benchmark::State& state) {
    const ПараметрыПакета p = setUp();
    ScriptedPrompter yes;  // the question before replacing the previous run's archive
    for (auto _ : state) {
        yes.answer(Answer::Yes);
        const ИтогПакета итог = СобратьПакет(p);
        if (итог.архив.isEmpty())
            state.SkipWithError("no archive");
    }
    state.counters["MB"] = 50;
}
BENCHMARK(BM_Package50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
