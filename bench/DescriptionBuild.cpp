// Building every description table at start-up: the builder over the compiled-in texts, and,
// while the help and classifier texts are still being written, the same parsing over texts
// of their final size (2416 + 323 classifier entries, 194 + 223 help texts of about 520
// thousand characters in all).

#include <benchmark/benchmark.h>

#include "model/ClassifierTable.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/DescriptionText.h"
#include "model/HelpRecords.h"
#include "model/XmlVersion.h"

#include <QString>

namespace {

void BuildEveryTable(benchmark::State& state) {
    УстановитьВерсиюXML(8);
    for (auto _ : state) {
        ЗагрузитьОписанияРазделов(QString());
        benchmark::DoNotOptimize(НачалоРаздела(20));
    }
    state.counters["field records"] = double(ХранимыеЗакладки(1).size() + ХранимыеЗакладки(2).size() +
                                             ХранимыеЗакладки(3).size() + ХранимыеЗакладки(4).size() +
                                             ХранимыеЗакладки(5).size());
    state.counters["classifier entries"] = double(СправочникиПолные().size() + СправочникиКраткие().size());
    state.counters["help texts"] = double(ХранимыеПодсказки(1).size() + ХранимыеПодсказки(2).size());
}
BENCHMARK(BuildEveryTable)->Unit(benchmark::kMillisecond);

QString classifierText(int entries) {
    QString text;
    for (int i = 0; i < entries; ++i)
        text += QStringLiteral("dAllDocuments08'%1'Вид документа номер %1 с текстом обычной длины''\n")
                    .arg(558000000000LL + i);
    return text;
}

QString helpText(int records, int charsPerText) {
    const QString paragraph = QStringLiteral("27. Сведения о кадастровых работах указываются в разделе.\n");
    QString body;
    while (body.size() < charsPerText)
        body += paragraph;
    QString text;
    for (int i = 0; i < records; ++i)
        text += QStringLiteral("ОбразуемыеУчастки'Ключ%1'").arg(i) + body + QStringLiteral("'Таблица'\n");
    return text;
}

void ParseHelpAndClassifierTextsOfFullSize(benchmark::State& state) {
    const QString full = classifierText(2416);
    const QString small = classifierText(323);
    const QString help1 = helpText(194, 225000 / 194);
    const QString help2 = helpText(223, 295000 / 223);
    for (auto _ : state) {
        auto a = НаборСправочников::изЭлементов(РазобратьТекстОписания(full, 4).элементы);
        auto b = НаборСправочников::изЭлементов(РазобратьТекстОписания(small, 4).элементы);
        auto c = НаборПодсказок::изЭлементов(РазобратьТекстОписания(help1, 4).элементы);
        auto d = НаборПодсказок::изЭлементов(РазобратьТекстОписания(help2, 4).элементы);
        benchmark::DoNotOptimize(a.size() + b.size() + c.size() + d.size());
    }
}
BENCHMARK(ParseHelpAndClassifierTextsOfFullSize)->Unit(benchmark::kMillisecond);

void MakeSetFiveCurrent(benchmark::State& state) {
    ЗагрузитьОписанияРазделов(QString());
    for (auto _ : state) {
        СделатьТекущимНаборОписаний(5);
        ВычислитьПервыеГрафы(true);
        benchmark::DoNotOptimize(НачалоРаздела(20));
    }
}
BENCHMARK(MakeSetFiveCurrent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
