// Point tables typed from known shapes (support/ShapeTables.h, read by support/ShapeTableReaders.h): a million tables with a fixed seed,
// half typed right and half with one fault each, every one read by the check before the readers,
// the contours of the area and the rings of the export. The counters: the tables, those the readers
// gave the shape's figures for, those the check named, the silent wrong figures (must be 0: a figure
// that is neither the shape's nor a refusal), the tables typed right that were refused (must be 0),
// the tables of pieces typed end to start that gave anything but the shape's figures (must be 0),
// and for each fault its tables, the named and the wrong figures (pieces out of their order, one
// typed the other way or one left out: every one named). The first wrong tables are printed to the
// error stream.
// TESSERA_SHAPE_TABLES sets another count of tables; TESSERA_SHAPE_OUTCOMES names a file that gets
// one letter a table (F the shape's figures, N named, W a wrong figure), so that two builds can be
// compared table by table over the same tables.
// The same tables go through a build before the topology of the rings was read: this file and the
// support headers compile there too.
//
// Run: build/bench/bench_PointTableShapes
// Links: export
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdio>
#include <random>

#include "support/ShapeTableReaders.h"

namespace {

void shapes(benchmark::State& state) {
    using namespace shape_tables;
    const QByteArray wanted = qgetenv("TESSERA_SHAPE_TABLES");
    const long long count = wanted.isEmpty() ? 1000000 : wanted.toLongLong();
    long long tables = 0, figures = 0, named = 0, wrong = 0, refusedRight = 0, printed = 0, piecesNotShape = 0;
    std::array<long long, kПриемов> wrongBy{}, tablesBy{}, namedBy{};
    const QByteArray outcomesPath = qgetenv("TESSERA_SHAPE_OUTCOMES");
    std::FILE* outcomes = outcomesPath.isEmpty() ? nullptr : std::fopen(outcomesPath.constData(), "wb");
    for (auto _ : state) {
        std::mt19937 rng(162);
        for (long long n = 0; n < count; ++n) {
            const Случай c = случай(rng);
            const Прочтение read = прочитать(c.фигура, c.набор, c.сетка);
            const auto fault = static_cast<size_t>(c.набор.прием);
            ++tables;
            ++tablesBy[fault];
            piecesNotShape += c.набор.прием == Прием::Верно && c.набор.вид == ВидТаблицы::Части &&
                              read.исход != Исход::Фигура;
            if (outcomes)
                std::fputc(read.исход == Исход::Фигура ? 'F' : read.исход == Исход::Назван ? 'N' : 'W', outcomes);
            switch (read.исход) {
            case Исход::Фигура:
                ++figures;
                break;
            case Исход::Назван:
                ++named;
                ++namedBy[fault];
                refusedRight += c.набор.прием == Прием::Верно && read.проверкой;
                break;
            case Исход::Неверно:
                ++wrong;
                ++wrongBy[fault];
                if (printed++ < 5)
                    std::fprintf(stderr, "%s: %s\n%s\n\n", имяПриема(c.набор.прием), qPrintable(read.почему),
                                 qPrintable(показать(c.сетка)));
                break;
            }
        }
    }
    if (outcomes)
        std::fclose(outcomes);
    state.counters["tables"] = static_cast<double>(tables);
    state.counters["shape"] = static_cast<double>(figures);
    state.counters["named"] = static_cast<double>(named);
    state.counters["wrong"] = static_cast<double>(wrong);
    state.counters["refused_right"] = static_cast<double>(refusedRight);
    state.counters["pieces_not_shape"] = static_cast<double>(piecesNotShape);
    for (size_t p = 0; p < wrongBy.size(); ++p)
        std::fprintf(stderr, "%-32s tables %9lld  named %9lld  wrong %lld\n", имяПриема(static_cast<Прием>(p)),
                     tablesBy[p], namedBy[p], wrongBy[p]);
}
BENCHMARK(shapes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
