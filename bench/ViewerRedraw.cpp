// The drawing viewer over 10,000 points in 1,000 contours (each point with its symbol and
// designation, labels on, 900 x 600 picture): one zoom step and one pan step by the arrow keys,
// each redrawing the picture as the engineer sees it.
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <cmath>

#include "WidgetBenchMain.h"

#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "plan/DrawingStyles.h"
#include "platform/SettingsStore.h"

namespace {

НаборТочек viewerModel() {
    НаборТочек model;
    const QList<СимволТочки>& symbols = ТаблицаСимволовТочек();
    for (int k = 0; k < 1000; ++k)
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * 3.14159265358979 * i / 10;
            ТочкаЧертежа p;
            p.X = 5000 + (k / 40) * 80.0 + 15 * std::cos(a);
            p.Y = 7000 + (k % 40) * 50.0 + 25 * std::sin(a);
            p.КлючКонтура = QStringLiteral(":ЗУ%1").arg(k);
            p.Обозначение = QStringLiteral("н%1").arg(k * 10 + i + 1);
            p.ТипТочки = symbols[(k + i) % symbols.size()].имя;
            p.ЦветТочки = QStringLiteral("черный");
            p.ТипЛинии = QStringLiteral("сплошная");
            p.ЦветЛинии = QStringLiteral("красный");
            model.ТочкиЧертежа.push_back(p);
        }
    return model;
}

struct OpenViewer {
    TemporarySettings settings;
    НаборТочек model = viewerModel();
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
