// The drawing viewer over large drawings: 2,000, 10,000 and 50,000 points in contours of ten,
// each point with its symbol and designation, in a picture of 1600 x 1000. Each drawing is
// opened, then zoomed in steps through more scales than the viewer keeps placements for, so that
// every step places the labels anew (the texts' sizes kept from the steps before), in three ways
// side by side: without labels (the labels button released), with the labels placed on the
// window's thread while the picture is drawn, and with them placed ahead by a worker while the
// window shows the picture without them. An iteration is one step until its labels are shown.
// Counters: "shown_ms", the opening until the window shows its first picture (with its labels
// when they are placed on the window's thread, without them when a worker places them); "open_ms",
// the opening until the labels are shown; "longest_wait_ms", the longest
// time a timer of the window's thread ticking every 20 ms waited during the opening and the steps,
// less the thread's waits for a processor (EventLoopGaps.h), beside "idle_longest_wait_ms",
// the same timer idling as long (what the machine's load alone costs); "step_wait_ms", the
// longest a zoom step held the window's thread.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "LargeDrawingModel.h"
#include "WidgetBenchMain.h"

#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "EventLoopGaps.h"

namespace {

enum class Labels { None, OnTheWindowsThread, Ahead };

// Events until the labels of the view shown are in the picture.
void untilLabelsShown(DrawingViewerWindow& window) {
    QApplication::processEvents();
    while (window.подписиВпереди())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void zoomSteps(benchmark::State& state, Labels labels) {
    НаборТочек model = largeDrawingModel(static_cast<int>(state.range(0)));
    ОткрытиеПросмотра opening;
    opening.модель = &model;
    opening.раздел = РазделЧертежУчастков;
    opening.подписьВкладки = QStringLiteral("Чертеж");
    QElapsedTimer clock;
    clock.start();
    auto gaps = std::make_unique<EventLoopGaps>();
    auto window = std::make_unique<DrawingViewerWindow>(opening);
    window->расставлятьВФоне(labels == Labels::Ahead);
    // The labels button as the window opens (its start-up presses it as the view says).
    window->просмотрщик().вид.keyABC = labels != Labels::None;
    window->загрузить();
    window->resize(1600, 1000);
    window->show();
    QApplication::processEvents();
    state.counters["shown_ms"] = double(clock.elapsed());
    untilLabelsShown(*window);
    state.counters["open_ms"] = double(clock.elapsed());
    qint64 stepWait = 0;
    int step = 0;
    for (auto _ : state) {
        window->просмотрщик().вид.МасштабВида = static_cast<float>(1 - 0.05 * (++step % 8));
        OwnClock held;
        held.start();
        window->ОбновитьЧертеж();
        stepWait = std::max(stepWait, held.elapsed());
        untilLabelsShown(*window);
    }
    const qint64 longest = gaps->longest();
    const qint64 watched = gaps->ownTimeMs();
    gaps.reset();
    window.reset();
    state.counters["longest_wait_ms"] = double(longest);
    state.counters["step_wait_ms"] = double(stepWait);
    state.counters["idle_longest_wait_ms"] = double(idleLongestWait(std::min<qint64>(watched, 2000)));
}

void ZoomUnlabelled(benchmark::State& state) { zoomSteps(state, Labels::None); }
void ZoomLabelsOnTheWindowsThread(benchmark::State& state) { zoomSteps(state, Labels::OnTheWindowsThread); }
void ZoomLabelsAhead(benchmark::State& state) { zoomSteps(state, Labels::Ahead); }

}  // namespace

BENCHMARK(ZoomUnlabelled)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(ZoomLabelsOnTheWindowsThread)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(ZoomLabelsAhead)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
