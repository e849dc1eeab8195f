// The drawing viewer over large drawings: 2,000, 10,000 and 50,000 points in contours of ten,
// each point with its symbol and designation, in a picture of 1600 x 1000.
//
// Zoom*: each drawing is opened, then zoomed in steps through more scales than the viewer keeps
// placements for, so that every step places the labels anew (the texts' sizes kept from the steps
// before), in three ways side by side: without labels (the labels button released), with the
// labels placed on the window's thread while the picture is drawn, and with them placed ahead by
// a worker while the window shows the picture without them. An iteration is one step until its
// labels are shown. Counters: "shown_ms", the opening until the window shows its first picture
// (with its labels when they are placed on the window's thread, without them when a worker places
// them); "open_ms", the opening until the labels are shown; "longest_wait_ms", the longest time a
// timer of the window's thread ticking every 20 ms waited during the opening and the steps, less
// the thread's waits for a processor (EventLoopGaps.h), beside "idle_longest_wait_ms", the same
// timer idling as long (what the machine's load alone costs); "step_wait_ms", the longest a zoom
// step held the window's thread.
//
// Steps: the engineer's road in a fresh process (this program started again with --steps-once N,
// so that its memory is the viewer's alone): the viewer opened with its labels, then four steps
// of «+» and four of «−» by the key, four steps of the arrow keys and a drag of the mouse across
// a third of the picture, each until the view is shown with its labels. Counters: "steps_ms", the
// steps' wall time; "longest_wait_ms" during the opening and the steps, as above; "step_cpu_ms",
// the window thread's processor time of the steps; "cpu_ms", all the process's threads'; "peak_mb",
// the process's peak memory (VmHWM) with the viewer closed. Written to build at the builds before
// the labels' worker too (no worker: the labels come with the picture, the window's own).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "LargeDrawingModel.h"
#include "WidgetBenchMain.h"

#include "EventLoopGaps.h"
#include "FloorPairs.h"
#include "FreshProcess.h"
#include "PeakMemory.h"
#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"

namespace {

enum class Labels { None, OnTheWindowsThread, Ahead };

// Whether the viewer's picture still waits for its view or its labels: a worker of this build
// draws them.
template <class Window>
bool ahead(const Window& window) {
    if constexpr (requires { window.подписиВпереди(); })
        return window.подписиВпереди();
    else
        return false;
}

// Events until the view asked for is in the picture with its labels.
void untilLabelsShown(DrawingViewerWindow& window) {
    QApplication::processEvents();
    while (ahead(window))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

template <class Window>
void placeAhead(Window& window, bool on) {
    if constexpr (requires { window.расставлятьВФоне(on); })
        window.расставлятьВФоне(on);
}

ОткрытиеПросмотра opening(НаборТочек& model) {
    ОткрытиеПросмотра opening;
    opening.модель = &model;
    opening.раздел = РазделЧертежУчастков;
    opening.подписьВкладки = QStringLiteral("Чертеж");
    return opening;
}

void zoomSteps(benchmark::State& state, Labels labels) {
    НаборТочек model = largeDrawingModel(static_cast<int>(state.range(0)));
    QElapsedTimer clock;
    clock.start();
    auto gaps = std::make_unique<EventLoopGaps>();
    auto window = std::make_unique<DrawingViewerWindow>(opening(model));
    placeAhead(*window, labels == Labels::Ahead);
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

// The child: the viewer opened, stepped as the engineer steps it and closed; its figures on one line.
int stepsOnce(int points) {
    НаборТочек model = largeDrawingModel(points);
    auto gaps = std::make_unique<EventLoopGaps>();
    auto window = std::make_unique<DrawingViewerWindow>(opening(model));
    window->просмотрщик().вид.keyABC = true;
    window->загрузить();
    window->resize(1600, 1000);
    window->show();
    untilLabelsShown(*window);
    QWidget* picture = window->picture();
    // A key to the control with the focus, as the engineer types it (the window sees every key
    // first).
    const auto key = [&](int code, const QString& text = {}) {
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(focus && focus->window() == window.get() ? focus : static_cast<QWidget*>(window.get()),
                                &press);
        untilLabelsShown(*window);
    };
    const double cpu = fresh_process::processMs();
    const double windowCpu = floor_pairs::threadCpuMilliseconds();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Plus, QStringLiteral("+"));
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Right);
    // A drag a third of the picture to the left, in twelve moves.
    const QPoint start(picture->width() / 2, picture->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, start, picture->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QPoint to = start;
    for (int step = 1; step <= 12; ++step) {
        to = start - QPoint(step * picture->width() / 36, 0);
        QMouseEvent move(QEvent::MouseMove, to, picture->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &move);
        QApplication::processEvents();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, picture->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(picture, &release);
    untilLabelsShown(*window);
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Minus, QStringLiteral("-"));
    const double steps = double(clock.elapsed());
    const double stepCpu = floor_pairs::threadCpuMilliseconds() - windowCpu;
    const double allCpu = fresh_process::processMs() - cpu;
    const qint64 longest = gaps->longest();
    gaps.reset();
    window.reset();
    QApplication::processEvents();
    std::printf("%.1f %lld %.1f %.1f %.1f\n", steps, static_cast<long long>(longest), stepCpu, allCpu,
                peakKiB() / 1024.0);
    return 0;
}

void Steps(benchmark::State& state) {
    fresh_process::medianFigures(state, {QStringLiteral("--steps-once"), QString::number(state.range(0))},
                                 {"steps_ms", "longest_wait_ms", "step_cpu_ms", "cpu_ms", "peak_mb"});
}

}  // namespace

BENCHMARK(ZoomUnlabelled)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(ZoomLabelsOnTheWindowsThread)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(ZoomLabelsAhead)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(Steps)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
    return RunOnceOrWidgetBenchmarks(argc, argv, "--steps-once", stepsOnce);
}
