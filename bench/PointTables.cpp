// Point tables of 100,000 rows in 1,000 contours (500 plots, each an outer ring with a hole):
// reading them into contours with areas and ring kinds, ordering existing and refined points,
// and sorting the contours by designation. The sort is also measured in a fresh process per
// measurement (this program started again with --sort-once or --floor-once), as a user's first
// sort after opening a plan meets it, against its floor there: every cell of the same table
// read and written back once, the rows in reverse order. Beside them: a row inserted and removed
// in the middle of the table, and the heap a table of 100,000 and 1,000,000 rows of six columns
// takes per row (the grid alone and with the texts of a coordinate import), grown row by row as
// the import grows it.
//
// Run by hand, on one core: taskset -c 3 build/bench/bench_PointTables
// Links: geometry
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "geometry/ContourSort.h"
#include "geometry/PointOrdering.h"
#include "geometry/TableContours.h"
#include "plan/TextGrid.h"
#include "FloorPairs.h"
#include "YesPrompter.h"

namespace {

constexpr int kPlots = 500;
constexpr int kCorners = 98;  // a ring: 98 corners and the closing row, after one marker row

QString coordinate(double value) {
    return QString::number(std::round(value * 100) / 100, 'f', 2);
}

// The ring of plot k: the outer one (radius 100) or its hole (radius 40).
std::vector<std::pair<QString, QString>> ring(int k, bool hole, int corners = kCorners) {
    const double cx = 5000 + (k % 25) * 300.0;
    const double cy = 7000 + (k / 25) * 300.0;
    const double radius = hole ? 40 : 100;
    std::vector<std::pair<QString, QString>> places;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * 3.14159265358979 * i / corners;
        places.emplace_back(coordinate(cx + radius * std::cos(a)), coordinate(cy + radius * std::sin(a)));
    }
    places.push_back(places.front());
    return places;
}

// 1 designation (marker text in marker rows), 2 X, 3 Y, 4 error, 5 point type, 6 line type.
// Plots stand in descending order of their numbers, so the sort moves every one; column 0
// holds the row numbers.
TextGrid plainTable() {
    TextGrid grid(1, 7);
    grid.setText(0, 2, "X, м");
    grid.setText(0, 3, "Y, м");
    grid.setRows(1 + kPlots * 2 * (kCorners + 2));
    int row = 1;
    for (int k = 0; k < kPlots; ++k) {
        for (int hole = 0; hole < 2; ++hole) {
            grid.setText(row++, 1, hole ? QString() : QString(":ЗУ%1").arg(kPlots - k));
            int n = 1;
            for (const auto& [x, y] : ring(k, hole)) {
                grid.setText(row, 1, QString::number(n++));
                grid.setText(row, 2, x);
                grid.setText(row, 3, y);
                grid.setText(row, 4, "0.10");
                ++row;
            }
        }
    }
    grid.setRows(row);
    // Numbered as the editor shows every table.
    for (int r = 1; r < grid.rows(); ++r)
        grid.setText(r, 0, QString::number(r));
    return grid;
}

// A refined plot's table: per contour a heading row, its 49 existing points, then the same 49
// points refined (99 rows, which the ordering merges into 50).
constexpr int kRefinedCorners = 49;
TextGrid refinedTable() {
    TextGrid grid(1, 9);
    grid.setText(0, 3, "X сущ, м");
    grid.setRows(1 + kPlots * 2 * (2 * kRefinedCorners + 1));
    int row = 1;
    for (int k = 0; k < kPlots; ++k) {
        for (int hole = 0; hole < 2; ++hole) {
            grid.setText(row++, 1, QString(":ЗУ%1(%2)").arg(k + 1).arg(hole + 1));
            const auto places = ring(k, hole, kRefinedCorners);
            for (int set = 0; set < 2; ++set) {
                for (int i = 0; i < kRefinedCorners; ++i) {
                    const auto& [x, y] = places[static_cast<size_t>(i)];
                    grid.setText(row, 1, QString::number(i + 1));
                    grid.setText(row, set == 0 ? 3 : 5, x);
                    grid.setText(row, set == 0 ? 4 : 6, set == 0 ? y : x);
                    ++row;
                }
            }
        }
    }
    grid.setRows(row);
    return grid;
}

void contours(benchmark::State& state) {
    TextGrid grid = plainTable();
    YesPrompter yes;
    for (auto _ : state) {
        int x = 2;
        int y = 3;
        ПараметрыКонтуров options;
        options.ОбозначениеПоУмолчанию = ":ЗУ";
        const auto entries = КонтурыИзТаблицы(&grid, x, y, 4, options, yes);
        if (entries.size() != 2 * kPlots || entries[1].Площадь >= 0 || entries[0].Площадь <= 0)
            state.SkipWithError("every ring and hole should have been read");
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["rows"] = grid.rows() - 1;
}
BENCHMARK(contours)->Unit(benchmark::kMillisecond);

void ordering(benchmark::State& state) {
    const TextGrid source = refinedTable();
    for (auto _ : state) {
        state.PauseTiming();
        TextGrid grid = source;
        state.ResumeTiming();
        if (!УпорядочитьТочки(grid) || grid.rows() != 1 + kPlots * 2 * (kRefinedCorners + 1))
            state.SkipWithError("every point should have been paired");
        state.PauseTiming();
        grid = TextGrid();
        state.ResumeTiming();
    }
    state.counters["rows"] = source.rows() - 1;
}
BENCHMARK(ordering)->Unit(benchmark::kMillisecond);

void sorting(benchmark::State& state) {
    const TextGrid source = plainTable();
    YesPrompter yes;
    for (auto _ : state) {
        state.PauseTiming();
        TextGrid grid = source;
        state.ResumeTiming();
        if (!SortContours(grid, "ОУТочкиЗемУч", 8, yes) || grid.text(1, 1) != ":ЗУ1")
            state.SkipWithError("the plots should have been sorted");
        state.PauseTiming();
        grid = TextGrid();
        state.ResumeTiming();
    }
    state.counters["rows"] = source.rows() - 1;
}
BENCHMARK(sorting)->Unit(benchmark::kMillisecond);

// A row inserted before row 50,000 and removed again, one at a time, as the editor does.
void rowInTheMiddle(benchmark::State& state) {
    TextGrid grid = plainTable();
    for (auto _ : state) {
        if (!grid.insertRow(50000) || !grid.removeRow(50000))
            state.SkipWithError("the row should have been inserted and removed");
    }
    state.counters["rows"] = grid.rows() - 1;
}
BENCHMARK(rowInTheMiddle)->Unit(benchmark::kMicrosecond);

// The heap in use, in bytes.
double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// A table of state.range(0) rows and six columns besides the row numbers, grown row by row:
// bytes per row of the grid alone (empty cells) and with the texts a coordinate import writes
// (number, designation, X, Y, error; the type columns empty).
void bytesPerRow(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    double empty = 0;
    double filled = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = heapBytes();
        {
            TextGrid grid(1, 7);
            for (int r = 1; r <= rows; ++r)
                grid.setRows(r + 1);
            empty = (heapBytes() - before) / rows;
        }
        malloc_trim(0);
        const double start = heapBytes();
        TextGrid grid(1, 7);
        for (int r = 1; r <= rows; ++r) {
            grid.setRows(r + 1);
            grid.setText(r, 0, QString::number(r));
            grid.setText(r, 1, QString::number(r % 100 + 1));
            grid.setText(r, 2, coordinate(500000 + r * 0.37));
            grid.setText(r, 3, coordinate(2200000 + r * 0.53));
            grid.setText(r, 4, QStringLiteral("0.10"));
        }
        filled = (heapBytes() - start) / rows;
        benchmark::DoNotOptimize(grid.rows());
    }
    state.counters["grid_bytes_per_row"] = empty;
    state.counters["bytes_per_row"] = filled;
}
BENCHMARK(bytesPerRow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

using floor_pairs::Took;

// The child's side: the table built, then sorted (or its floor run) once; prints the wall and
// CPU milliseconds.
int runOnce(const char* mode) {
    TextGrid grid = plainTable();
    YesPrompter yes;
    bool sorted = true;
    const Took took = floor_pairs::timed([&] {
        if (std::strcmp(mode, "--sort-once") == 0) {
            sorted = SortContours(grid, "ОУТочкиЗемУч", 8, yes) && grid.text(1, 1) == ":ЗУ1";
            return;
        }
        // The floor: every cell read and written back once, the rows in reverse order.
        const int rows = grid.rows();
        for (int r = 1; r < rows / 2; ++r)
            for (int c = 0; c < grid.cols(); ++c) {
                const QString upper = grid.text(r, c);
                grid.setText(r, c, grid.text(rows - r, c));
                grid.setText(rows - r, c, upper);
            }
    });
    if (!sorted)
        return 1;
    std::printf("%.3f %.3f\n", took.wall, took.cpu);
    return 0;
}

Took once(const char* mode) {
    QProcess child;
    child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {QString::fromLatin1(mode)});
    child.waitForFinished(120000);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        return {};
    return {figures[0].toDouble(), figures[1].toDouble()};
}

void sortingInAFreshProcess(benchmark::State& state) {
    floor_pairs::Pairs pairs;
    for (auto _ : state) {
        const Took floor = once("--floor-once");
        const Took sort = once("--sort-once");
        if (floor.wall <= 0 || sort.wall <= 0) {
            state.SkipWithError("the child process gave no figure");
            return;
        }
        pairs.add(sort, floor);
        state.SetIterationTime(sort.wall / 1000);
    }
    state.counters["rows"] = plainTable().rows() - 1;
    pairs.report(state, "sort");
}
BENCHMARK(sortingInAFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--sort-once") == 0 || std::strcmp(argv[1], "--floor-once") == 0))
        return runOnce(argv[1]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
