// A coordinate table of 1,000 rows read out of office files through LibreOffice: a spreadsheet
// (.xlsx, its first sheet as CSV) and a text document (.docx, its first table through HTML),
// each conversion in its own throwaway profile as the import runs it. The files are made by
// LibreOffice once, from CSV and HTML written here.
#include <benchmark/benchmark.h>

#include "import/OfficeTable.h"
#include "platform/OfficeConverter.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 1000;

QString convertedSample(const QString& name, const QByteArray& text, const QString& format) {
    static QTemporaryDir folder;
    const QString input = folder.filePath(name);
    TextFile::writeBytes(input, text);
    const QString out = folder.filePath(format.section(u':', 0, 0));
    QDir().mkpath(out);
    return OfficeConverter::convert({input}, format, out, 600000).outputs.value(0);
}

QString sheet() {
    static const QString path = [] {
        QByteArray csv = "N,X,Y\r\n";
        for (int r = 1; r <= kRows; ++r)
            csv += QStringLiteral("p%1,%2.125,%3.5\r\n").arg(r).arg(500000 + r).arg(2200000 + r).toUtf8();
        return convertedSample(QStringLiteral("rows.csv"), csv, QStringLiteral("xlsx"));
    }();
    return path;
}

QString document() {
    static const QString path = [] {
        QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">";
        for (int r = 1; r <= kRows; ++r)
            html += QStringLiteral("<tr><td>н%1</td><td>%2,125</td><td>%3,5</td></tr>")
                        .arg(r)
                        .arg(500000 + r)
                        .arg(2200000 + r)
                        .toUtf8();
        html += "</table></body></html>";
        return convertedSample(QStringLiteral("rows.html"), html, QStringLiteral("docx:MS Word 2007 XML"));
    }();
    return path;
}

template <ИтогТаблицыОфиса (*Read)(const QString&, int)>
void readTable(benchmark::State& state, const QString& path) {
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
        if (!result.Таблица || result.Таблица->ЧислоСтрок() != kRows) {
            state.SkipWithError("the table was not read whole");
            return;
        }
        benchmark::DoNotOptimize(result.Таблица->Строки.data());
    }
}

void SheetOf1000Rows(benchmark::State& state) { readTable<&ЧтениеТаблицыОфиса::Лист>(state, sheet()); }
void DocumentOf1000Rows(benchmark::State& state) { readTable<&ЧтениеТаблицыОфиса::Документ>(state, document()); }

}  // namespace

BENCHMARK(SheetOf1000Rows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(DocumentOf1000Rows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
