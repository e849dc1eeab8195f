// The exchange window of a busy installation: 1,000 plans (half of them formed, half sent
// with 10 packages each, a received document per package, news on every package) in the
// sealed log. One iteration is
// what the main window's keyMail does: the log read from its file, the window made and loaded,
// shown on the last sent plan with its packages listed and the first one's details, both
// activations, then the window closed.
#include <QCoreApplication>
#include <QFile>
#include <QTreeWidget>

#include "ExchangeBenchLog.h"
#include "WidgetBenchMain.h"

#include "app/Globals.h"
#include "exchange/ExchangeLog.h"
#include "exchange/ExchangeOpening.h"
#include "exchange/widgets/ExchangeWindow.h"
#include "platform/GostCrypto.h"
#include "platform/SecretStore.h"

namespace {

ПамятьСекретов secrets;
const QString LastPlan = QStringLiteral("/home/engineer/Планы/План 999.vmr");

void writeLog() {
    static const Service<ХранилищеСекретов>::Scope secretsInstalled(secrets);
    // Stamped with the program's version, as the program's first check leaves the log.
    const НомерВерсии v = ВерсияПрограммы();
    QByteArray text = QStringLiteral("<root date_update=\"01.02.2024 10:00:00\" major=\"%1\" minor=\"%2\" revision=\"%3\">")
                          .arg(v.major)
                          .arg(v.minor)
                          .arg(v.revision)
                          .toUtf8();
    for (int p = 0; p < 1000; ++p) {
        text += QStringLiteral("<vmrfiles path=\"/home/engineer/Планы/План %1.vmr\" date_change=\"01.02.2024 10:00:00\"%2>")
                    .arg(p)
                    .arg(p % 7 == 0 ? QStringLiteral(" new=\"1\"") : QString())
                    .toUtf8();
        if (p % 2 == 0) {
            text += QStringLiteral("<file>/home/engineer/Архив/План %1.zip</file>").arg(p).toUtf8();
        } else {
            text += "<send id=\"1\">";
            for (int z = 0; z < 10; ++z)
                text += пакетБенча(p, z, " new=\"1\"");
            text += "</send>";
        }
        text += "</vmrfiles>";
    }
    text += "</root>";
    записатьЖурналБенча(text, secrets);
}

void OpenWithThousandPlans(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        writeLog();
        ЖурналОбмена::общий().сбросить();
        state.ResumeTiming();
        ExchangeWindow* window = nullptr;
        ОткрытьОбмен(
            [&window]() -> ОкноОбмена& {
                window = &ExchangeWindow::load(nullptr, {});
                return *window;
            },
            {LastPlan, QString()});
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->packageTree()->topLevelItemCount());
        if (window->packageTree()->topLevelItemCount() != 10)
            state.SkipWithError("the plan's packages were not listed");
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(OpenWithThousandPlans)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
