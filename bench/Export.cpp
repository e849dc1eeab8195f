// The plan's electronic document of a large plan: 300 formed plots with 100,000 points in
// all (333 or 334 points each, one closed ring), its point tables read into contours,
// written, checked against the shipped schema
// (the required items and libxml2's validation while reading) and turned into the file's
// bytes.
// Links: export
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "LargePlanFill.h"

#include "export/ExportCheck.h"
#include "export/PlanXmlSteps.h"
#include "export/PlanXmlWriter.h"
#include "export/PointTablesXml.h"
#include "export/ShippedSchemas.h"
#include "export/StoredArea.h"
#include "xml/SchemaValidator.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

#include "platform/Paths.h"

namespace {

using large_plan::set;

constexpr int kPlots = 300;
constexpr int kPoints = 100000;

void fill(PlanDocument& plan) { large_plan::fill(plan, kPlots, kPoints); }

// The large plan with its schema, set up once for every benchmark.
struct LargePlan {
    LargePlan() {
        fill(plan);
    }
    std::unique_ptr<ExportDocument> write() const {
        return PlanXmlWriter(plan, schema).write({"0c4c3d2e-1111-4222-8333-944455556666", "b", "1"});
    }
    PlanDocument plan;
    const SchemaModel& schema = shippedSchemaModel(kSchemaMP08);
    SchemaValidator& validator = shippedSchemaValidator(kSchemaMP08);
};

void ExportAndValidate(benchmark::State& state) {
    const LargePlan large;
    size_t problems = 0, bytes = 0;
    for (auto _ : state) {
        auto document = large.write();
        ExportCheck(large.schema, large.validator, planFieldsForPath).check(*document);
        problems = document->problems.size();
        bytes = size_t(document->bytes().size());
    }
    state.counters["problems"] = double(problems);
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(ExportAndValidate)->Unit(benchmark::kMillisecond)->Iterations(5);

// The parts: writing the document, its indented bytes, libxml2's validation of those bytes
// (as the check validates them), the whole check of a written document.
void Parts(benchmark::State& state) {
    const LargePlan large;
    auto document = large.write();
    const QByteArray bytes = document->bytes();
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: benchmark::DoNotOptimize(large.write()); break;
        case 1: benchmark::DoNotOptimize(document->bytes()); break;
        case 2: benchmark::DoNotOptimize(large.validator.validateStream(bytes)); break;
        case 3: {
            state.PauseTiming();
            auto fresh = large.write();
            state.ResumeTiming();
            benchmark::DoNotOptimize(ExportCheck(large.schema, large.validator, planFieldsForPath).check(*fresh));
            break;
        }
        }
    }
}
BENCHMARK(Parts)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// What the writing spends on comparing each plot's stated area with its points' (a part of
// Parts/0): the areas the point tables of the 300 plots give, each read from a copy as F9 reads it.
void AreasOfPoints(benchmark::State& state) {
    const LargePlan large;
    const int points = НомерЗакладки("ОУТочкиЗемУч");
    double total = 0;
    for (auto _ : state) {
        total = 0;
        for (int j = 1; j <= kPlots; ++j)
            for (const ПлощадьТочек& figure :
                 ПлощадиТочек(*large.plan.grid(НомерЭлемента(j, points)), 2, 3, 4, false, false))
                total += figure.площадь;
    }
    state.counters["m2"] = total;
}
BENCHMARK(AreasOfPoints)->Unit(benchmark::kMillisecond);

// What the writing spends on reading each plot's points for the check (a part of Parts/0): the
// points that cannot be read, and (argument 1) with them the designations each table gives two
// places, over the one reading of the 300 tables.
void PointsChecked(benchmark::State& state) {
    const LargePlan large;
    const int points = НомерЗакладки("ОУТочкиЗемУч");
    const auto [first, count] = planxml::columnsOf(points);
    size_t named = 0;
    for (auto _ : state) {
        named = 0;
        for (int j = 1; j <= kPlots; ++j) {
            std::vector<ДваМестаОбозначения> doubled;
            named += size_t(PointTablesXml::unreadablePoints(*large.plan.grid(НомерЭлемента(j, points)), first, count, {},
                                                             nullptr, state.range(0) ? &doubled : nullptr)
                                .size()) +
                     doubled.size();
        }
    }
    state.counters["named"] = double(named);
}
BENCHMARK(PointsChecked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The check of the large plan whose every plot lacks its block and its category: the
// problems named by their fields, each complaint tied to its element.
void CheckWithProblems(benchmark::State& state) {
    LargePlan large;
    for (int j = 1; j <= kPlots; ++j)
        for (const char* key : {"ОУНомКадКвар", "ОУКатегорияЗемель"})
            large.plan.createValue(НомерЭлемента(j, НомерЗакладки(QString::fromUtf8(key))), QString());
    size_t problems = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = large.write();
        state.ResumeTiming();
        ExportCheck(large.schema, large.validator, planFieldsForPath).check(*fresh);
        problems = fresh->problems.size();
    }
    state.counters["problems"] = double(problems);
}
BENCHMARK(CheckWithProblems)->Unit(benchmark::kMillisecond);

// One formed plot whose ring of points has as many borders as the argument, each border row
// naming two neighbouring points: writing the borders and the whole check grow with the rows
// alone.
void BorderRows(benchmark::State& state) {
    PlanDocument plan;
    fill(plan);
    const int rows = int(state.range(0));
    plan.УстановитьЧислоЭкземпляров(РазделОбразуемыеУчастки, 1);
    const int points = НомерЗакладки("ОУТочкиЗемУч");
    TextGrid* grid = plan.createGrid(НомерЭлемента(1, points), rows + 2, 6);
    for (int i = 0; i <= rows; ++i) {
        const int k = i == rows ? 0 : i;
        const double a = 2 * 3.14159265358979 * k / rows;
        grid->setText(i + 1, 1, QStringLiteral("н%1").arg(k + 1));
        grid->setText(i + 1, 2, QString::number(10000 + 1000 * std::cos(a), 'f', 2));
        grid->setText(i + 1, 3, QString::number(20000 + 1000 * std::sin(a), 'f', 2));
        grid->setText(i + 1, 4, "0.10");
    }
    TextGrid* borders = plan.createGrid(НомерЭлемента(1, НомерЗакладки("ОУГраницыЗемУч")), rows + 1, 5);
    for (int i = 0; i < rows; ++i) {
        borders->setText(i + 1, 1, QStringLiteral("н%1").arg(i + 1));
        borders->setText(i + 1, 2, QStringLiteral("н%1").arg(i + 1 == rows ? 1 : i + 2));
        borders->setText(i + 1, 3, "1.00");
    }
    for (int j = 2; j <= kPlots; ++j)
        plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, j, false);
    const SchemaModel& schema = shippedSchemaModel(kSchemaMP08);
    SchemaValidator& validator = shippedSchemaValidator(kSchemaMP08);
    size_t problems = 0;
    for (auto _ : state) {
        auto document = PlanXmlWriter(plan, schema).write({"0c4c3d2e-1111-4222-8333-944455556666", "b", "1"});
        ExportCheck(schema, validator, planFieldsForPath).check(*document);
        problems = document->problems.size();
    }
    state.counters["problems"] = double(problems);
}
BENCHMARK(BorderRows)->Arg(5000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The document's indented bytes for plans of growing size, read as bytes per second: the rate
// stays level past 32 MiB of text (the allocator's bound above which every buffer is fresh
// memory from the system).
void BytesBySize(benchmark::State& state) {
    PlanDocument plan;
    large_plan::fill(plan, kPlots, int(state.range(0)));
    const auto document =
        PlanXmlWriter(plan, shippedSchemaModel(kSchemaMP08)).write({"0c4c3d2e-1111-4222-8333-944455556666", "b", "1"});
    size_t bytes = 0;
    for (auto _ : state)
        bytes = size_t(document->bytes().size());
    state.counters["MB"] = double(bytes) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BytesBySize)->Arg(50000)->Arg(100000)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
