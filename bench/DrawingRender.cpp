// One redraw of the viewer's picture (1600 x 1000 pixels) over a large drawing: 10,000 points
// in 1,000 contours of 10, each point with its symbol and designation, and 1,000 free lines in
// every line style, a tenth of them with length labels; with the labels button pressed and
// released. Labelled: the labels kept from the redraw before (a repaint), kept while the view
// pans, placed anew at each redraw without a memory, and placed anew at each step of a zoom with
// the viewer's memory (the texts' sizes kept), beside the same steps unlabelled. The texts' halos:
// each canvas keeps them in a store of its own unless given the viewer's, so that a redraw with
// none handed is a first picture, every text new (what a printed picture and a document's picture
// draw); with the viewer's store, kept from the redraw before, and the texts' layouts kept as the
// viewer's window keeps them. Each case draws once before the timing (the labels placed). Also a
// printed picture of the same model on A3 at 300 dpi.
#include <cmath>
#include <memory>

#include "WidgetBenchMain.h"

#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingPicture.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/LabelPlacementMemory.h"
// The viewer's kept halos and texts' layouts, where the build has them (it is written to build at
// the builds before them too, side by side with them).
#if __has_include("drawing/ViewerLabelsAhead.h")
#include "drawing/ViewerLabelsAhead.h"
#define TESSERA_BENCH_KEPT_HALOS 1
#endif
#include "plan/DrawingStyles.h"

namespace {

constexpr int kContours = 1000;
constexpr int kPointsPerContour = 10;
constexpr int kLines = 1000;

МассивТочек benchPoints() {
    МассивТочек points;
    points.reserve(static_cast<size_t>(kContours) * kPointsPerContour);
    const QList<СимволТочки>& symbols = ТаблицаСимволовТочек();
    for (int k = 0; k < kContours; ++k) {
        const double cx = 5000 + (k % 40) * 50.0;
        const double cy = 7000 + (k / 40) * 80.0;
        for (int i = 0; i < kPointsPerContour; ++i) {
            const double a = 2 * 3.14159265358979 * i / kPointsPerContour;
            ТочкаЧертежа p;
            p.X = cx + 15 * std::cos(a);
            p.Y = cy + 25 * std::sin(a);
            p.КлючКонтура = QStringLiteral("50:01:0101001:%1").arg(k);
            p.Обозначение = QStringLiteral("н%1").arg(k * kPointsPerContour + i + 1);
            p.ТипТочки = symbols[(k + i) % symbols.size()].имя;
            p.ЦветТочки = i % 2 ? QStringLiteral("красный") : QStringLiteral("черный");
            p.ТипЛинии = QStringLiteral("сплошная");
            p.ЦветЛинии = QStringLiteral("красный");
            p.Курсив = i == 0;
            points.push_back(p);
        }
    }
    return points;
}

МассивЛиний benchLines() {
    МассивЛиний lines;
    QStringList styles = ТипыЛиний();
    styles << QStringLiteral("0,5") << QStringLiteral("2");
    for (int k = 0; k < kLines; ++k) {
        ЛинияЧертежа l;
        l.X1 = 5000 + (k % 40) * 50.0;
        l.Y1 = 7000 + (k / 40) * 80.0;
        l.X2 = l.X1 + 30;
        l.Y2 = l.Y1 + 45;
        l.ТипЛинии = styles[k % styles.size()];
        l.ЦветЛинии = QStringLiteral("16711680");
        l.ПоказыватьДлину = k % 10 == 0;
        lines.push_back(l);
    }
    return lines;
}

// How a redraw finds the labels: placed at each redraw (any redraw without a memory), or kept from
// the redraw before at the same scale (a repaint, a pan); or the viewer zooming in steps with its
// memory, a step each redraw through more scales than the memory keeps placements for, so that
// each redraw places the labels anew with the texts' sizes kept from the steps before (with the
// same steps unlabelled beside it).
enum class Labels { None, PlacedEachTime, Kept, KeptWhilePanning, ZoomSteps, ZoomStepsUnlabelled };
enum class Halos { Own, Kept };
constexpr int kZoomSteps = 8;

void redraw(benchmark::State& state, Labels labels, Halos halos = Halos::Own) {
    МассивТочек points = benchPoints();
    const МассивЛиний lines = benchLines();
    QImage image(1600, 1000, QImage::Format_RGB32);
    СостояниеВида view;
    view.keyABC = labels != Labels::None && labels != Labels::ZoomStepsUnlabelled;
    view.ВыбраннаяТочка = 5;
    ПамятьРасстановки memory;
#ifdef TESSERA_BENCH_KEPT_HALOS
    auto kept = std::make_unique<KeptHalos>();
    ShapedTexts shapes(kФормТекстовОкна);
#endif
    int step = 0;
    const auto draw = [&] {
        DrawingCanvas canvas(image);
#ifdef TESSERA_BENCH_KEPT_HALOS
        if (halos == Halos::Kept) {
            canvas.keepHalos(kept.get());
            canvas.shareShapes(&shapes);
        }
#else
        (void)halos;
#endif
        auto status = НарисоватьЧертеж(canvas, points, lines, РастрРаздела{}, QImage(), view, true,
                                       labels == Labels::PlacedEachTime ? nullptr : &memory);
        benchmark::DoNotOptimize(status);
    };
    // The labels placed (and with the viewer's store the halos kept) by a first picture before
    // the timing.
    draw();
    for (auto _ : state) {
        if (labels == Labels::KeptWhilePanning)
            view.HS1.значение = (step++ % 21 - 10) * 100;
        if (labels == Labels::ZoomSteps || labels == Labels::ZoomStepsUnlabelled)
            view.МасштабВида = static_cast<float>(1 - 0.05 * (step++ % kZoomSteps));
        draw();
    }
    state.counters["placements"] = memory.сделано();
}

void ViewerRedrawLabelled(benchmark::State& state) { redraw(state, Labels::Kept); }
void ViewerRedrawLabelledHalosKept(benchmark::State& state) { redraw(state, Labels::Kept, Halos::Kept); }
void ViewerPanLabelled(benchmark::State& state) { redraw(state, Labels::KeptWhilePanning); }
void ViewerZoomLabelled(benchmark::State& state) { redraw(state, Labels::PlacedEachTime); }
void ViewerRedrawUnlabelled(benchmark::State& state) { redraw(state, Labels::None); }
void ViewerRedrawUnlabelledHalosKept(benchmark::State& state) { redraw(state, Labels::None, Halos::Kept); }
void ViewerZoomStepsLabelled(benchmark::State& state) { redraw(state, Labels::ZoomSteps); }
void ViewerZoomStepsUnlabelled(benchmark::State& state) { redraw(state, Labels::ZoomStepsUnlabelled); }

void PrintedPictureA3(benchmark::State& state) {
    const МассивТочек points = benchPoints();
    const МассивЛиний lines = benchLines();
    ПараметрыРисункаЧертежа params;
    params.знаменательМасштаба = 10000;
    params.ширинаММ = 420;
    params.высотаММ = 297;
    for (auto _ : state) {
        РисунокЧертежа picture = НарисоватьРисунокЧертежа(points, lines, РастрРаздела{}, QImage(), params);
        benchmark::DoNotOptimize(picture.изображение);
    }
}

}  // namespace

BENCHMARK(ViewerRedrawLabelled)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerRedrawLabelledHalosKept)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerPanLabelled)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerZoomLabelled)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerRedrawUnlabelled)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerRedrawUnlabelledHalosKept)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerZoomStepsLabelled)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ViewerZoomStepsUnlabelled)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(PrintedPictureA3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
