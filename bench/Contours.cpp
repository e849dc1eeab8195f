// The point pipeline of an import over 100,000 points in 1,000 closed contours: contour starts
// from the closing points, the north-west start and clockwise direction of every contour, and
// the automatic numbering (also with one number for coincident points, which searches and
// grows the point registry), then writing the points into a point table, in turn with its
// floor: a plain grid of the same size filled with the same texts, the numbers formatted as
// the writer formats them (the counters give both medians and their ratio).
//
// Run by hand, on one core: taskset -c 3 build/bench/bench_Contours
// Links: geometry
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/ContourNormalisation.h"
#include "geometry/PointNumbering.h"
#include "app/NumberText.h"
#include "geometry/PointTableWriter.h"
#include "plan/TextGrid.h"

#include "FloorPairs.h"

namespace {

constexpr int kContours = 1000;
constexpr int kPointsPerContour = 100;  // 99 corners and the closing point

// Rings listed anticlockwise from an arbitrary corner, so every one is rotated and reversed.
МассивТочек importedPoints() {
    МассивТочек points;
    points.reserve(static_cast<size_t>(kContours) * kPointsPerContour);
    for (int k = 0; k < kContours; ++k) {
        const double cx = 5000 + (k % 40) * 300.0;
        const double cy = 7000 + (k / 40) * 300.0;
        const int first = static_cast<int>(points.size());
        for (int i = 0; i < kPointsPerContour - 1; ++i) {
            const double a = 2 * 3.14159265358979 * (i + k % 7) / (kPointsPerContour - 1);
            ТочкаЧертежа p;
            p.X = std::round((cx + 100 * std::cos(a)) * 100) / 100;
            p.Y = std::round((cy - 100 * std::sin(a)) * 100) / 100;
            points.push_back(p);
        }
        points.push_back(points[static_cast<size_t>(first)]);
    }
    return points;
}

void pipeline(benchmark::State& state, bool oneNumber) {
    const МассивТочек source = importedPoints();
    for (auto _ : state) {
        // The import's own array is made by its reader: copying it here is not timed.
        state.PauseTiming();
        МассивТочек points = source;
        state.ResumeTiming();
        const МассивНачал starts = СовпадающиеТочки(points);
        ПараметрыВставки options;
        options.ИмпортНумерация = 2;
        options.ИмпортПрефиксН = 2;
        options.ИмпортОдинНомер = oneNumber;
        const МассивОбработки reversed = НормализоватьКонтуры(points, starts, options);
        РеестрТочек registry;
        registry.Добавить(0, 0, QString());
        ПронумероватьТочки(points, starts, options, registry);
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(reversed.data());
        if (starts.size() != kContours || options.ИмпортНачальныйНомер != kContours * (kPointsPerContour - 1) + 1)
            state.SkipWithError("the pipeline did not see every contour and point");
        state.PauseTiming();
        points = МассивТочек();
        registry = РеестрТочек();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}

void BM_NormaliseAndNumber(benchmark::State& state) { pipeline(state, false); }
void BM_NormaliseAndNumberOneNumber(benchmark::State& state) { pipeline(state, true); }

void BM_WriteIntoTable(benchmark::State& state) {
    МассивТочек points = importedPoints();
    const МассивНачал starts = СовпадающиеТочки(points);
    ПараметрыВставки options;
    НормализоватьКонтуры(points, starts, options);
    РеестрТочек registry;
    ПронумероватьТочки(points, starts, options, registry);
    for (auto& p : points)
        p.КлючКонтура = QStringLiteral(":ЗУ1");
    ГрафыЗаписиТочек columns;
    columns.ПустаяСтрока = true;
    int rows = 0;
    floor_pairs::Pairs pairs;
    for (auto _ : state) {
        // The floor: the rows the writer makes, every point's cells filled in a plain grid.
        const floor_pairs::Took floor = floor_pairs::timed([&] {
            TextGrid plain(rows > 0 ? rows : static_cast<int>(points.size()) + kContours + 1, 6);
            int r = 1;
            for (const auto& p : points) {
                plain.setText(r, 1, p.Обозначение);
                plain.setText(r, 2, ТекстЧисла(p.X));
                plain.setText(r, 3, ТекстЧисла(p.Y));
                ++r;
            }
            benchmark::DoNotOptimize(plain.rows());
        });
        const floor_pairs::Took write = floor_pairs::timed([&] {
            TextGrid grid(2, 6);
            ТочкиВТаблицу(grid, points, starts, columns);
            rows = grid.rows();
            benchmark::DoNotOptimize(grid.rows());
        });
        pairs.add(write, floor);
        state.SetIterationTime(write.wall / 1000);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
    pairs.report(state, "write");
}

}  // namespace

BENCHMARK(BM_NormaliseAndNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormaliseAndNumberOneNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteIntoTable)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
BENCHMARK_MAIN();
