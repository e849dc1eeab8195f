// The exchange window of a busy installation: 1,000 plans (half of them formed, half sent
// with 10 packages each, a received document per package) in the sealed log. One iteration is
// what the main window's keyMail does: the log read from its file, the window made and loaded,
// shown on the last sent plan with its packages listed and the first one's details, both
// activations, then the window closed.
#include "WidgetBenchMain.h"

#include "exchange/ExchangeLog.h"
#include "exchange/ExchangeOpening.h"
#include "exchange/widgets/ExchangeWindow.h"
#include "platform/GostCrypto.h"
#include "platform/SecretStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTreeWidget>

namespace {

ПамятьСекретов secrets;
const QString LastPlan = QStringLiteral("/home/engineer/Планы/План 999.vmr");

void writeLog() {
    установитьХранилищеСекретов(&secrets);
    QByteArray text = "<root date_update=\"01.02.2024 10:00:00\">";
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
                text += QStringLiteral("<zip filezip=\"/home/engineer/Архив/План %1 (%2).zip\" status=\"Y\" textst=\"Принято\" "
                                       "num=\"Other-%1-%2\" typereq=\"Y\" date_o=\"01.02.2024 10:00:00\" datet=\"02.02.2024 "
                                       "11:00:00\" sec=\"45\" new=\"1\"><receipt sname=\"Выписка\" sdate=\"03.02.2024 12:00:00\" "
                                       "snum=\"%2\" sfile=\"/home/engineer/Полученные документы/v%1-%2.pdf\"/></zip>")
                            .arg(p)
                            .arg(z)
                            .toUtf8();
            text += "</send>";
        }
        text += "</vmrfiles>";
    }
    text += "</root>";
    const QByteArray key = Криптография::случайныйКлюч();
    secrets.сохранить(КлючСекретаЖурнала, QString::fromLatin1(key.toBase64()), nullptr);
    QFile file(ПутьЖурналаОбмена());
    file.open(QIODevice::WriteOnly);
    file.write(Криптография::запечатать(text, key));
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
