// The 2015 extract import from the choice dialog's OK to the filled tables: the 100 MB plan of
// territory of bench_ExtractScan (the registry sample's parcels repeated), its 300 largest
// parcels (the copies of the 1,146-point 47:20:0000000:14641 and the next ones, about 90,000
// points) into the one instance of "СхемаКПТ", and into one formed parcel with separate tabs
// off (the main parcel's attributes, every parcel's points and sides in its tables).
//   build/bench/bench_ExtractImport
// Counters: parcels chosen, points written (rows of the points table); the scheme's import beside
// the formed parcel's in turn, their ratio ("ratio": the scheme's time over the formed parcel's). The first import of a
// session is measured in fresh processes (this program started again with --import-twice):
// the first import there beside the second one of the same process.
// The scheme's table reserved its exact size at each parcel's import and was copied 300 times
// (2.6-4.5 s, 54 % of the profile in the copy); its room now grows at least twofold. Beside the
// formed parcel in the same run (BM_SchemeAgainstOneFormedParcel, each first in turn), at load
// 17-23: ratio 0.81-1.56, 1.28-1.34 in the last four runs (the scheme 0.44-0.80 s, CPU ratio
// 1.27-1.40). Not yet looked into, the likely rest: the table's numbers normalised and its rows
// numbered whole at each parcel (TextGrid::resize, НормализоватьЧислаТаблицы show in the profile).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

#include "LargeExtract.h"

#include "BenchHome.h"
#include "ConfirmingImportDialogs.h"
#include "YesPrompter.h"
#include "extractimport/scan/ExtractScan.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/Parcel2015Import.h"
#include "geometry/InsertOptions.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"

#include "FreshProcess.h"

namespace {

constexpr int kChosen = 300;

// The same file bench_ExtractScan writes (about 100 MB), written here when missing.
QString largeFile() { return БольшаяВыписка(100); }

// The window over a plan of every section; the choice dialog's OK gives the chosen parcels.
class BenchImportWindow final : public ОкноИмпорта {
public:
    BenchImportWindow(PlanDocument& plan, СредаОписаний& env) : m_plan(plan), m_env(env) {}
    СредаПлана& среда() override { return m_env; }
    QString ключВкладки() const override { return ключ; }
    QString подписьВкладки() const override { return РазделЯрлык(НомерРаздела(ключ)); }
    int числоВкладок() const override { return 20; }
    bool ДобавитьРаздел() override { return false; }
    bool РазделЗаполнен(const QString&, int) override { return false; }
    ДиалогПараметровВставки& диалогПараметров() override { return m_options; }
    ДиалогСтилейПоУмолчанию& диалогСтилей() override { return m_styles; }
    void ПоказатьВыбор(ImportRun& run) override {
        run.ИмпортСтрокаВыбора = выбор;
        run.ИмпортНаРазныеВкладки = false;
        run.ИмпортРежимВыбора = 2;
        run.ИмпортОсновнойУчасток = run.ИмпортВГрафическийРаздел ? -1 : основной;
        run.ИмпортКоординатУчастка = true;
        run.ДиалогПодтвержден = true;
    }
    QString ключ;
    QString выбор;
    int основной = 0;

private:
    PlanDocument& m_plan;
    СредаОписаний& m_env;
    ConfirmOptions m_options;
    ConfirmStyles m_styles;
};

// The plan, its window and the user's answers, ready to import the 300 parcels into `section`.
class ImportBench {
public:
    ImportBench(const QString& section, const QString& table) : m_table(table), m_env(m_plan, m_rasters), m_window(m_plan, m_env) {
        ДомБенчмаркаСОписаниями();
        const QString path = largeFile();
        if (path.isEmpty()) {
            error = "the registry sample is missing";
            return;
        }
        m_source = ИсточникИзвлечения::изФайла(path);
        const СканИзвлечения& scan = m_source->скан();
        if (!scan.прочитан || scan.участки.size() < kChosen) {
            error = "the large file could not be scanned";
            return;
        }
        // The largest parcels by their extent in the file.
        std::vector<int> order(scan.участки.size());
        std::iota(order.begin(), order.end(), 0);
        auto size = [&](int i) { return scan.участки[size_t(i)].диапазон.конец - scan.участки[size_t(i)].диапазон.начало; };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size(a) > size(b); });
        order.resize(kChosen);
        std::sort(order.begin(), order.end());
        for (int i : order)
            m_window.выбор += QStringLiteral("/*/") + QString::number(i);
        m_window.ключ = section;
        m_window.основной = order.front();
    }

    std::string error;  // why it cannot run; "" when it can

    // The plan's sections emptied, as before the import.
    void reset() {
        m_env.ОчиститьРедактор();
        for (int s = 0; s < ЧислоРазделов; ++s) {
            m_plan.УстановитьЭкземпляр(s, 1, true);
            m_plan.УстановитьЧислоЭкземпляров(s, 1);
        }
        СоздатьПоляПлана(m_plan, m_env.описания(), 9000);
        if (TextGrid* grid = m_plan.grid(НомерЭлемента(1, m_env.описания().НомерЗакладки(m_table)))) {
            grid->setRows(2);
            grid->clearData();
        }
        m_insert = {};
    }
    // From the choice dialog's OK to the filled tables.
    void importOnce() {
        ImportRun run(m_window, m_insert);
        импортерВыписок2015().импортировать(run, *m_source, 0);
    }
    // Rows of the points table.
    int rows() {
        const TextGrid* grid = m_plan.grid(НомерЭлемента(1, m_env.описания().НомерЗакладки(m_table)));
        return grid ? grid->rows() - 1 : 0;
    }
    QString status() const { return m_status.currentStatus(); }

private:
    QString m_table;
    ПараметрыВставки m_insert;
    YesPrompter m_prompter;
    Service<Prompter>::Scope m_prompterInstalled{m_prompter};
    RecordingStatusSink m_status;
    PlanDocument m_plan;
    ТаблицаРастров m_rasters;
    СредаОписаний m_env;
    BenchImportWindow m_window;
    std::unique_ptr<ИсточникИзвлечения> m_source;
};

void Import(benchmark::State& state, const QString& section, const QString& table) {
    ImportBench bench(section, table);
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
        bench.importOnce();
    }
    state.counters["parcels"] = kChosen;
    state.counters["rows"] = bench.rows();
    state.SetLabel(bench.status().toStdString());
}

void BM_IntoTheSchemeOfTheBlock(benchmark::State& state) { Import(state, "СхемаКПТ", "СхемаКПТТочки"); }
void BM_IntoOneFormedParcel(benchmark::State& state) { Import(state, "ОбразуемыеУчастки", "ОУТочкиЗемУч"); }

// The 300 parcels into the block's scheme (one table that every parcel's points extend) against
// the same parcels into one formed parcel (a table of its own each), in turn in one run: the
// scheme's table grows by some 300 imports and must stay linear (ratio about 1, at most 1.5).
void BM_SchemeAgainstOneFormedParcel(benchmark::State& state) {
    ImportBench scheme("СхемаКПТ", "СхемаКПТТочки");
    ImportBench formed("ОбразуемыеУчастки", "ОУТочкиЗемУч");
    if (!scheme.error.empty() || !formed.error.empty()) {
        state.SkipWithError(scheme.error.empty() ? formed.error.c_str() : scheme.error.c_str());
        return;
    }
    floor_pairs::Pairs pairs;
    bool schemeFirst = true;
    for (auto _ : state) {
        scheme.reset();
        formed.reset();
        // Each goes first in turn: neither gains by the other's warmed memory.
        floor_pairs::Took intoScheme, intoFormed;
        if (!schemeFirst)
            intoFormed = floor_pairs::timed([&] { formed.importOnce(); });
        intoScheme = floor_pairs::timed([&] { scheme.importOnce(); });
        if (schemeFirst)
            intoFormed = floor_pairs::timed([&] { formed.importOnce(); });
        schemeFirst = !schemeFirst;
        pairs.add(intoScheme, intoFormed);
        state.SetIterationTime(intoScheme.wall / 1000);
    }
    pairs.report(state, "scheme");
    state.counters["scheme_rows"] = scheme.rows();
    state.counters["formed_rows"] = formed.rows();
}

// The child's side: the file scanned, then the parcels imported twice; prints the two times.
int importTwice(const char* section, const char* table) {
    ImportBench bench(QString::fromUtf8(section), QString::fromUtf8(table));
    if (!bench.error.empty())
        return 1;
    floor_pairs::Took took[2];
    for (floor_pairs::Took& t : took) {
        bench.reset();
        t = floor_pairs::timed([&] { bench.importOnce(); });
        if (bench.rows() < kChosen)
            return 1;
    }
    return fresh_process::printTwice(took[0], took[1]);
}

void FirstImport(benchmark::State& state, const char* section, const char* table) {
    fresh_process::measure(state, {QStringLiteral("--import-twice"), QString::fromUtf8(section), QString::fromUtf8(table)},
                           "first");
}
void BM_FirstIntoTheSchemeOfTheBlockInAFreshProcess(benchmark::State& state) {
    FirstImport(state, "СхемаКПТ", "СхемаКПТТочки");
}
void BM_FirstIntoOneFormedParcelInAFreshProcess(benchmark::State& state) {
    FirstImport(state, "ОбразуемыеУчастки", "ОУТочкиЗемУч");
}

}  // namespace

BENCHMARK(BM_IntoTheSchemeOfTheBlock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IntoOneFormedParcel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SchemeAgainstOneFormedParcel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);
BENCHMARK(BM_FirstIntoTheSchemeOfTheBlockInAFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_FirstIntoOneFormedParcelInAFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--import-twice") == 0)
        return importTwice(argv[2], argv[3]);
    return fresh_process::runBenchmarks(argc, argv);
}
