// The package of a plan with 50 MB of attached images, read, packed at level 9 and written
// atomically: ten scans of 5 MB whose bytes are random, as compressed pictures (JPEG, PNG) are
// to a ZIP packer, and ten uncompressed pictures of 5 MB (bitmaps of a drawing: long runs of
// white with lines and noise), which deflate does shrink.
// The entries are deflated on every core the program may use: `taskset -c 2,3` gives the
// figure of a machine with two.
// Links: exchange
#include "FloorPairs.h"
#include "exchange/PackageBuilder.h"
#include "platform/ZipArchive.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

ПараметрыПакета setUp(bool bitmaps) {
    static QTemporaryDir folder;
    static ПараметрыПакета p[2];
    ПараметрыПакета& result = p[bitmaps ? 1 : 0];
    if (!result.xml.isEmpty())
        return result;
    ПараметрыПакета& pp = result;
    Paths::setDataRoot(folder.path());
    QDir().mkpath(folder.path() + "/Растры");
    QRandomGenerator random(2024);
    for (int i = 0; i < 10; ++i) {
        QByteArray bytes(5 * 1024 * 1024, Qt::Uninitialized);
        if (bitmaps) {
            // White rows, a dark line every 64 bytes, a noisy pixel now and then.
            for (qsizetype b = 0; b < bytes.size(); ++b)
                bytes[b] = char(b % 64 == 0 ? 0 : random.bounded(100) == 0 ? random.bounded(256) : 255);
        } else {
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        }
        const QString name = QStringLiteral("%1 %2.%3").arg(bitmaps ? "чертеж" : "скан").arg(i + 1).arg(bitmaps ? "bmp" : "jpg");
        QFile file(folder.path() + "/Растры/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        pp.строки.append({name, false});
    }
    pp.xml = folder.path() + (bitmaps ? "/План Б.xml" : "/План.xml");
    QFile xml(pp.xml);
    xml.open(QIODevice::WriteOnly);
    xml.write(QByteArray("<MP>") + QByteArray(200000, 'x') + "</MP>");
    pp.папкаПрограммы = folder.path();
    return pp;
}

void BM_Package50MB(benchmark::State& state) {
    const ПараметрыПакета p = setUp(state.range(0) == 1);
    ScriptedPrompter yes;  // the question before replacing the previous run's archive
    for (auto _ : state) {
        yes.answer(Answer::Yes);
        const ИтогПакета итог = СобратьПакет(p);
        if (итог.архив.isEmpty())
            state.SkipWithError("no archive");
    }
    state.counters["MB"] = 50;
}
// 0: compressed scans; 1: bitmaps.
BENCHMARK(BM_Package50MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The archive's bytes of the 50 MB of bitmaps at level 9 deflated by libdeflate (the program's
// way) and by zlib, in turn: median times, their ratio, and the ratio of the archives' sizes.
// `taskset -c 3 build/bench/bench_PackageZip --benchmark_filter=Deflaters` gives one core.
void Deflaters(benchmark::State& state) {
    using namespace floor_pairs;
    QList<QByteArray> bitmaps;
    QRandomGenerator random(2024);
    for (int i = 0; i < 10; ++i) {
        QByteArray bytes(5 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype b = 0; b < bytes.size(); ++b)
            bytes[b] = char(b % 64 == 0 ? 0 : random.bounded(100) == 0 ? random.bounded(256) : 255);
        bitmaps.append(bytes);
    }
    auto archive = [&](Deflater deflater, qint64& size) {
        ZipWriter writer;
        writer.setLevel(9);
        writer.setDeflater(deflater);
        for (int i = 0; i < bitmaps.size(); ++i)
            writer.add(QStringLiteral("чертеж %1.bmp").arg(i + 1), bitmaps[i]);
        const std::optional<QByteArray> bytes = writer.bytes();
        size = bytes ? bytes->size() : 0;
    };
    Pairs pairs;
    qint64 libdeflateSize = 0, zlibSize = 0;
    for (auto _ : state) {
        const Took libdeflate = timed([&] { archive(Deflater::Libdeflate, libdeflateSize); });
        const Took zlib = timed([&] { archive(Deflater::Zlib, zlibSize); });
        pairs.add(libdeflate, zlib);
    }
    pairs.report(state, "libdeflate");
    state.counters["size_ratio"] = double(libdeflateSize) / double(std::max<qint64>(zlibSize, 1));
    state.counters["MB"] = 50;
}
BENCHMARK(Deflaters)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
