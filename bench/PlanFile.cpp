// Opening and saving a plan file of about 50,000 lines (large point tables), with the
// program's own description tables of generation 8.
//
// Run by hand: build/bench/bench_PlanFile
#include <benchmark/benchmark.h>

#include "BenchHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanReader.h"
#include "plan/PlanWriter.h"
#include "model/GenerationSwitch.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

namespace {

QString folder;  // the throwaway home, once set up
QString planPath;
qsizetype planLines = 0;

// Ten formed parcels whose point tables hold enough rows for about 50,000 lines in all.
void makePlan(СредаОписаний& env) {
    PlanDocument& plan = env.план();
    PlanDescriptions& d = env.описания();
    env.ОчиститьРедактор();
    const int parcels = 10;
    for (int j = 1; j <= parcels; ++j)
        plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, j, true);
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, parcels);
    env.ПостроитьРаздел();
    const int points = d.НомерЗакладки(QStringLiteral("ОУТочкиЗемУч"));
    const int columns = d.columnsOf(points).count;
    const int rows = 50000 / parcels / std::max(columns, 1);
    for (int j = 1; j <= parcels; ++j) {
        TextGrid* grid = plan.grid(НомерЭлемента(j, points));
        grid->setRows(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            grid->setText(r, 0, QString::number(r));
            grid->setText(r, 1, QStringLiteral("н") + QString::number(r));
            for (int c = 2; c < grid->cols(); ++c)
                grid->setText(r, c, QString::number(500000.0 + r * 1.37 + c, 'f', 2));
        }
    }
}

void setUp() {
    if (!folder.isEmpty())
        return;
    folder = ДомБенчмаркаСОписаниями();
    СредаОписаний env(currentPlan(), РастрыРазделов());
    makePlan(env);
    planPath = folder + QStringLiteral("/Большой план.vmr");
    ЗаписьПлана::Записать(env, planPath);
    planLines = ЗаписьПлана::ТекстПлана(env).count(QStringLiteral("\r\n"));
}

void BM_OpenPlan(benchmark::State& state) {
    setUp();
    СредаОписаний env(currentPlan(), РастрыРазделов());
    for (auto _ : state) {
        bool force = false;
        ЧтениеПлана::Открыть(env, planPath, force);
        benchmark::DoNotOptimize(env.план().ПланИзменен());
    }
    state.counters["lines"] = static_cast<double>(planLines);
}
BENCHMARK(BM_OpenPlan)->Unit(benchmark::kMillisecond);

void BM_SavePlan(benchmark::State& state) {
    setUp();
    СредаОписаний env(currentPlan(), РастрыРазделов());
    bool force = false;
    ЧтениеПлана::Открыть(env, planPath, force);
    const QString target = folder + QStringLiteral("/Сохраненный.vmr");
    for (auto _ : state)
        benchmark::DoNotOptimize(ЗаписьПлана::Записать(env, target));
    state.counters["lines"] = static_cast<double>(planLines);
}
BENCHMARK(BM_SavePlan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
