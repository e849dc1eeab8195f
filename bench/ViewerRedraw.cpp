// The drawing viewer over 10,000 points in 1,000 contours (each point with its symbol and
// designation, labels on, 900 x 600 picture): one zoom step and one pan step by the arrow keys,
// each redrawing the picture as the engineer sees it.
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include "LargeDrawingModel.h"
#include "WidgetBenchMain.h"

#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "platform/SettingsStore.h"

namespace {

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
        QApplication::processEvents();
    }
};

void ViewerZoom(benchmark::State& state) {
    OpenViewer open;
    bool in = true;
    for (auto _ : state) {
        in ? open.window->Увеличить() : open.window->Уменьшить();
        in = !in;
    }
}

void ViewerPanByKey(benchmark::State& state) {
    OpenViewer open;
    int key = Qt::Key_Right;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(open.window->picture(), &press);
        if (open.window->horizontalBar()->value() >= 1000)
            key = Qt::Key_Left;
        else if (open.window->horizontalBar()->value() <= -1000)
            key = Qt::Key_Right;
    }
}

}  // namespace

BENCHMARK(ViewerZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewerPanByKey)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
