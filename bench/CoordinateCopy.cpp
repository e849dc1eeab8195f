// Copying "Все разделы" of a plan with 300 formed plots holding 100,000 points into the drawing's
// point table, with the styles of every point written and painted; and the first copy of a
// session, in a fresh process, beside the second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

#include "geometry/CoordinateCopy.h"
#include "geometry/CopyChoice.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanTables.h"
#include "model/SectionTable.h"
#include "plan/TextGrid.h"
#include "FreshProcess.h"
#include "YesPrompter.h"

namespace {

constexpr int kPlots = 300;
constexpr int kRowsPerPlot = 334;  // two rings of 166 points and their closing rows

// The plan: 300 instances of the formed plots, each with its point table and designation.
class Plan final : public ТаблицыПлана {
public:
    Plan() {
        for (int m = 1; m <= kPlots; ++m) {
            auto grid = std::make_unique<TextGrid>(kRowsPerPlot + 1, 7);
            for (int r = 1; r <= kRowsPerPlot; ++r) {
                const int ring = r <= kRowsPerPlot / 2 ? 0 : 1;
                const int i = (r - 1) % (kRowsPerPlot / 2);
                const int n = i == kRowsPerPlot / 2 - 1 ? 0 : i;
                grid->setText(r, 1, (n % 3 ? QStringLiteral("н%1") : QStringLiteral("%1")).arg(n + 1));
                grid->setText(r, 2, QString::number(1000.0 * m + n + ring * 0.5, 'f', 2));
                grid->setText(r, 3, QString::number(2000.0 + n * 1.25, 'f', 2));
                grid->setText(r, 4, "0.10");
            }
            m_grids[m] = std::move(grid);
        }
        target.setText(0, 5, "Тип точки");
        target.setText(0, 6, "Цвет точки");
        target.setText(0, 7, "Тип линии");
        target.setText(0, 8, "Цвет линии");
    }
    int ВерсияXML() const override { return 8; }
    int ЧислоВкладок() const override { return 0; }
    QString ТегВкладки(int) const override { return {}; }
    QString ЗаголовокВкладки(int) const override { return {}; }
    bool ЭкземплярЕсть(int section, int instance) const override {
        return section == НомерРаздела("ОбразуемыеУчастки") && instance >= 1 && instance <= kPlots;
    }
    const TextGrid* Таблица(int instance, const QString& key) const override {
        if (key == u"ОУТочкиЗемУч" && m_grids.count(instance))
            return m_grids.at(instance).get();
        return nullptr;
    }
    std::optional<QString> Значение(int instance, const QString& key) const override {
        if (key == u"ОУНомерЗемУч")
            return QStringLiteral(":ЗУ%1").arg(instance);
        return std::nullopt;
    }

    TextGrid target{2, 12};

private:
    std::map<int, std::unique_ptr<TextGrid>> m_grids;
};

class AllSections final : public ДиалогКопированияКоординат {
public:
    bool Показать(const ТаблицыПлана&, bool) override {
        выборРастра() = {QStringLiteral("-4"), 1};
        параметрыКопирования().КопироватьВсеТаблицы = ТекстИстины(true);
        auto& styles = стилиТочекПоУмолчанию();
        styles.ЗнакНовойТочки = QStringLiteral("окружн. зал.");
        styles.ЦветНовойТочки = QStringLiteral("красный");
        styles.СтильНовойЛинии = QStringLiteral("сплошная");
        styles.ЦветНовойЛинии = QStringLiteral("красный");
        return true;
    }
};

// One copy into a blank target; false when not every point came with its styles.
bool copyOnce(Plan& plan, AllSections& dialog, YesPrompter& silent, TextGrid& target) {
    target = plan.target;
    return РасстоянияИПереносКоординат(target, "ЧУТочки", plan, dialog, silent) && target.rows() >= kPlots * kRowsPerPlot &&
           !target.text(1, 5).isEmpty() && target.cell(1, 6).backColor >= 0;
}

void copyAll(benchmark::State& state) {
    Plan plan;
    AllSections dialog;
    YesPrompter silent;
    const TextGrid blank = plan.target;
    for (auto _ : state) {
        state.PauseTiming();
        TextGrid target = blank;
        state.ResumeTiming();
        if (!РасстоянияИПереносКоординат(target, "ЧУТочки", plan, dialog, silent)
            || target.rows() < kPlots * kRowsPerPlot || target.text(1, 5).isEmpty() || target.cell(1, 6).backColor < 0)
            state.SkipWithError("every point should have been copied with its styles");
        state.counters["rows"] = target.rows() - 1;
    }
}
BENCHMARK(copyAll)->Unit(benchmark::kMillisecond);

// The child's side: the plan built, then copied twice into its target (blank again before the
// second copy, as when the user copies anew); prints the two times.
int copyTwice() {
    Plan plan;
    AllSections dialog;
    YesPrompter silent;
    TextGrid target;
    bool copied = true;
    const floor_pairs::Took one = floor_pairs::timed([&] { copied = copyOnce(plan, dialog, silent, target); });
    const floor_pairs::Took two = floor_pairs::timed([&] { copied = copyOnce(plan, dialog, silent, target) && copied; });
    return copied ? fresh_process::printTwice(one, two) : 1;
}

// The first copy of a session (this program started again with --copy-twice) beside the
// second one of the same process.
void firstCopyInAFreshProcess(benchmark::State& state) {
    fresh_process::measure(state, {QStringLiteral("--copy-twice")}, "first");
}
BENCHMARK(firstCopyInAFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--copy-twice") == 0)
        return copyTwice();
    return fresh_process::runBenchmarks(argc, argv);
}
