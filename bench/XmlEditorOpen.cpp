// The XML text editor over a plan's electronic document of about 10 MB (300 formed plots,
// 60,000 points): opening it into the window shown, painted with the text it shows coloured (the
// editor colours a block when it is shown), and the check "Проверить электронный документ"
// (well-formedness, then the schema).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "LargePlanFill.h"
#include "WidgetBenchMain.h"

#include "export/PlanXmlWriter.h"
#include "export/ShippedSchemas.h"
#include "xmleditor/widgets/XmlEditorWindow.h"

namespace {

QString documentPath;

void writeDocument() {
    static QTemporaryDir dir;
    PlanDocument plan;
    large_plan::fill(plan, 300, 60000);
    auto document = PlanXmlWriter(plan, shippedSchemaModel(kSchemaMP08))
                        .write({"0c4c3d2e-1111-4222-8333-944455556666", "b", "1"});
    documentPath = dir.filePath(QStringLiteral("MP.xml"));
    QFile file(documentPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(document->bytes());
}

void OpenHighlighted(benchmark::State& state) {
    for (auto _ : state) {
        XmlEditorWindow window;
        window.show();
        if (!window.ОткрытьФайл(documentPath))
            state.SkipWithError("the document was not written");
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.textBox());
    }
    state.counters["MB"] = double(QFile(documentPath).size()) / 1e6;
}
BENCHMARK(OpenHighlighted)->Unit(benchmark::kMillisecond)->Iterations(3);

void Check(benchmark::State& state) {
    XmlEditorWindow window;
    window.ОткрытьФайл(documentPath);
    for (auto _ : state)
        window.ПроверитьДокумент();
    state.SetLabel(window.statusText().toStdString());
}
BENCHMARK(Check)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, writeDocument); }
