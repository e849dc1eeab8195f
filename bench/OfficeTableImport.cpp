// A coordinate table of 1,000 rows (and of 10, for LibreOffice's own start-up) read out of office
// files through LibreOffice: a spreadsheet (.xlsx, its first sheet as CSV) and a text document
// (.docx, its first table through HTML), each conversion in its own throwaway profile as the
// import runs it. The files are made by LibreOffice once, from CSV and HTML written here. Besides,
// without LibreOffice, the refusal of a crafted document's table whose merged cells cover too many
// places, and the reading of the HTML of a Writer table of 2,000 and of 20,000 points
// (support/WriterTableCopy.h: 2.7 and 27 MB, as LibreOffice writes a text document's table), whose
// time grows with the rows alone. Counter "rows": the rows read.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include "officetable/OfficeTable.h"
#include "platform/OfficeConverter.h"
#include "platform/TextFile.h"
#include "support/WriterTableCopy.h"

namespace {


QString convertedSample(const QString& name, const QByteArray& text, const QString& format) {
    static QTemporaryDir folder;
    const QString input = folder.filePath(name);
    TextFile::writeBytes(input, text);
    const QString out = folder.filePath(format.section(u':', 0, 0));
    QDir().mkpath(out);
    return OfficeConverter::convert({input}, format, out, 600000).outputs.value(0);
}

QString sheet(int rows) {
    QByteArray csv = "N,X,Y\r\n";
    for (int r = 1; r <= rows; ++r)
        csv += QStringLiteral("p%1,%2.125,%3.5\r\n").arg(r).arg(500000 + r).arg(2200000 + r).toUtf8();
    return convertedSample(QStringLiteral("rows%1.csv").arg(rows), csv, QStringLiteral("xlsx"));
}

QString document(int rows) {
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">";
    for (int r = 1; r <= rows; ++r)
        html += QStringLiteral("<tr><td>н%1</td><td>%2,125</td><td>%3,5</td></tr>")
                    .arg(r)
                    .arg(500000 + r)
                    .arg(2200000 + r)
                    .toUtf8();
    html += "</table></body></html>";
    return convertedSample(QStringLiteral("rows%1.html").arg(rows), html, QStringLiteral("docx:MS Word 2007 XML"));
}

template <ИтогТаблицыОфиса (*Read)(const QString&, int)>
void readTable(benchmark::State& state, const QString& path) {
    const int rows = static_cast<int>(state.range(0));
    if (!OfficeConverter::program()) {
        state.SkipWithError("LibreOffice (soffice) is not installed");
        return;
    }
    if (path.isEmpty()) {
        state.SkipWithError("LibreOffice did not make the sample file");
        return;
    }
    for (auto _ : state) {
        const ИтогТаблицыОфиса result = Read(path, 600000);
        if (!result.Таблица || result.Таблица->ЧислоСтрок() < rows) {
            state.SkipWithError("the table was not read whole");
            return;
        }
        benchmark::DoNotOptimize(result.Таблица->Строки.data());
    }
}

void Sheet(benchmark::State& state) {
    readTable<&ЧтениеТаблицыОфиса::Лист>(state, sheet(static_cast<int>(state.range(0))));
}
void Document(benchmark::State& state) {
    readTable<&ЧтениеТаблицыОфиса::Документ>(state, document(static_cast<int>(state.range(0))));
}

// The table of a crafted document read out of its HTML: one cell merged over a thousand columns
// and 65,536 rows above 20,000 empty rows (a 180 KB file), which the reader refuses as too large.
void CraftedMergedTable(benchmark::State& state) {
    QByteArray html = "<table><tr><td colspan=\"1000\" rowspan=\"65536\">x</td></tr>";
    for (int r = 0; r < 20000; ++r)
        html += "<tr></tr>";
    html += "</table>";
    for (auto _ : state) {
        bool tooLarge = false;
        benchmark::DoNotOptimize(ЧтениеТаблицыОфиса::ИзHtml(html, &tooLarge));
        if (!tooLarge) {
            state.SkipWithError("the crafted table was not refused");
            return;
        }
    }
}

void WriterTableHtml(benchmark::State& state) {
    const QByteArray html = копияТаблицыWriter(static_cast<int>(state.range(0))).html.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        const std::optional<ТаблицаОфиса> table = ЧтениеТаблицыОфиса::ИзHtml(html);
        rows = table ? table->ЧислоСтрок() : 0;
    }
    if (rows != state.range(0))
        state.SkipWithError("the table was not read row for row");
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(WriterTableHtml)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(CraftedMergedTable)->Unit(benchmark::kMillisecond);
BENCHMARK(Sheet)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(Document)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

BENCHMARK_MAIN();
