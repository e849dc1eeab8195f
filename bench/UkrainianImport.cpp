// The Ukrainian exchange file import on a large generated file: 100,000 points, 20,000 lines of
// six points (each sharing its last point with the next line) and 2,000 parcels of ten lines,
// every parcel chosen. Measured: reading the file, following every boundary to its points,
// the contour starts and the writing of the points into a table, as the import does after its
// dialogs.
//   build/bench/bench_UkrainianImport
#include <benchmark/benchmark.h>

#include <QString>

#include "extractimport/generations/UkrainianImport.h"
#include "geometry/ContourNormalisation.h"
#include "geometry/PointTableWriter.h"
#include "plan/TextGrid.h"
#include "xml/XmlDocument.h"

namespace {

// The three sizes hang together: a line advances by five points, so 20,000 lines go once round the
// 100,000 points, and линий must divide evenly by участков for every line to be used.
constexpr int точек = 100000;
constexpr int линий = 20000;
constexpr int участков = 2000;

QByteArray файл() {
    QByteArray s = "<UkrainianCadastralExchangeFile><InfoPart><MetricInfo><PointInfo>";
    s.reserve(16 * 1024 * 1024);
    // No two points coincide, since i / 300 and i % 300 together are unique: i = 301 gives X
    // 5000001,1 and Y 1000001. The fraction of X is written after a comma.
    for (int i = 0; i < точек; ++i)
        s += "<Point><UIDP>" + QByteArray::number(i) + "</UIDP><X>" + QByteArray::number(5000000 + i / 300) + "," +
             QByteArray::number(i % 100) + "</X><Y>" + QByteArray::number(1000000 + i % 300) + "</Y></Point>";
    s += "</PointInfo><Polyline>";
    for (int k = 0; k < линий; ++k) {
        s += "<PL><ULID>" + QByteArray::number(k) + "</ULID><Points>";
        for (int j = 0; j < 6; ++j)
            s += "<P>" + QByteArray::number((5 * k + j) % точек) + "</P>";
        s += "</Points></PL>";
    }
    s += "</Polyline></MetricInfo><CadastralZoneInfo><KOATUU>1</KOATUU><CadastralZoneNumber>2</CadastralZoneNumber>"
         "<CadastralQuarters><CadastralQuarterInfo><Parcels>";
    for (int p = 0; p < участков; ++p) {
        s += "<ParcelInfo><ParcelMetricInfo><Externals><Boundary><Lines>";
        for (int l = 0; l < линий / участков; ++l)
            s += "<Line><ULID>" + QByteArray::number(p * (линий / участков) + l) + "</ULID></Line>";
        s += "</Lines></Boundary></Externals></ParcelMetricInfo></ParcelInfo>";
    }
    s += "</Parcels></CadastralQuarterInfo></CadastralQuarters></CadastralZoneInfo></InfoPart>"
         "</UkrainianCadastralExchangeFile>";
    return s;
}

void BM_UkrainianImport(benchmark::State& state) {
    const QByteArray bytes = файл();
    std::size_t gathered = 0;
    for (auto _ : state) {
        XmlDocument doc;
        // The pugi nodes used below are handles into doc, so it has to outlive them.
        doc.loadBytes(bytes);
        const ФайлУкраины ф = РазобратьФайлУкраины(doc.documentElement());
        СборТочекУкраины сбор(ф, ТочкиУкраины(ф, СтилиТочекПоУмолчанию{}));
        // Steps by position from the zone past KOATUU and CadastralZoneNumber to
        // CadastralQuarters, then down to Parcels; changing the order of the elements in файл
        // breaks this path.
        const pugi::xml_node parcels =
            ф.кадастровыеЗоны.front().first_child().next_sibling().next_sibling().first_child().first_child();
        int b = 0;
        for (pugi::xml_node p = parcels.first_child(); p; p = p.next_sibling(), ++b)
            сбор.ИмпортГраницУкраина(p.first_child(), QStringLiteral(" 1 2 ЗУ ") + QString::number(b + 1));
        // A reference into сбор, not a copy: the flag set next lands on the collected points
        // themselves, ahead of the search for contour starts.
        МассивТочек& точки = сбор.собранные();
        точки.front().НеНормализовать = true;
        const МассивНачал начала = СовпадающиеТочки(точки);
        TextGrid grid;
        grid.setCols(9);
        grid.setRows(2);
        ГрафыЗаписиТочек графы;
        графы.Обозначение = 2;
        графы.X = 3;
        графы.Y = 4;
        графы.Контур = 1;
        ТочкиВТаблицу(grid, точки, начала, графы, {});
        gathered = точки.size();
        benchmark::DoNotOptimize(grid.rows());
    }
    state.counters["points"] = static_cast<double>(gathered);
    state.counters["MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
// The count is fixed at three, so the library does not choose one from the running time.
BENCHMARK(BM_UkrainianImport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
