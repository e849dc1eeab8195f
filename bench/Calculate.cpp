// The calculate command over large point tables: the area of a formed plot of 100,000 points
// in 1,000 contours with its breakdown, the list of the parts of a formed plot from a point
// table of 100,000 points in 1,000 parts, and over a refined plot's point table of 100,000
// rows in 1,000 contours its side table and the new plots of a unified land holding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "calc/CalculateCommand.h"
#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"

namespace {

constexpr int kContours = 1000;
constexpr int kPointsPerContour = 100;  // 99 corners and the closing point

// A plan of generation 8 with its fields.
struct Plan {
    Plan() {
        ЗагрузитьОписанияРазделов(QString());
        среда.СменитьВерсиюXML(8);
        среда.ОчиститьРедактор();
        for (int s = 0; s < ЧислоРазделов; ++s)
            план.УстановитьЭкземпляр(s, 1, true);
        СоздатьПоляПлана(план, среда.описания(), 9000);
    }
    int поле(const QString& key) { return НомерЭлемента(1, среда.описания().НомерЗакладки(key)); }

    // Fills a point table with 1,000 separate rings, each after a title row of its designation;
    // in the refined plot's table the refined pair (columns 5 and 6) holds the coordinates.
    void точки(const QString& key, const QString& prefix, bool contoursOfOnePlot) {
        const bool refined = key == u"УУТочки";
        const int x = refined ? 5 : 2;
        TextGrid& grid = *план.grid(поле(key));
        grid.setRows(1 + kContours * (kPointsPerContour + 1));
        int row = 1;
        for (int k = 0; k < kContours; ++k) {
            grid.setText(row++, 1, contoursOfOnePlot ? prefix + '(' + QString::number(k + 1) + ')'
                                                     : prefix + QString::number(k + 1));
            const double cx = 5000 + (k % 40) * 300.0;
            const double cy = 7000 + (k / 40) * 300.0;
            for (int i = 0; i < kPointsPerContour; ++i) {
                const double a = 2 * 3.14159265358979 * (i % (kPointsPerContour - 1)) / (kPointsPerContour - 1);
                grid.setText(row, 1, QString::number(k * kPointsPerContour + i % (kPointsPerContour - 1) + 1));
                grid.setText(row, x, QString::number(std::round((cx + 100 * std::cos(a)) * 100) / 100, 'f', 2));
                grid.setText(row, x + 1, QString::number(std::round((cy + 100 * std::sin(a)) * 100) / 100, 'f', 2));
                grid.setText(row, x + 2, QStringLiteral("0.10"));
                if (refined) {
                    grid.setText(row, 3, QStringLiteral("-"));
                    grid.setText(row, 4, QStringLiteral("-"));
                }
                ++row;
            }
        }
    }

    PlanDocument план;
    ТаблицаРастров растры;
    СредаОписаний среда{план, растры};
};

// Runs the calculate command on `key` over a point table filled with 1,000 contours. Before each
// run (not timed) the target is emptied; after it `done` checks the result against the answers
// the prompter gave (`answers` Yes answers expected, nothing else shown).
void Замер(benchmark::State& state, const QString& pointTable, const QString& prefix, bool contoursOfOnePlot,
           const QString& key, int answers, const std::function<bool(Plan&, int)>& done) {
    Plan plan;
    plan.точки(pointTable, prefix, contoursOfOnePlot);
    const int target = plan.поле(key);
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedPrompter prompter;
        for (int i = 0; i < answers; ++i)
            prompter.answer(Answer::Yes);
        if (TextGrid* grid = plan.план.grid(target)) {
            // As the table question's Yes leaves it: one empty data row.
            grid->setRows(2);
            grid->clearData();
        } else {
            plan.план.setValue(target, QString());
        }
        state.ResumeTiming();
        Расчет(plan.среда, target);
        if (prompter.shown().size() != answers || !done(plan, target))
            state.SkipWithError("the calculation did not list every contour");
    }
}

void PlotArea(benchmark::State& state) {
    Замер(state, "ОУТочкиЗемУч", ":ЗУ1", true, "ОУПлощадьЗемУч", 0, [](Plan& plan, int field) {
        return plan.план.value(field).count(QStringLiteral("\r\n")) == kContours;
    });
}
BENCHMARK(PlotArea)->Unit(benchmark::kMillisecond);

bool СтрокНаКонтур(Plan& plan, int table, int perContour) {
    return plan.план.grid(table)->rows() == kContours * perContour + 1;
}

void PartsOfAFormedPlot(benchmark::State& state) {
    Замер(state, "ОУТочкиЧастиЗемУч", "чзу", false, "ОУСведенияОЧастях", 0,
          [](Plan& plan, int table) { return СтрокНаКонтур(plan, table, 1); });
}
BENCHMARK(PartsOfAFormedPlot)->Unit(benchmark::kMillisecond);

void SidesOfARefinedPlot(benchmark::State& state) {
    // Per contour its designation row and its 99 sides.
    Замер(state, "УУТочки", ":ЗУ1", true, "УУГраницы", 1,
          [](Plan& plan, int table) { return СтрокНаКонтур(plan, table, 100); });
}
BENCHMARK(SidesOfARefinedPlot)->Unit(benchmark::kMillisecond);

void PlotsOfAUnifiedHolding(benchmark::State& state) {
    Замер(state, "УУТочки", "Обособленный участок ", false, "УУВключЕЗНовые", 0,
          [](Plan& plan, int table) { return СтрокНаКонтур(plan, table, 1); });
}
BENCHMARK(PlotsOfAUnifiedHolding)->Unit(benchmark::kMillisecond);

// A plan of 300 formed plots, each of three rings of 112, 111 and 111 points after their
// marker rows (100,200 points), for the tables of methods and accuracies.
constexpr int kFormedPlots = 300;

struct FormedPlots : Plan {
    FormedPlots() {
        const int s = РазделОбразуемыеУчастки;
        const int table = среда.описания().НомерЗакладки(QStringLiteral("ОУТочкиЗемУч"));
        const int number = среда.описания().НомерЗакладки(QStringLiteral("ОУНомерЗемУч"));
        for (int j = 1; j <= kFormedPlots; ++j) {
            if (j > 1) {
                план.УстановитьЭкземпляр(s, j, true);
                план.УстановитьЧислоЭкземпляров(s, j);
                СоздатьПоляЭкземпляра(план, среда.описания(), s, j, 9000);
            }
            план.setValue(НомерЭлемента(j, number), QStringLiteral(":ЗУ") + QString::number(j));
            TextGrid& grid = *план.grid(НомерЭлемента(j, table));
            const int sizes[3] = {112, 111, 111};
            grid.setRows(1 + 3 + sizes[0] + sizes[1] + sizes[2]);
            int row = 1;
            int point = 0;
            for (int k = 0; k < 3; ++k) {
                grid.setText(row++, 1, QStringLiteral(":ЗУ%1(%2)").arg(j).arg(k + 1));
                const int corners = sizes[k] - 1;
                for (int i = 0; i < sizes[k]; ++i) {
                    const double a = 2 * 3.14159265358979 * (i % corners) / corners;
                    grid.setText(row, 1, QString::number(point + i % corners + 1));
                    grid.setText(row, 2, QString::number(std::round((5000 + k * 300 + 100 * std::cos(a)) * 100) / 100, 'f', 2));
                    grid.setText(row, 3, QString::number(std::round((7000 + j * 300 + 100 * std::sin(a)) * 100) / 100, 'f', 2));
                    grid.setText(row, 4, QStringLiteral("0.10"));
                    ++row;
                }
                point += corners;
            }
        }
    }
};

// One table of methods and accuracies over the 300 plots, with rows per contour: a row per
// plot and one per contour.
void AccuracyTable(benchmark::State& state, const char* key) {
    FormedPlots plan;
    const int table = plan.поле(QString::fromUtf8(key));
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedPrompter prompter;
        prompter.answer(Answer::Yes);
        plan.план.grid(table)->setRows(2);
        plan.план.grid(table)->clearData();
        state.ResumeTiming();
        Расчет(plan.среда, table);
        if (prompter.shown().size() != 1 || plan.план.grid(table)->rows() != kFormedPlots * 4 + 1)
            state.SkipWithError("the table did not hold a row per plot and per contour");
    }
}
BENCHMARK_CAPTURE(AccuracyTable, ИРТочностьПлощади, "ИРТочностьПлощади")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AccuracyTable, ИРТочностьТочек, "ИРТочностьТочек")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
