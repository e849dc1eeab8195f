// Opening the sub-document editor to its first layout offscreen: the description of the kind
// built from the built-in texts, the window's controls, the document opened (empty) and the
// first tab laid out; for "Declarant" (the declarant of an application) and "RequestGRP"
// (a new request to the rights register).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "WidgetBenchMain.h"

#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/widgets/SubdocEditorWindow.h"

namespace {

void OpenToFirstLayout(benchmark::State& state, const char* kind) {
    for (auto _ : state) {
        SubdocRequest request;
        request.sRVers = QString::fromUtf8(kind);
        request.formname = QStringLiteral("Документ");
        request.версияXML = 8;
        SubdocEditorWindow window(request, nullptr);
        if (!window.load())
            state.SkipWithError("the kind is not in the catalogue");
        benchmark::DoNotOptimize(window.editor());
    }
}

BENCHMARK_CAPTURE(OpenToFirstLayout, Declarant, "Declarant")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenToFirstLayout, RequestGRP, "requestGRP")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
