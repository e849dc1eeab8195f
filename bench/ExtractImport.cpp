// The 2015 extract import from the choice dialog's OK to the filled tables: the 100 MB plan of
// territory of bench_ExtractScan (the registry sample's parcels repeated), its 300 largest
// parcels (the copies of the 1,146-point 47:20:0000000:14641 and the next ones, about 90,000
// points) into the one instance of "СхемаКПТ", and into one formed parcel with separate tabs
// off (the main parcel's attributes, every parcel's points and sides in its tables).
//   build/bench/bench_ExtractImport
// Counters: parcels chosen, points written (rows of the points table).
#include <benchmark/benchmark.h>

#include "LargeExtract.h"

#include "BenchHome.h"
#include "ConfirmingImportDialogs.h"
#include "YesPrompter.h"
#include "geometry/InsertOptions.h"
#include "import/DefaultStylesOpener.h"
#include "import/ExtractScan.h"
#include "import/ImportOptionsForm.h"
#include "import/ImportRun.h"
#include "import/Parcel2015Import.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <numeric>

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

void Import(benchmark::State& state, const QString& section, const QString& table) {
    ДомБенчмаркаСОписаниями();
    const QString path = largeFile();
    if (path.isEmpty()) {
        state.SkipWithError("the registry sample is missing");
        return;
    }
    const auto source = ИсточникИзвлечения::изФайла(path);
    const СканИзвлечения& scan = source->скан();
    if (!scan.прочитан || scan.участки.size() < kChosen) {
        state.SkipWithError("the large file could not be scanned");
        return;
    }
    // The largest parcels by their extent in the file.
    std::vector<int> order(scan.участки.size());
    std::iota(order.begin(), order.end(), 0);
    auto size = [&](int i) { return scan.участки[size_t(i)].диапазон.конец - scan.участки[size_t(i)].диапазон.начало; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size(a) > size(b); });
    order.resize(kChosen);
    std::sort(order.begin(), order.end());
    QString choice;
    for (int i : order)
        choice += QStringLiteral("/*/") + QString::number(i);

    YesPrompter prompter;
    const Service<Prompter>::Scope prompterInstalled(prompter);
    RecordingStatusSink status;
    PlanDocument plan;
    ТаблицаРастров rasters;
    СредаОписаний env(plan, rasters);
    BenchImportWindow window(plan, env);
    window.ключ = section;
    window.выбор = choice;
    window.основной = order.front();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        env.ОчиститьРедактор();
        for (int s = 0; s < ЧислоРазделов; ++s) {
            plan.УстановитьЭкземпляр(s, 1, true);
            plan.УстановитьЧислоЭкземпляров(s, 1);
        }
        СоздатьПоляПлана(plan, env.описания(), 9000);
        if (TextGrid* grid = plan.grid(НомерЭлемента(1, env.описания().НомерЗакладки(table)))) {
            grid->setRows(2);
            grid->clearData();
        }
        параметрыВставки() = {};
        ImportRun run(window);
        state.ResumeTiming();
        импортерВыписок2015().импортировать(run, *source, 0);
        state.PauseTiming();
        const TextGrid* grid = plan.grid(НомерЭлемента(1, env.описания().НомерЗакладки(table)));
        rows = grid ? grid->rows() - 1 : 0;
        state.ResumeTiming();
    }
    state.counters["parcels"] = kChosen;
    state.counters["rows"] = rows;
    state.SetLabel(status.currentStatus().toStdString());
}

void BM_IntoTheSchemeOfTheBlock(benchmark::State& state) { Import(state, "СхемаКПТ", "СхемаКПТТочки"); }
void BM_IntoOneFormedParcel(benchmark::State& state) { Import(state, "ОбразуемыеУчастки", "ОУТочкиЗемУч"); }

}  // namespace

BENCHMARK(BM_IntoTheSchemeOfTheBlock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IntoOneFormedParcel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
