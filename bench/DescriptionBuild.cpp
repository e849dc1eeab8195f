// Building every description table at start-up: the builder over the compiled-in texts, and,
// while the help and classifier texts are still being written, the same parsing over texts
// of their final size (2416 + 323 classifier entries, 194 + 223 help texts of about 520
// thousand characters in all). The whole build is measured in turn with its floor: the same
// texts read and split into their items, nothing more.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QStringTokenizer>

#include "model/ClassifierTable.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/DescriptionText.h"
#include "model/HelpRecords.h"
#include "model/XmlVersion.h"
#include "FloorPairs.h"

namespace {

// Times the load alone, one full build of the tables per iteration. The counters are read after
// the loop, so gathering them adds nothing to the time.
void BuildEveryTable(benchmark::State& state) {
    УстановитьВерсиюXML(8);
    for (auto _ : state) {
        ЗагрузитьОписанияРазделов(QString());
        benchmark::DoNotOptimize(НачалоРаздела(20));
    }
    // The counters give the size of what was loaded; times of two runs compare fairly only where
    // these numbers agree.
    state.counters["field records"] = double(ХранимыеЗакладки(1).size() + ХранимыеЗакладки(2).size() +
                                             ХранимыеЗакладки(3).size() + ХранимыеЗакладки(4).size() +
                                             ХранимыеЗакладки(5).size());
    state.counters["classifier entries"] = double(СправочникиПолные().size() + СправочникиКраткие().size());
    state.counters["help texts"] = double(ХранимыеПодсказки(1).size() + ХранимыеПодсказки(2).size());
}
BENCHMARK(BuildEveryTable)->Unit(benchmark::kMillisecond);

// The floor: every description text read, decoded and split at its apostrophes into items
// (views of the text, none copied).
qsizetype readAndSplitEveryText() {
    qsizetype items = 0;
    // The second argument, the items per record, is left unnamed and unused: the floor splits a
    // text but never groups its items into records.
    const auto read = [&](const QString& name, int) {
        QFile file(ПутьТекстаОписания(name));
        // A text that cannot be opened adds no items, and the reading goes on with the next one.
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QString text = QString::fromUtf8(file.readAll());
        // The tokenizer keeps empty parts by default, so a''b yields three items, of which two are
        // counted. The items point into text, which has to outlive this loop.
        for (const QStringView item : QStringView(text).tokenize(u'\''))
            items += item.size() > 0 ? 1 : 0;
    };
    for (int set = 1; set <= ЧислоНаборовОписаний; ++set) {
        read(QStringLiteral("fields_%1.txt").arg(set), ОписанияЗакладок::ЭлементовВЗаписи);
        read(QStringLiteral("columns_%1.txt").arg(set), ОписанияГраф::ЭлементовВЗаписи);
    }
    for (int set = 1; set <= 2; ++set)
        read(QStringLiteral("help_%1.txt").arg(set), НаборПодсказок::ЭлементовВЗаписи);
    read(QStringLiteral("classifiers_full.txt"), НаборСправочников::ЭлементовВЗаписи);
    read(QStringLiteral("classifiers_small.txt"), НаборСправочников::ЭлементовВЗаписи);
    return items;
}

// Each iteration runs the build and then its floor, so that both are taken under much the same
// load of the machine and can be compared as a pair.
void BuildEveryTableBesideItsFloor(benchmark::State& state) {
    УстановитьВерсиюXML(8);
    floor_pairs::Pairs pairs;
    for (auto _ : state) {
        const floor_pairs::Took build = floor_pairs::timed([] {
            ЗагрузитьОписанияРазделов(QString());
            benchmark::DoNotOptimize(НачалоРаздела(20));
        });
        const floor_pairs::Took floor = floor_pairs::timed([] { benchmark::DoNotOptimize(readAndSplitEveryText()); });
        pairs.add(build, floor);
        // Only the build counts as the iteration's time; the floor goes into the pairs' report.
        // The library expects seconds, hence the division of milliseconds by 1000.
        state.SetIterationTime(build.wall / 1000);
    }
    pairs.report(state, "build");
}
// UseManualTime makes the library go by SetIterationTime, without which the floor's run would be
// counted in as well.
BENCHMARK(BuildEveryTableBesideItsFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

// Each record has four items: a group, a code, a text and an empty one between the closing
// apostrophes. One arg call fills both %1 places, and the codes need 64 bits: entry 5 gets
// 558000000005.
QString classifierText(int entries) {
    QString text;
    for (int i = 0; i < entries; ++i)
        text += QStringLiteral("dAllDocuments08'%1'Вид документа номер %1 с текстом обычной длины''\n")
                    .arg(558000000000LL + i);
    return text;
}

// Makes records of four items with one shared body as the third. Only the short key passes through
// arg, so the long body is not searched for place markers at each record.
QString helpText(int records, int charsPerText) {
    const QString paragraph = QStringLiteral("27. Сведения о кадастровых работах указываются в разделе.\n");
    QString body;
    // Whole paragraphs are added until the length is reached, so a body may run over: 1159
    // characters asked for become 20 paragraphs of 58, which is 1160.
    while (body.size() < charsPerText)
        body += paragraph;
    QString text;
    for (int i = 0; i < records; ++i)
        text += QStringLiteral("ОбразуемыеУчастки'Ключ%1'").arg(i) + body + QStringLiteral("'Таблица'\n");
    return text;
}

// The texts are made before the loop, so only the parsing and the making of the sets are timed,
// along with the sets' destruction at the end of each iteration.
void ParseHelpAndClassifierTextsOfFullSize(benchmark::State& state) {
    const QString full = classifierText(2416);
    const QString small = classifierText(323);
    // The total is divided evenly among the records, rounded down: 225000 / 194 gives 1159
    // characters each.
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

// Loads the tables once, untimed, and then measures only the choice of set 5 and the computation
// that follows it.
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
