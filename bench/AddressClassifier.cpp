// The address classifier at the size of a large KLADR file: 200,000 places, 1,000,000
// streets and 1,000,000 house rows, converted once through the conversion (stub mdbtools
// programs that print the generated tables), then every list and look-up.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "address/AddressClassifier.h"
#include "address/HouseLookup.h"
#include "address/KladrConversion.h"

namespace {

// The function-local static is created on the first call and removed with its contents when the
// program ends. Every path below is built from it, so nothing may keep using the tables or scripts
// after static destruction.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Zero padding fixes the widths at 2, 3, 3 and 3 digits, so code(40, 12, 5, 7) gives
// "40012005007". A part wider than its field would lengthen the result and shift the digits after
// it.
QString code(int r, int d, int c, int l) {
    return QString::asprintf("%02d%03d%03d%03d", r, d, c, l);
}

// The loops run 80 × 25 × 10 × 10 = 200,000 times, and the inner one adds five street rows and
// five house rows each time. The three files are flushed and closed by their destructors on
// return, which has to happen before the stub programs print them.
void writeTables() {
    const QString base = folder().path();
    QFile kladr(base + "/kladr.csv"), street(base + "/street.csv"), doma(base + "/doma.csv");
    kladr.open(QIODevice::WriteOnly);
    street.open(QIODevice::WriteOnly);
    doma.open(QIODevice::WriteOnly);
    kladr.write("CODE,NAME,SOCR,INDEX,OCATD\n");
    street.write("CODE,NAME,SOCR,INDEX,OCATD\n");
    doma.write("CODE,NAME,SOCR,INDEX,OCATD\n");
    int places = 0;
    for (int r = 1; r <= 80; ++r)
        for (int d = 0; d < 25; ++d)
            for (int c = 0; c < 10; ++c)
                for (int l = 0; l < 10; ++l) {
                    const QString place = code(r, d, c, l);
                    kladr.write(QString("\"%100\",\"Место %2\",\"нп\",\"1%3\",\"4%4\"\n")
                                    .arg(place).arg(places).arg(places % 100000, 5, 10, QChar('0'))
                                    .arg(places, 10, 10, QChar('0'))
                                    .toUtf8());
                    for (int s = 1; s <= 5; ++s) {
                        street.write(QString("\"%1%200\",\"Улица %3\",\"ул\",\"1%4\",\"\"\n")
                                         .arg(place).arg(s, 4, 10, QChar('0')).arg(places * 5 + s).arg(s)
                                         .toUtf8());
                        doma.write(QString("\"%1%20001\",\"Н(1-99),Ч(2-50),25к1,двлд5\",\"ДОМ\",\"1%3\",\"\"\n")
                                       .arg(place).arg(s, 4, 10, QChar('0')).arg(s)
                                       .toUtf8());
                    }
                    // Raised only after the street loop, so a place and its streets are written
                    // from the same number. Counting starts at 0: region 40, district 12, city 5,
                    // locality 7 has (39 × 25 + 12) × 100 + 57 = 98,757.
                    ++places;
                }
}

// The body must bring its own final newline. The file is closed before it becomes executable,
// because Linux refuses to run a file that is still open for writing.
void script(const QString& name, const QString& body) {
    QFile file(folder().path() + '/' + name);
    file.open(QIODevice::WriteOnly);
    file.write(("#!/bin/sh\n" + body).toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// The initialiser runs once, on the first call; later calls only return the same object, which is
// never deleted and so stays valid until the process exits.
AddressClassifier& classifier() {
    static AddressClassifier* opened = [] {
        // Set before the conversion and the opening, so that whatever finds the user's data folder
        // through this variable ends up in the temporary folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder().path() + "/data"));
        writeTables();
        const QString base = folder().path();
        script("mdb-tables", "printf 'KLADR\\nSTREET\\nDOMA\\n'\n");
        // The stub looks only at its second argument, the table name, and any name other than
        // KLADR or STREET prints the house rows. The single quotes keep a path with spaces in one
        // piece.
        script("mdb-export", "case \"$2\" in KLADR) cat '" + base + "/kladr.csv';; STREET) cat '" + base +
                                 "/street.csv';; *) cat '" + base + "/doma.csv';; esac\n");
        QFile source(base + "/kladr.mdb");
        source.open(QIODevice::WriteOnly);
        // The stubs never read this file; their rows come from the CSV files alone.
        source.write("Jet");
        source.close();
        KladrConversion::setTools(base + "/mdb-tables", base + "/mdb-export");
        // Started after the tables and scripts are written, so the printed time covers the
        // conversion only.
        QElapsedTimer clock;
        clock.start();
        QString error;
        const QString cache = KladrConversion::convert(source.fileName(), {}, &error);
        std::printf("Conversion of 2,200,000 rows: %.1f s (%s)\n", clock.elapsed() / 1000.0,
                    qPrintable(error.isEmpty() ? QStringLiteral("ok") : error));
        auto* result = new AddressClassifier;
        result->open(cache);
        return result;
    }();
    return *opened;
}

// In this and the following benchmarks the look-up's result goes to DoNotOptimize, so the compiler
// cannot drop the call.
void BM_Regions(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(classifier().регионы());
}
void BM_Districts(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(classifier().районы("40"));
}
void BM_CitiesOfDistrict(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(classifier().городаРайона("40", "012"));
}
void BM_CitiesOfRegion(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(classifier().городаРегиона("40"));
}
void BM_Localities(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(classifier().населенныеПункты("40", "012", "005"));
}
// The arguments are text with the same zero-padded widths as in code(), and their values lie
// inside the loop ranges of writeTables(); keep both true when changing either side.
void BM_Streets(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(classifier().улицы("40", "012", "005", "007"));
}
void BM_PlaceLookup(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(classifier().место("40", "012", "005", "007"));
}
void BM_StreetLookup(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(classifier().улица("40", "012", "005", "007", "0003"));
}
// Each iteration times fetching the street's house rows, building the key and searching the rows,
// not the search alone.
void BM_HouseLookup(benchmark::State& state) {
    for (auto _ : state) {
        const QList<СтрокаКладр> rows = classifier().дома("40", "012", "005", "007", "0003");
        benchmark::DoNotOptimize(НайтиДом(rows, КлючДома("25 д", "1 корп", "")));
    }
}

BENCHMARK(BM_Regions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Districts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CitiesOfRegion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CitiesOfDistrict)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Localities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Streets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreetLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HouseLookup)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Called here so that the conversion is finished before any benchmark is timed; otherwise the
    // first one to run would include it. It also runs whatever benchmark flags are given.
    classifier();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
