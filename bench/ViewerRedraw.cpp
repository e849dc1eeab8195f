// The drawing viewer over 10,000 points in 1,000 contours (each point with its symbol and
// designation, labels on, 900 x 600 picture): one zoom step and one pan step by the arrow keys,
// each until the picture shows the view asked for with its labels, as the engineer sees it (a
// worker of the build may draw it: the events run until it is shown). Counter "window_cpu_ms":
// the window thread's processor time a step, the showing of the picture included. Written to
// build at the builds before the viewer's workers too.
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScrollBar>

#include "FloorPairs.h"
#include "LargeDrawingModel.h"
#include "WidgetBenchMain.h"

#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "platform/SettingsStore.h"

namespace {

// Whether the viewer's picture still waits for its view or its labels (a worker of this build
// draws them).
template <class Window>
bool ahead(const Window& window) {
    if constexpr (requires { window.подписиВпереди(); })
        return window.подписиВпереди();
    else
        return false;
}

struct OpenViewer {
    TemporarySettings settings;
    НаборТочек model = largeDrawingModel(10000);
    std::unique_ptr<DrawingViewerWindow> window;
    OpenViewer() {
        ОткрытиеПросмотра opening;
        opening.модель = &model;
        opening.раздел = РазделЧертежУчастков;
        opening.подписьВкладки = QStringLiteral("Чертеж");
        window = std::make_unique<DrawingViewerWindow>(opening);
        window->загрузить();
        window->resize(900, 600);
        window->show();
        shown();
    }
    // Events until the view asked for is in the picture with its labels.
    void shown() {
        QApplication::processEvents();
        while (ahead(*window))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // A key to the control with the focus, as the engineer types it (the window sees every key first).
    void key(int code) {
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(focus && focus->window() == window.get() ? focus : static_cast<QWidget*>(window.get()),
                                &press);
    }
};

void ViewerZoom(benchmark::State& state) {
    OpenViewer open;
    bool in = true;
    double cpu = 0;
    for (auto _ : state) {
        const double before = floor_pairs::threadCpuMilliseconds();
        in ? open.window->Увеличить() : open.window->Уменьшить();
        open.shown();
        cpu += floor_pairs::threadCpuMilliseconds() - before;
        in = !in;
    }
    state.counters["window_cpu_ms"] = cpu / std::max<double>(1, double(state.iterations()));
}

void ViewerPanByKey(benchmark::State& state) {
    OpenViewer open;
    int key = Qt::Key_Right;
    double cpu = 0;
    for (auto _ : state) {
        const double before = floor_pairs::threadCpuMilliseconds();
        open.key(key);
        open.shown();
        cpu += floor_pairs::threadCpuMilliseconds() - before;
        if (open.window->horizontalBar()->value() >= 1000)
            key = Qt::Key_Left;
        else if (open.window->horizontalBar()->value() <= -1000)
            key = Qt::Key_Right;
    }
    state.counters["window_cpu_ms"] = cpu / std::max<double>(1, double(state.iterations()));
}

}  // namespace

BENCHMARK(ViewerZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerPanByKey)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
