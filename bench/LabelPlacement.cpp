// The placement of the point labels alone over the viewer's large drawing (bench/LargeDrawingModel.h:
// 2,000, 10,000 and 50,000 points in contours of ten) at the scale the viewer fits it into a
// picture of 1600 x 1000, where every contour is about 14 by 23 pixels and its ten labels do not
// fit: most labels go through every way a label is placed (joined, over the least ink, rings with
// a leader). Beside it the same drawing at twice the scale (half the ground a pixel), where most
// labels find a free place near their points. An iteration is one placement; the counter
// "us_per_point" is its time a point. The "Closed" runs close each contour (its first point again
// after its tenth), so that each caption is kept inside its contour's ring.
//
// Run by hand: build/bench/bench_LabelPlacement
// Links: drawing
#include <benchmark/benchmark.h>

#include <utility>

#include "LargeDrawingModel.h"

#include "drawing/PointLabelPlacement.h"
#include "support/CrowdedDrawings.h"

namespace {

void place(benchmark::State& state, double scale, bool closed = false) {
    НаборТочек model = largeDrawingModel(static_cast<int>(state.range(0)));
    if (closed) {
        МассивТочек points;
        for (size_t i = 0; i < model.ТочкиЧертежа.size(); ++i) {
            points.push_back(model.ТочкиЧертежа[i]);
            if (i % 10 == 9)
                points.push_back(model.ТочкиЧертежа[i - 9]);
        }
        model.ТочкиЧертежа = std::move(points);
    }
    const ЧертежДляПодписей drawing = ЧертежНаЭкране(model.ТочкиЧертежа, 1600, 1000, scale);
    size_t placed = 0;
    for (auto _ : state) {
        const РасстановкаПодписейТочек result =
            РасставитьПодписиТочек(drawing.точки, drawing.допуск, drawing.размеры, drawing.контуры);
        placed = result.углы.size();
        benchmark::DoNotOptimize(result.углы.data());
    }
    state.counters["us_per_point"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(placed) / 1e6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlacementFitted(benchmark::State& state) { place(state, 1); }
void BM_PlacementZoomedIn(benchmark::State& state) { place(state, 0.5); }
void BM_PlacementFittedClosed(benchmark::State& state) { place(state, 1, true); }
void BM_PlacementZoomedInClosed(benchmark::State& state) { place(state, 0.5, true); }

}  // namespace

BENCHMARK(BM_PlacementFitted)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_PlacementZoomedIn)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_PlacementFittedClosed)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_PlacementZoomedInClosed)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(1);

BENCHMARK_MAIN();
