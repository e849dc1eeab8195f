// Printing a whole plan of generation 8 through the Writer route (the documents as they stand
// before any conversion): every section that prints, each with its filled fields, the
// measurements with a 200-row table of methods and the drawing of plots with 500 points at the
// scale of its field; the documents written into a folder and handed to a recording opener.
// Converting them to Word takes one LibreOffice run on top (timed separately by hand).
#include <QDir>
#include <QTemporaryDir>

#include <cmath>

#include "WidgetBenchMain.h"

#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedShell.h"
#include "print/PlanPrinting.h"

namespace {

struct SamplePlan {
    SamplePlan() {
        ЗагрузитьОписанияРазделов(QString());
        среда.СменитьВерсиюXML(8);
        среда.ОчиститьРедактор();
        for (int s = 0; s < ЧислоРазделов; ++s) {
            план.УстановитьЭкземпляр(s, 1, true);
            план.УстановитьЧислоЭкземпляров(s, 1);
            план.УстановитьПечать(s, 1, true);
        }
        СоздатьПоляПлана(план, среда.описания(), 9000);
        PlanDescriptions& d = среда.описания();
        // Every text field filled.
        for (int i = 0; i < d.fieldCount(); ++i)
            if (d.ЗаклВид(i) == u"Текст" || d.ЗаклВид(i) == u"ТекстН")
                план.setValue(i, QStringLiteral("Значение поля %1 <sqrt>").arg(i));
        TextGrid& methods = *план.grid(d.НомерЗакладки("ИРМетод"));
        methods.setRows(201);
        for (int r = 1; r <= 200; ++r)
            for (int c = 1; c < methods.cols(); ++c)
                methods.setText(r, c, QStringLiteral("Ячейка %1.%2").arg(r).arg(c));
        TextGrid& points = *план.grid(d.НомерЗакладки("ЧУТочки"));
        points.setRows(501);
        for (int r = 1; r <= 500; ++r) {
            const double a = 2 * 3.14159265358979 * (r % 499) / 499;
            points.setText(r, 1, QStringLiteral(":ЗУ%1").arg(r / 50 + 1));
            points.setText(r, 2, QStringLiteral("н%1").arg(r));
            points.setText(r, 3, QString::number(5000 + 200 * std::cos(a) + (r / 50) * 10, 'f', 2));
            points.setText(r, 4, QString::number(7000 + 200 * std::sin(a), 'f', 2));
            points.setText(r, 5, QStringLiteral("точка"));
            points.setText(r, 7, QStringLiteral("сплошная"));
        }
        план.setValue(d.НомерЗакладки("ЧУМасштаб"), QStringLiteral("2000"));
        план.setValue(d.НомерЗакладки("МППутьДокументы"), folder.path());
    }

    QTemporaryDir folder;
    PlanDocument план;
    ТаблицаРастров растры;
    СредаОписаний среда{план, растры};
};

SamplePlan* sample = nullptr;

void PrintPlanWriter(benchmark::State& state) {
    RecordingDocumentOpener opener;
    qsizetype documents = 0;
    for (auto _ : state) {
        ПечатьПлана печать(sample->план, sample->среда.описания(), sample->растры, QStringLiteral("План 1"));
        documents = печать.Напечатать(ОфисПечати::Writer).документы.size();
        state.PauseTiming();
        QDir(sample->folder.path()).removeRecursively();
        QDir().mkpath(sample->folder.path());
        state.ResumeTiming();
    }
    state.counters["documents"] = static_cast<double>(documents);
}
BENCHMARK(PrintPlanWriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SamplePlan* owned = nullptr;
    const int result = RunWidgetBenchmarks(argc, argv, [&] { owned = sample = new SamplePlan; });
    delete owned;
    return result;
}
