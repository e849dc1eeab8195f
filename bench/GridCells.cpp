// Leaving a cell (cleaning and the number formats of the whole table) and inserting and
// deleting a block of 100 rows, in a point table of 10,000 rows with the program's own
// description tables of generation 8.
//
// Run by hand: build/bench/bench_GridCells
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "BenchHome.h"

#include "editor/GridCellEditing.h"
#include "editor/GridRows.h"
#include "model/DescriptionBuilder.h"
#include "model/GenerationSwitch.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

namespace {

QString folder;  // the throwaway home, once set up
int element = -1;

// Answers every question with the same button.
class Answering : public Prompter {
public:
    Answer answer = Answer::Yes;
    Answer message(const QString&, MessageButtons, MessageIcon, const QString&, std::optional<Answer>) override {
        return answer;
    }
    int choose(const QString&, const QList<NamedButton>&, int defaultButton, int, MessageIcon, const QString&) override {
        return defaultButton;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};
Answering answering;

void fill(TextGrid& grid, int rows) {
    grid.setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        grid.setText(r, 0, QString::number(r));
        grid.setText(r, 1, QStringLiteral(":ЗУ1"));
        grid.setText(r, 2, QStringLiteral("н") + QString::number(r));
        for (int c = 3; c < grid.cols(); ++c)
            grid.setText(r, c, QString::number(500000.0 + r * 1.37 + c, 'f', 2));
    }
}

void setUp() {
    if (!folder.isEmpty())
        return;
    folder = ДомБенчмаркаСОписаниями();
    СредаОписаний env(currentPlan(), РастрыРазделов());
    env.ОчиститьРедактор();
    currentPlan().УстановитьЭкземпляр(РазделЧертежУчастков, 1, true);
    env.ПостроитьРаздел();
    element = НомерЭлемента(1, env.описания().НомерЗакладки(QStringLiteral("ЧУТочки")));
    fill(*currentPlan().grid(element), 10000);
    static const Service<Prompter>::Scope answeringInstalled(answering);
}

void BM_LeaveCell(benchmark::State& state) {
    setUp();
    СредаОписаний env(currentPlan(), РастрыРазделов());
    TextGrid& grid = *currentPlan().grid(element);
    fill(grid, 10000);
    ЯчейкиТаблицы::Cells(grid, 5000, 3);
    int i = 0;
    for (auto _ : state) {
        grid.setText(5000, 3, QStringLiteral(" 512345,6") + QString::number(i++ % 10));
        ЯчейкиТаблицы::ПокинутьЯчейку(currentPlan(), env.описания(), element);
    }
    state.counters["rows"] = grid.rows() - 1;
}
BENCHMARK(BM_LeaveCell)->Unit(benchmark::kMillisecond);

// Insertion and deletion of 100 selected rows: state.range(0) 1 whole rows (the answer OK),
// 0 a block of cells shifted in columns 2 .. 4 (the answer No, which adds rows on insertion
// and keeps the count on deletion: each round starts from the 10,000 rows again).
void BM_InsertAndDelete(benchmark::State& state) {
    setUp();
    СредаОписаний env(currentPlan(), РастрыРазделов());
    TextGrid& grid = *currentPlan().grid(element);
    fill(grid, 10000);
    const bool rows = state.range(0) == 1;
    answering.answer = rows ? Answer::Ok : Answer::No;
    const auto select = [&] {
        grid.row = 4000;
        grid.rowSel = 4099;
        grid.col = rows ? 1 : 2;
        grid.colSel = rows ? grid.cols() - 1 : 4;
    };
    for (auto _ : state) {
        state.PauseTiming();
        grid.setRows(10001);
        state.ResumeTiming();
        select();
        СтрокиТаблицы::ВставитьСтроки(&grid, element, env.описания());
        select();
        СтрокиТаблицы::УдалитьСтроки(&grid, element, env.описания(), false);
    }
    state.counters["rows"] = grid.rows() - 1;
}
BENCHMARK(BM_InsertAndDelete)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
