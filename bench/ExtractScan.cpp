// The scan of a large plan of territory and the parcel list the choice dialog offers: the
// registry sample's parcels replicated into a file of about 100 MB (written once into the
// temporary folder), scanned and listed as the import command does before its dialog.
//   build/bench/bench_ExtractScan                 (about 100 MB)
//   build/bench/bench_ExtractScan --size-mb=300   (another size)
// Counters: parcels listed, the file's size, and the growth of the process's peak resident
// memory over the scans (MB).
// ScanBesidePeers: the scan and list (read byte by byte), `xmllint --stream` of the same file
// and the scan by libxml2's reader alone, in turn in each round: median wall times (ms), the
// CPU times (the thread's; xmllint's own), and the ratios to xmllint.
// Links: extractimport
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "LargeExtract.h"

#include "extractimport/run/Choosers.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/run/ImportRun.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"

#include "FloorPairs.h"

namespace {

int g_sizeMb = 100;

// The process's peak resident memory in kB (VmHWM).
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// The sample with its parcels repeated until the file holds about g_sizeMb megabytes; "" (and
// the benchmark skipped) when the sample is missing.
QString largeFile(benchmark::State& state) {
    const QString path = БольшаяВыписка(g_sizeMb);
    if (path.isEmpty())
        state.SkipWithError("the registry sample is missing");
    return path;
}

class BenchWindow final : public ОкноИмпорта {
public:
    BenchWindow() : m_env(m_plan, m_rasters) {}
    СредаПлана& среда() override { return m_env; }
    QString ключВкладки() const override { return QStringLiteral("ОбразуемыеУчастки"); }
    QString подписьВкладки() const override { return QStringLiteral("ЗУ"); }
    int числоВкладок() const override { return 20; }
    bool ДобавитьРаздел() override { return false; }
    bool РазделЗаполнен(const QString&, int) override { return false; }
    void ПоказатьВыбор(ImportRun& run) override { run.ДиалогПодтвержден = false; }

private:
    PlanDocument m_plan;
    ТаблицаРастров m_rasters;
    СредаОписаний m_env;
};

void ScanAndList(benchmark::State& state) {
    const QString path = largeFile(state);
    if (path.isEmpty())
        return;
    BenchWindow window;
    ПараметрыВставки insert;
    ImportRun run(window, insert);
    const long before = peakKb();
    qsizetype listed = 0;
    for (auto _ : state) {
        const auto source = ИсточникИзвлечения::изФайла(path);
        if (!source->скан().прочитан) {
            state.SkipWithError(source->скан().ошибка.message().toStdString().c_str());
            return;
        }
        ВыборУчастков(run, source->скан(), false);
        listed = run.ИмпортСтрокаВыбора.count(QStringLiteral("/*/"));
        benchmark::DoNotOptimize(listed);
    }
    state.counters["parcels"] = static_cast<double>(listed);
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_growth_MB"] = static_cast<double>(peakKb() - before) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * QFile(path).size());
}
BENCHMARK(ScanAndList)->Unit(benchmark::kMillisecond)->Iterations(5);

void ScanBesidePeers(benchmark::State& state) {
    using namespace floor_pairs;
    const QString path = largeFile(state);
    if (path.isEmpty())
        return;
    BenchWindow window;
    ПараметрыВставки insert;
    ImportRun run(window, insert);
    std::vector<double> scan, scanCpu, xmllint, xmllintCpu, libxml, libxmlCpu;
    qsizetype listed = 0;
    bool bytewise = false;
    for (auto _ : state) {
        const Took ours = timed([&] {
            const auto source = ИсточникИзвлечения::изФайла(path);
            bytewise = source->побайтно();
            ВыборУчастков(run, source->скан(), false);
            listed = run.ИмпортСтрокаВыбора.count(QStringLiteral("/*/"));
        });
        scan.push_back(ours.wall);
        scanCpu.push_back(ours.cpu);
        const double childCpu = childrenCpuMilliseconds();
        const Took peer = timed([&] {
            QProcess child;
            child.start(QStringLiteral("xmllint"), {QStringLiteral("--stream"), QStringLiteral("--noout"), path});
            if (!child.waitForFinished(-1) || child.exitCode() != 0)
                state.SkipWithError("xmllint --stream failed");
        });
        xmllint.push_back(peer.wall);
        xmllintCpu.push_back(childrenCpuMilliseconds() - childCpu);
        const Took full = timed([&] {
            const auto source = ИсточникИзвлечения::изФайла(path, ЧтениеСкана::ТолькоLibxml);
            ВыборУчастков(run, source->скан(), false);
        });
        libxml.push_back(full.wall);
        libxmlCpu.push_back(full.cpu);
    }
    state.counters["parcels"] = static_cast<double>(listed);
    state.counters["bytewise"] = bytewise;
    state.counters["scan_ms"] = median(scan);
    state.counters["scan_cpu_ms"] = median(scanCpu);
    state.counters["xmllint_ms"] = median(xmllint);
    state.counters["xmllint_cpu_ms"] = median(xmllintCpu);
    state.counters["libxml_scan_ms"] = median(libxml);
    state.counters["ratio"] = median(scan) / std::max(median(xmllint), 1e-9);
    state.counters["cpu_ratio"] = median(scanCpu) / std::max(median(xmllintCpu), 1e-9);
    state.counters["libxml_ratio"] = median(libxml) / std::max(median(xmllint), 1e-9);
}
BENCHMARK(ScanBesidePeers)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--size-mb=", 10) == 0)
            g_sizeMb = std::max(1, std::atoi(argv[i] + 10));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
