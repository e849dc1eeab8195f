/*
 * Tests the conversion of a KLADR .mdb file into a cached database, and the CSV reader on its own.
 * Shell scripts take the place of the mdbtools programs, so each test controls the tables, rows
 * and failures. convert returns the path of the cache, or an empty string with the reason in
 * error. The export script's log lets the tests count its runs and thus tell a rebuild from a
 * reuse.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "address/AddressClassifier.h"
#include "address/CsvRows.h"
#include "address/KladrConversion.h"

namespace {

// Stubs of mdb-tables and mdb-export that write what the real ones would, and log their
// arguments and environment.
class Conversion : public ::testing::Test {
protected:
    void SetUp() override {
        folder = QDir::currentPath();
        log = folder + "/log.txt";
        // The list mixes letter case and includes a system table. Three exports are expected
        // later, so names are matched without regard to case and MSysObjects is passed over.
        writeScript("mdb-tables", "printf 'MSysObjects\\nkladr\\nStreet\\nDOMA\\n'\n");
        // The second argument is the table name and selects the CSV. The rows include a quoted
        // comma, doubled quotes, a line break inside a field and CRLF line ends.
        writeScript("mdb-export",
                    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\n"
                    "printf 'env %s\\n' \"$MDB_JET3_CHARSET\" >> '" + log + "'\n"
                    "case \"$2\" in\n"
                    "kladr) printf 'CODE,NAME,SOCR,INDEX,OCATD\\n\"7700000000000\",\"Москва, \"\"столица\"\"\",\"г\",\"101000\",\n"
                    "\"5000000000000\",\"Много\\nстрок\",\"обл\",,\"4600\"\\n' ;;\n"
                    "Street) printf 'Code,Name,Socr\\r\\n\"77000000000000100\",\"Ленина\",\"ул\"\\r\\n' ;;\n"
                    "*) printf 'CODE,NAME\\n' ;;\n"
                    "esac\n");
        KladrConversion::setTools(folder + "/mdb-tables", folder + "/mdb-export");
        // If the path went through a shell, $(touch x) would create a file named x, which the
        // first test looks for.
        source = folder + "/kladr $(touch x).mdb";
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Standard Jet DB");
    }
    // The tool paths are set through a static call and outlive the fixture object, so they are
    // reset for the next test.
    void TearDown() override { KladrConversion::setTools({}, {}); }

    void writeScript(const QString& name, const QString& body) {
        QFile file(folder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body).toUtf8());
        file.close();
        // A newly written file has no execute right, and without it the script could not be
        // started.
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    int exports() const {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly)) return 0;
        // Each export run logs one such line, so the count is the number of runs that had the
        // charset set; no log means none ran.
        return QString::fromUtf8(file.readAll()).count("env CP1251");
    }

    QString folder, log, source;
};

TEST_F(Conversion, BuildsOnceReusesAndRebuildsWhenTheSourceChanges) {
    QString error;
    const QString cache = KladrConversion::convert(source, {}, &error);
    ASSERT_FALSE(cache.isEmpty()) << error.toStdString();
    EXPECT_TRUE(cache.startsWith(QDir::fromNativeSeparators(qEnvironmentVariable("XDG_DATA_HOME")) + "/tessera/"));
    EXPECT_EQ(exports(), 3);
    // The path reached the stub as one argument, nothing of it run.
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(logFile.readAll()).contains(source + "\n"));
    EXPECT_FALSE(QFile::exists(folder + "/x"));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/x"));

    AddressClassifier classifier;
    ASSERT_TRUE(classifier.open(cache));
    const QList<СтрокаКладр> regions = classifier.регионы();
    ASSERT_EQ(regions.size(), 2);
    // In name order: «Много» before «Москва».
    EXPECT_EQ(regions[1].name, "Москва, \"столица\"");
    EXPECT_EQ(regions[1].index, "101000");
    EXPECT_EQ(regions[0].name, "Много\nстрок");
    EXPECT_EQ(regions[0].ocatd, "4600");
    // The arguments are the leading digits of the street code 77000000000000100: 77, then three
    // groups of 000.
    EXPECT_EQ(classifier.улицы("77", "000", "000", "000").size(), 1);
    classifier.close();

    EXPECT_EQ(KladrConversion::convert(source, {}, &error), cache);
    // The unchanged source adds no export. After bytes are appended to it, the three tables are
    // exported again, making 6, and the cache keeps its path.
    EXPECT_EQ(exports(), 3);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("more");
    file.close();
    EXPECT_EQ(KladrConversion::convert(source, {}, &error), cache);
    EXPECT_EQ(exports(), 6);
}

TEST_F(Conversion, FailingOrCancelledLeavesNoCache) {
    // The quoting closes the string, adds an apostrophe and reopens it, so the shell prints
    // "Couldn't open database." to stderr. The error must carry that text and the program's name.
    writeScript("mdb-export", "echo 'Couldn'\"'\"'t open database.' >&2; exit 1\n");
    QString error;
    EXPECT_EQ(KladrConversion::convert(source, {}, &error), "");
    EXPECT_TRUE(error.contains("mdb-export")) << error.toStdString();
    EXPECT_TRUE(error.contains("open database")) << error.toStdString();
    const QString cache = KladrConversion::cachePath(source);
    // Lists the whole cache folder at each call, so a temporary file left behind would show up as
    // well as the cache itself.
    const auto leftovers = [&] { return QDir(QFileInfo(cache).absolutePath()).entryList(QDir::Files); };
    EXPECT_FALSE(QFile::exists(cache));
    EXPECT_EQ(leftovers(), QStringList());

    writeScript("mdb-export", "printf 'CODE,NAME\\n\"7700000000000\",\"Москва\"\\n'\n");
    // A progress callback that returns false cancels the conversion, even though the export itself
    // succeeds.
    EXPECT_EQ(KladrConversion::convert(source, [](const QString&, qint64) { return false; }, &error), "");
    EXPECT_EQ(error, "Преобразование классификатора отменено.");
    EXPECT_FALSE(QFile::exists(cache));
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(Conversion, MissingToolsAndFilesAreNamed) {
    KladrConversion::setTools(folder + "/no-such-mdb-tables", {});
    QString error;
    EXPECT_EQ(KladrConversion::convert(source, {}, &error), "");
    EXPECT_EQ(error, "Не найдена программа mdb-tables: установите пакет mdbtools.");
    // The tool is still missing here, but the source file must be reported first. The search is
    // case sensitive, so the message about the tool, with its capital letter, would not match.
    EXPECT_EQ(KladrConversion::convert(folder + "/none.mdb", {}, &error), "");
    EXPECT_TRUE(error.contains("не найден"));
    writeScript("mdb-tables", "printf 'Other\\n'\n");
    KladrConversion::setTools(folder + "/mdb-tables", folder + "/mdb-export");
    EXPECT_EQ(KladrConversion::convert(source, {}, &error), "");
    EXPECT_TRUE(error.contains("нет таблицы KLADR"));
}

TEST(CsvRows, QuotesCommasLineBreaksAndChunks) {
    QList<QStringList> rows;
    CsvRows reader([&](const QStringList& fields) {
        rows << fields;
        return true;
    });
    // Four rows are expected: the quoted line break stays in its field, the empty line gives no
    // row, and the last row has no line end, so finish() must deliver it.
    const QByteArray text = "a,\"b,c\",\"d\"\"e\"\n\"x\ny\",,\"\"\r\nлишь\n\nпоследняя";
    // Single bytes split quote pairs, the CRLF and the two-byte Cyrillic letters between calls, so
    // the reader has to keep its state and not decode a lone byte.
    for (char ch : text) reader.feed(QByteArray(1, ch));
    reader.finish();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringList({"a", "b,c", "d\"e"}));
    EXPECT_EQ(rows[1], QStringList({"x\ny", "", ""}));
    EXPECT_EQ(rows[2], QStringList({"лишь"}));
    EXPECT_EQ(rows[3], QStringList({"последняя"}));
}

}  // namespace
