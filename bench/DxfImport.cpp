// The drawing import: a generated 50 MB DXF (about 10 MB of HEADER, TABLES and BLOCKS, then
// 1,000 LWPOLYLINEs of 100 vertices among TEXT, ARC, HATCH and INSERT entities) taken by the
// coordinate import command without its dialogs into the drawing of plots; and the DXF reader
// alone over 50 MB of polyline vertices.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cmath>

#include "BenchHome.h"
#include "ConfirmingImportDialogs.h"
#include "YesPrompter.h"
#include "app/UserFolders.h"
#include "coordimport/CoordinateImportCommand.h"
#include "coordimport/DxfReader.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanDocumentTables.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"

namespace {

// A binary megabyte: 50 of them are 52,428,800 bytes.
constexpr qsizetype kMegabyte = 1024 * 1024;

// Appends one DXF group, its code on one line and its value on the next. The readers of such a
// file tell codes from values by this alternation alone, so a value must not contain a line break.
void Pair(QByteArray& out, const char* code, const QByteArray& value) {
    out += code;
    out += "\r\n";
    out += value;
    out += "\r\n";
}
// Fixed notation with four decimals keeps large coordinates free of exponents: 2200100 is written
// as 2200100.0000.
QByteArray Number(double value) { return QByteArray::number(value, 'f', 4); }

// Writes one closed contour, a circle of radius 100 cut into equal steps. The number in group 90
// has to match the vertices that follow, and group 5 holds the index in hexadecimal as the
// entity's handle.
void Polyline(QByteArray& out, int index, int vertices) {
    Pair(out, "  0", "LWPOLYLINE");
    Pair(out, "  5", QByteArray::number(index, 16));
    Pair(out, "100", "AcDbEntity");
    Pair(out, "  8", "Участки");
    Pair(out, "100", "AcDbPolyline");
    Pair(out, " 90", QByteArray::number(vertices));
    // Flag 1 closes the polyline, so the first vertex is not written again at the end.
    Pair(out, " 70", "     1");
    // Centres stand 300 apart in rows of 40, which leaves 100 between neighbouring circles. Index
    // 41 falls in column 1 of row 1, at 2200300, 480300.
    const double cx = 2200000.0 + 300.0 * (index % 40), cy = 480000.0 + 300.0 * (index / 40);
    for (int i = 0; i < vertices; ++i) {
        const double a = 6.283185307179586 * i / vertices;
        Pair(out, " 10", Number(cx + 100 * std::cos(a)));
        Pair(out, " 20", Number(cy + 100 * std::sin(a)));
    }
}

// Writes one TEXT, ARC, HATCH and INSERT. They use groups 10 and 20 for their points just as a
// polyline does for its vertices, so a reader has to go by the entity a group belongs to.
void Filler(QByteArray& out, int index) {
    Pair(out, "  0", "TEXT");
    Pair(out, "  8", "Подписи");
    Pair(out, " 10", Number(100.0 + index));
    Pair(out, " 20", Number(200.0 + index));
    Pair(out, " 40", "2.5");
    Pair(out, "  1", "Участок " + QByteArray::number(index));
    Pair(out, "  0", "ARC");
    Pair(out, " 10", Number(300.0 + index));
    Pair(out, " 20", Number(400.0 + index));
    Pair(out, " 40", "12.0");
    Pair(out, " 50", "0.0");
    Pair(out, " 51", "90.0");
    Pair(out, "  0", "HATCH");
    Pair(out, "  2", "SOLID");
    Pair(out, " 91", "1");
    for (int i = 0; i < 8; ++i) {
        Pair(out, " 10", Number(500.0 + i));
        Pair(out, " 20", Number(600.0 + i));
    }
    Pair(out, "  0", "INSERT");
    Pair(out, "  2", "Знак");
    Pair(out, " 10", Number(700.0 + index));
    Pair(out, " 20", Number(800.0 + index));
}

// HEADER, TABLES and BLOCKS of about `size` bytes.
void Preamble(QByteArray& out, qsizetype size) {
    Pair(out, "  0", "SECTION");
    Pair(out, "  2", "HEADER");
    // The limits here and below are compared with the whole buffer, not with the section, so out
    // has to come in empty for the three sections to take about a third of size each.
    for (int i = 0; out.size() < size / 3; ++i) {
        Pair(out, "  9", "$VAR" + QByteArray::number(i));
        Pair(out, " 40", Number(i * 0.5));
    }
    Pair(out, "  0", "ENDSEC");
    Pair(out, "  0", "SECTION");
    Pair(out, "  2", "TABLES");
    for (int i = 0; out.size() < 2 * size / 3; ++i) {
        Pair(out, "  0", "LAYER");
        Pair(out, "  2", "Слой" + QByteArray::number(i));
        Pair(out, " 70", "     0");
        Pair(out, " 62", "7");
    }
    Pair(out, "  0", "ENDSEC");
    Pair(out, "  0", "SECTION");
    Pair(out, "  2", "BLOCKS");
    for (int i = 0; out.size() < size; ++i) {
        Pair(out, "  0", "BLOCK");
        Pair(out, "  2", "B" + QByteArray::number(i));
        Pair(out, "  0", "LINE");
        Pair(out, " 10", "0.0");
        Pair(out, " 20", "0.0");
        Pair(out, " 11", "1.0");
        Pair(out, " 21", "1.0");
        Pair(out, "  0", "ENDBLK");
    }
    Pair(out, "  0", "ENDSEC");
}

QByteArray Drawing() {
    QByteArray out;
    // Reserved a little above the final size, so that the buffer is not copied over and over as it
    // grows.
    out.reserve(52 * kMegabyte);
    Preamble(out, 10 * kMegabyte);
    Pair(out, "  0", "SECTION");
    Pair(out, "  2", "ENTITIES");
    // Filler enough between the polylines to bring the file to 50 MB.
    QByteArray sample;
    Filler(sample, 0);
    QByteArray polyline;
    Polyline(polyline, 0, 100);
    // The 40 MB left after the preamble, less the polylines, are shared among 1000 gaps, rounded
    // down. In UTF-8 a polyline takes about 3.8 KB and a filler about 0.5 KB, which gives 76
    // fillers before each polyline.
    const qsizetype fillers = (40 * kMegabyte - 1000 * polyline.size()) / sample.size() / 1000;
    for (int p = 0; p < 1000; ++p) {
        for (qsizetype f = 0; f < fillers; ++f)
            Filler(out, p);
        Polyline(out, p, 100);
    }
    Pair(out, "  0", "ENDSEC");
    Pair(out, "  0", "EOF");
    return out;
}

// Sets up a plan with one section and a field for its points, then times the import command from
// the chosen file to the filled grid. The drawing is generated and written to disk once, before
// the timing.
void BM_DxfImport50MB(benchmark::State& state) {
    const QString home = ДомБенчмаркаСОписаниями();
    QDir().mkpath(home + "/Импорт");
    папкиПользователя().ПапкаИмпорта = home + "/Импорт";
    const QString path = home + "/Импорт/drawing.dxf";
    const QByteArray bytes = Drawing();
    {
        // The inner block closes the file, and so flushes it, before an import opens it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    YesPrompter prompter;
    // Held in a named variable so that it lasts until the function ends; a temporary would be gone
    // before the loop.
    const Service<Prompter>::Scope prompterInstalled(prompter);
    RecordingStatusSink status;
    ConfirmingCoordinateWindow window;
    ScriptedFileChooser chooser;

    PlanDocument plan;
    ТаблицаРастров rasters;
    СредаОписаний env(plan, rasters);
    env.ОчиститьРедактор();
    const QString section = "ЧертежУчастков";
    const int s = НомерРаздела(section);
    plan.УстановитьЭкземпляр(s, 1, true);
    plan.УстановитьЧислоЭкземпляров(s, 1);
    СоздатьПоляПлана(plan, env.описания(), 9000);
    const int field = НомерЭлемента(1, env.описания().НомерЗакладки("ЧУТочки"));
    // The function passed in refers to env, so env has to outlive tables.
    const ТаблицыДокумента tables(plan, 8, {{section, "Чертеж"}},
                                  [&](const QString& key) { return env.описания().НомерЗакладки(key); });
    const МестоИмпорта place{section, "Чертеж", field};
    ПараметрыВставки options;
    СтилиТочекПоУмолчанию styles;
    int written = 0;
    for (auto _ : state) {
        // Each import has to start from the same state: the grid is cut back to two rows and
        // cleared, the options return to their defaults and the chooser is given its answers
        // again, all with the clock stopped.
        state.PauseTiming();
        TextGrid* grid = plan.grid(field);
        grid->setRows(2);
        grid->clearData();
        options = {};
        chooser.choose(path);
        chooser.leaveOnFilter(6);
        state.ResumeTiming();
        ИмпортТочек(env, tables, options, styles, window).Выполнить(place);
        // Overwritten at each pass, so the counter shows the rows after the last import and not a
        // sum.
        written = grid->rows();
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / kMegabyte;
    state.counters["rows"] = written;
    state.SetLabel(status.currentStatus().toStdString());
}

// Feeds the reader from memory, with no file, command or plan involved, so the time is that of
// reading polylines and collecting their points.
void BM_DxfReaderVertices50MB(benchmark::State& state) {
    QByteArray bytes;
    bytes.reserve(51 * kMegabyte);
    Pair(bytes, "  0", "SECTION");
    Pair(bytes, "  2", "ENTITIES");
    // Stops at the first polyline that reaches 50 MB. The excess is less than one polyline, about
    // 3.8 KB, which the reserved 51 MB take in.
    for (int p = 0; bytes.size() < 50 * kMegabyte; ++p)
        Polyline(bytes, p, 100);
    Pair(bytes, "  0", "ENDSEC");
    size_t points = 0;
    for (auto _ : state) {
        ПараметрыВставки options;
        ОкноИмпортаТочек window;  // a drawing asks nothing
        // A new run for each pass starts with an empty set of points, so the count is that of one
        // reading.
        ПрогонИмпортаТочек run(options, window);
        ЧтениеDXF::ПрочитатьБайты(bytes, run);
        points = run.Набор.ТочкиЧертежа.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
    // Bytes over all iterations, from which the library derives the rate per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

}  // namespace

// The count is fixed at three, so the library does not repeat these long passes to find a number
// of iterations for itself.
BENCHMARK(BM_DxfImport50MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfReaderVertices50MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
