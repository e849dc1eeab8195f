// The package of a plan with 50 MB of attached images, read, packed at level 9 and written
// atomically: ten scans of 5 MB whose bytes are random, as compressed pictures (JPEG, PNG) are
// to a ZIP packer, and ten uncompressed pictures of 5 MB (bitmaps of a drawing: long runs of
// white with lines and noise), which deflate does shrink.
// The entries are deflated on every core the program may use: `taskset -c 2,3` gives the
// figure of a machine with two; on one core each entry is one deflate stream, measured beside
// `libdeflate-gzip -9` (package libdeflate-tools) on the same bytes.
// Links: exchange
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sched.h>

#include "FloorPairs.h"
#include "exchange/PackageBuilder.h"
#include "exchange/PackageCheck.h"
#include "platform/ZipArchive.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"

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
    // The document names each file where the package puts it, as the registry needs.
    QByteArray named;
    for (const СтрокаПакета& row : pp.строки)
        named += "<AppliedFile Kind=\"01\" Name=\"Images/" + row.ссылка.toUtf8() + "\"/>";
    QFile xml(pp.xml);
    xml.open(QIODevice::WriteOnly);
    xml.write(QByteArray("<MP><Package>") + named + "</Package><Text>" + QByteArray(200000, 'x') + "</Text></MP>");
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
            state.SkipWithError(("no archive: " + итог.ошибки.join(u' ')).toStdString().c_str());
    }
    state.counters["MB"] = 50;
}
// 0: compressed scans; 1: bitmaps.
BENCHMARK(BM_Package50MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A package as the exchange window lists it, the send panel shows it and «Отправить» sends it:
// the 50 MB package built above checked whole (ПроверитьАрхивПакета: every entry inflated within
// its limit and its recorded size, its CRC checked, the document parsed), the scans' (stored) and
// the bitmaps' (deflated). The build before read only the document.
QString archiveOf(bool bitmaps) {
    static QString made[2];
    QString& archive = made[bitmaps ? 1 : 0];
    if (archive.isEmpty()) {
        ScriptedPrompter yes;
        yes.answer(Answer::Yes);
        archive = СобратьПакет(setUp(bitmaps)).архив;
    }
    return archive;
}

void BM_PackageCheck50MB(benchmark::State& state) {
    const QString archive = archiveOf(state.range(0) == 1);
    if (archive.isEmpty()) {
        state.SkipWithError("no archive");
        return;
    }
    for (auto _ : state) {
        const ПроверкаАрхива checked = ПроверитьАрхивПакета(archive, QStringLiteral("/Планы/План.vmr"));
        benchmark::DoNotOptimize(checked.отказы.size());
        if (checked.отказ() || !checked.несоответствия.isEmpty())
            state.SkipWithError(("not a sound package: " + (checked.отказы + checked.несоответствия).join(u' ')).toStdString().c_str());
    }
    state.counters["MB"] = 50;
}
// 0: compressed scans (stored); 1: bitmaps (deflated).
BENCHMARK(BM_PackageCheck50MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every entry of the same package read into memory through ZipArchive::read, each under a limit
// of 64 MB: the reading every reader of an archive calls (an office document, a sheet, a package).
void BM_PackageRead50MB(benchmark::State& state) {
    const QString archive = archiveOf(state.range(0) == 1);
    for (auto _ : state) {
        const std::unique_ptr<ZipArchive> zip = ZipArchive::open(archive);
        qint64 total = 0;
        for (const QString& entry : zip ? zip->entries() : QStringList())
            total += zip->read(entry, 64 << 20).value_or(QByteArray()).size();
        if (total < 50 << 20)
            state.SkipWithError("the entries did not read");
    }
    state.counters["MB"] = 50;
}
BENCHMARK(BM_PackageRead50MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The archive's bytes of the 50 MB of bitmaps at level 9 deflated by libdeflate (the program's
// way) and by zlib, in turn: median times, their ratio, and the ratio of the archives' sizes.
// `taskset -c 3 build/bench/bench_PackageZip --benchmark_filter=Deflaters` gives one core.
// Ten bitmaps of 5 MB: white rows, a dark line every 64 bytes, a noisy pixel now and then.
QList<QByteArray> tenBitmaps() {
    QList<QByteArray> bitmaps;
    QRandomGenerator random(2024);
    for (int i = 0; i < 10; ++i) {
        QByteArray bytes(5 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype b = 0; b < bytes.size(); ++b)
            bytes[b] = char(b % 64 == 0 ? 0 : random.bounded(100) == 0 ? random.bounded(256) : 255);
        bitmaps.append(bytes);
    }
    return bitmaps;
}

void Deflaters(benchmark::State& state) {
    using namespace floor_pairs;
    const QList<QByteArray> bitmaps = tenBitmaps();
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

// The archive of the 50 MB of bitmaps at level 9 on one core (this process bound to the core it
// runs on), where each entry is one deflate stream, against `libdeflate-gzip -9` compressing
// the same ten files in one run, in turn: median wall and processor times, their ratios (the
// peer's processor time is its own, as a child's), and the load average of the minute.
void OneCoreAgainstLibdeflateGzip(benchmark::State& state) {
    using namespace floor_pairs;
    const QString gzip = QStandardPaths::findExecutable(QStringLiteral("libdeflate-gzip"));
    if (gzip.isEmpty()) {
        state.SkipWithError("libdeflate-gzip is not installed (package libdeflate-tools)");
        return;
    }
    cpu_set_t before;
    sched_getaffinity(0, sizeof(before), &before);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof(one), &one);
    const QList<QByteArray> bitmaps = tenBitmaps();
    QTemporaryDir folder;
    QStringList files{QStringLiteral("-9"), QStringLiteral("-c")};
    for (int i = 0; i < bitmaps.size(); ++i) {
        files << folder.filePath(QStringLiteral("%1.bmp").arg(i + 1));
        QFile file(files.last());
        file.open(QIODevice::WriteOnly);
        file.write(bitmaps[i]);
    }
    Pairs pairs;
    qint64 packageSize = 0;
    for (auto _ : state) {
        const Took package = timed([&] {
            ZipWriter writer;
            writer.setLevel(9);
            for (int i = 0; i < bitmaps.size(); ++i)
                writer.add(QStringLiteral("чертеж %1.bmp").arg(i + 1), bitmaps[i]);
            packageSize = writer.bytes().value_or(QByteArray()).size();
        });
        const double childCpu = childrenCpuMilliseconds();
        Took peer = timed([&] {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(gzip, files);
            process.waitForFinished(-1);
        });
        peer.cpu = childrenCpuMilliseconds() - childCpu;
        pairs.add(package, peer);
    }
    sched_setaffinity(0, sizeof(before), &before);
    pairs.report(state, "package");
    state.counters["package_MB"] = double(packageSize) / (1024 * 1024);
}
BENCHMARK(OneCoreAgainstLibdeflateGzip)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
