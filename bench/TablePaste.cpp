// Pasting a block of 10,000 lines by 4 cells into an empty point table (one cell selected,
// Yes to the size question): the rows are added and the grid is drawn once.
//
// A table of 2,000 and of 20,000 points copied in LibreOffice Writer (support/WriterTableCopy.h:
// 2.7 and 27 MB of HTML beside Writer's text of one cell a line): the size its paste's questions
// ask of it (SizeOfWriterTable, before it is read), its reading (ПрочитатьБуфер, done off the
// window's thread, the HTML parsed and its table taken), and the paste of what it read
// into the point table (the window's thread: the rows added and written). Counter "rows": the rows
// the reading gave. The reading is measured twice: again and again in one process
// (ReadWriterTable: its memory reused from the reading before), and as a paste meets it, the first
// of a process (ReadWriterTableFirst: this program started again with --read-twice <rows>, whose
// child reads the copy twice; "first_ms" and "first_cpu_ms" the first reading, "floor_ms" the
// second, support/FreshProcess.h).
//
// Run by hand: build/bench/bench_TablePaste
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>

#include "FreshProcess.h"
#include "YesPrompter.h"
#include "editor/ClipboardText.h"
#include "editor/TablePaste.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "support/WriterTableCopy.h"

namespace {

// Counts the reports of the grid, each of which redraws it on screen.
class DrawCounter : public PlanObserver {
public:
    int draws = 0;
    void gridChanged(int, int, int) override { ++draws; }
};

QString block(int lines) {
    QStringList rows;
    for (int i = 1; i <= lines; ++i)
        rows << QStringLiteral("н%1\t%2.00\t%3.00\t0.10").arg(i).arg(1000 + i).arg(2000 + i);
    return rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void PasteTenThousandLines(benchmark::State& state) {
    YesPrompter yes;
    const Service<Prompter>::Scope yesInstalled(yes);
    const QString text = block(10000);
    DrawCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        PlanDocument plan;
        plan.createValue(0);
        TextGrid* grid = plan.createGrid(0, 2, 7);
        grid->setText(0, 5, QStringLiteral("Цвет точки"));
        grid->row = grid->rowSel = 1;
        grid->col = grid->colSel = 1;
        plan.addObserver(&counter);
        counter.draws = 0;
        ВставкаВТаблицу::Параметры п;
        п.ключТаблицы = QStringLiteral("ОУТочкиЗемУч");
        state.ResumeTiming();
        ВставкаВТаблицу::PasteClipboard(*grid, text, п);
        state.PauseTiming();
        if (grid->rows() != 10001 || grid->text(10000, 4) != u"0.10")
            state.SkipWithError("the block was not laid");
        state.counters["draws"] = counter.draws;
        plan.removeObserver(&counter);
        state.ResumeTiming();
    }
}
BENCHMARK(PasteTenThousandLines)->Unit(benchmark::kMillisecond);

// What the reading is handed of the copy: its text, and its HTML as the clipboard's taking gives
// it (UTF-8; a build that handed it as a string is measured with the same source).
template <class Contents = СодержимоеБуфера>
Contents взятоИзКопии(const КопияТаблицыWriter& copy) {
    if constexpr (std::is_same_v<decltype(Contents::html), QByteArray>)
        return Contents{copy.текст, copy.html.toUtf8()};
    else
        return Contents{copy.текст, copy.html};
}

void ReadWriterTable(benchmark::State& state) {
    const КопияТаблицыWriter copy = копияТаблицыWriter(static_cast<int>(state.range(0)));
    const СодержимоеБуфера taken = взятоИзКопии(copy);
    qsizetype rows = 0;
    for (auto _ : state) {
        QString refusal;
        const std::optional<ТаблицаБуфера> read = ПрочитатьБуфер(taken, true, refusal);
        rows = read ? read->текст.count(QStringLiteral("\r\n")) + 1 : 0;
    }
    if (rows != state.range(0))
        state.SkipWithError("the table was not read row for row");
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["html_mb"] = copy.html.toUtf8().size() / 1e6;
}
BENCHMARK(ReadWriterTable)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// What the paste's questions need of the copy, taken before the table is read: the table's size,
// from a look over the HTML's tags (РазмерТаблицыHtml). Counter "rows": the rows it told.
void SizeOfWriterTable(benchmark::State& state) {
    const КопияТаблицыWriter copy = копияТаблицыWriter(static_cast<int>(state.range(0)));
    const QByteArray html = copy.html.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        const std::optional<ВставкаВТаблицу::РазмерБлока> size = РазмерТаблицыHtml(html);
        rows = size ? size->строк : 0;
    }
    if (rows != state.range(0))
        state.SkipWithError("the table's rows were not told");
    state.counters["rows"] = rows;
}
BENCHMARK(SizeOfWriterTable)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void PasteWriterTable(benchmark::State& state) {
    YesPrompter yes;
    const Service<Prompter>::Scope yesInstalled(yes);
    const КопияТаблицыWriter copy = копияТаблицыWriter(static_cast<int>(state.range(0)));
    QString refusal;
    const std::optional<ТаблицаБуфера> read = ПрочитатьБуфер(взятоИзКопии(copy), true, refusal);
    if (!read) {
        state.SkipWithError("the table was not read");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        PlanDocument plan;
        plan.createValue(0);
        TextGrid* grid = plan.createGrid(0, 2, 7);
        grid->row = grid->rowSel = 1;
        grid->col = grid->colSel = 1;
        ВставкаВТаблицу::Параметры п;
        п.ключТаблицы = QStringLiteral("ОУТочкиЗемУч");
        state.ResumeTiming();
        ВставкаВТаблицу::PasteClipboard(*grid, read->текст, п);
        state.PauseTiming();
        if (grid->rows() != state.range(0) + 1)
            state.SkipWithError("the table was not laid");
        state.ResumeTiming();
    }
}
BENCHMARK(PasteWriterTable)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The child's side: the copy of `rows` rows read twice; prints the two times.
int readTwice(int rows) {
    const КопияТаблицыWriter copy = копияТаблицыWriter(rows);
    const СодержимоеБуфера taken = взятоИзКопии(copy);
    qsizetype read = 0;
    const auto once = [&] {
        QString refusal;
        const std::optional<ТаблицаБуфера> table = ПрочитатьБуфер(taken, true, refusal);
        read = table ? table->текст.count(QStringLiteral("\r\n")) + 1 : 0;
    };
    const floor_pairs::Took first = floor_pairs::timed(once);
    const floor_pairs::Took second = floor_pairs::timed(once);
    return read == rows ? fresh_process::printTwice(first, second) : 1;
}

void ReadWriterTableFirst(benchmark::State& state) {
    fresh_process::measure(state, {QStringLiteral("--read-twice"), QString::number(state.range(0))}, "first");
}
BENCHMARK(ReadWriterTableFirst)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read-twice") == 0)
        return readTwice(std::atoi(argv[2]));
    return fresh_process::runBenchmarks(argc, argv);
}
