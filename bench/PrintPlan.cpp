// Printing a whole plan of generation 8 through the Writer route (the documents as they stand
// before any conversion): every section that prints, each with its filled fields, the
// measurements with a 200-row table of methods and the drawing of plots with 500, 10,000 and
// 50,000 points in plots of ten at the scale of its field; the documents written into a folder
// and handed to a recording opener. Converting them to Word takes one LibreOffice run on top
// (timed separately by hand).
// Each print runs in a fresh process (this program started again with --print-once N), so that
// its memory is the print's alone. Counters: "print_ms", the print's wall time; "cpu_ms", the
// processor time of all the process's threads during it (the pictures are drawn on a worker);
// "window_cpu_ms", the window's thread's share; "longest_wait_ms", the longest time a timer of the
// window's thread ticking every 20 ms waited during the print, less the thread's waits for a
// processor (EventLoopGaps.h); "peak_mb", the process's peak memory (VmHWM) at the print's end,
// "plan_mb" before it (the plan filled). Written to build at the builds before the pictures went
// off the window's thread too.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "EventLoopGaps.h"
#include "FloorPairs.h"
#include "FreshProcess.h"
#include "PeakMemory.h"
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
    explicit SamplePlan(int pointCount) {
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
        // Plots of ten points, ellipses 30 by 50 m in cells of 50 by 80 m, about 1.6 times as many
        // columns of cells as rows (LargeDrawingModel.h's layout).
        TextGrid& points = *план.grid(d.НомерЗакладки("ЧУТочки"));
        points.setRows(pointCount + 1);
        const int contours = pointCount / 10;
        const int columns = static_cast<int>(std::ceil(std::sqrt(contours * 1.6)));
        for (int r = 1; r <= pointCount; ++r) {
            const int k = (r - 1) / 10, i = (r - 1) % 10;
            const double a = 2 * 3.14159265358979 * i / 10;
            points.setText(r, 1, QStringLiteral(":ЗУ%1").arg(k + 1));
            points.setText(r, 2, QStringLiteral("н%1").arg(r));
            points.setText(r, 3, QString::number(5000 + (k / columns) * 80.0 + 15 * std::cos(a), 'f', 2));
            points.setText(r, 4, QString::number(7000 + (k % columns) * 50.0 + 25 * std::sin(a), 'f', 2));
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

// The child: the plan filled, then printed once; its figures on one line.
int printOnce(int points) {
    RecordingDocumentOpener opener;
    SamplePlan sample(points);
    const double plan = peakKiB() / 1024.0;
    const double cpu = fresh_process::processMs();
    qsizetype documents = 0;
    qint64 longest = 0;
    const floor_pairs::Took took = floor_pairs::timed([&] {
        EventLoopGaps gaps;
        ПечатьПлана печать(sample.план, sample.среда.описания(), sample.растры, QStringLiteral("План 1"));
        documents = печать.Напечатать(ОфисПечати::Writer).документы.size();
        longest = gaps.longest();
    });
    std::printf("%.1f %.1f %.1f %lld %.1f %.1f %lld\n", took.wall, fresh_process::processMs() - cpu, took.cpu,
                static_cast<long long>(longest), peakKiB() / 1024.0, plan, static_cast<long long>(documents));
    return 0;
}

void PrintPlanWriter(benchmark::State& state) {
    fresh_process::medianFigures(state, {QStringLiteral("--print-once"), QString::number(state.range(0))},
                                 {"print_ms", "cpu_ms", "window_cpu_ms", "longest_wait_ms", "peak_mb", "plan_mb", "documents"});
}
BENCHMARK(PrintPlanWriter)->Arg(500)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return RunOnceOrWidgetBenchmarks(argc, argv, "--print-once", printOnce);
}
