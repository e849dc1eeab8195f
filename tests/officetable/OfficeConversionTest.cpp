/*
 * Runs the office table reader against small shell scripts put in place of the office program, so
 * arguments, results and failures can be checked without a real conversion. One test follows a
 * sheet from input file to parsed rows, the other brings about each kind of failure. A guard sets
 * the program to run and has to be in place before the reader is called.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <vector>

#include "officetable/OfficeTable.h"
#include "platform/OfficeConverter.h"
#include "platform/TextFile.h"
#include "support/OfficeStub.h"
#include "support/QtPrinters.h"

namespace {

TEST(OfficeTableConversion, TheSourceIsCopiedUnderAFixedNameAndTheFormatsArePinned) {
    EXPECT_EQ(ЧтениеТаблицыОфиса::ФорматЛиста,
              "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,false,false,false,false,1");
    EXPECT_EQ(ЧтениеТаблицыОфиса::ФорматДокумента, "html:HTML (StarWriter):UTF8");
    QTemporaryDir folder;
    const QString log = folder.filePath("args.txt");
    // The script appends its arguments to the log, one a line, so that the second conversion does
    // not erase the first. It then skips to --outdir, takes the next argument as the folder and
    // writes the CSV there under the name source-Лист1.csv.
    OfficeProgramGuard guard(officeStub(folder, QStringLiteral(
                                                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\n"
                                                   "while [ \"$1\" != --outdir ]; do shift; done; out=$2\n"
                                                   "printf 'a,b\\r\\n1,\"2,5\"\\r\\n' > \"$out/source-Лист1.csv\"\n")
                                                   .arg(log)
                                                   .toUtf8()));
    // Blanks, a semicolon and an upper-case extension in the name must not reach the program,
    // which is given source.xls instead.
    const QString input = folder.filePath("Ведомость; rm -rf.XLS");
    ASSERT_TRUE(TextFile::writeBytes(input, "x"));
    const ИтогТаблицыОфиса result = ЧтениеТаблицыОфиса::Лист(input);
    ASSERT_TRUE(result.Удалось()) << result.Ошибка.toStdString();
    ASSERT_TRUE(result.Таблица);
    EXPECT_EQ(result.Таблица->Строки, (std::vector<QStringList>{{"a", "b"}, {"1", "2,5"}}));
    // (An .xls is converted twice: to CSV, and to .xlsx for its merged cells and hidden rows.)
    const QStringList arguments = QString::fromUtf8(*TextFile::readBytes(log)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(arguments.size(), 4);
    EXPECT_TRUE(arguments.contains("xlsx:Calc MS Excel 2007 XML"));
    EXPECT_TRUE(arguments.last().endsWith("/source.xls")) << arguments.last().toStdString();
    // The last --outdir belongs to the same run as the last argument, so the two can be compared.
    const qsizetype outdir = arguments.lastIndexOf("--outdir");
    ASSERT_GE(outdir, 0);
    EXPECT_EQ(arguments[outdir + 1] + "/source.xls", arguments.last());
    EXPECT_TRUE(arguments.contains(ЧтениеТаблицыОфиса::ФорматЛиста));
    // The temporary folder is gone with the run.
    EXPECT_FALSE(QDir(arguments[outdir + 1]).exists());
}

TEST(OfficeTableConversion, AMissingOrSlowLibreOfficeIsToldAndNothingIsRead) {
    QTemporaryDir folder;
    const QString input = folder.filePath("a.doc");
    ASSERT_TRUE(TextFile::writeBytes(input, "x"));
    {
        OfficeProgramGuard guard("/no/such/soffice");
        const ИтогТаблицыОфиса missing = ЧтениеТаблицыОфиса::Документ(input);
        EXPECT_EQ(missing.Отказ, OfficeConverter::Failure::NotInstalled);
        EXPECT_TRUE(missing.Ошибка.contains("libreoffice-writer-nogui"));
        EXPECT_TRUE(missing.Ошибка.contains("libreoffice-calc-nogui"));
        EXPECT_FALSE(missing.Таблица);
    }
    // The script sleeps for 30 seconds against a limit of 500 milliseconds, so the run is stopped
    // and reported as hung.
    OfficeProgramGuard guard(officeStub(folder, "sleep 30\n"));
    const ИтогТаблицыОфиса slow = ЧтениеТаблицыОфиса::Документ(input, 500);
    EXPECT_EQ(slow.Отказ, OfficeConverter::Failure::Hung);
    EXPECT_TRUE(slow.Ошибка.contains("остановлен")) << slow.Ошибка.toStdString();
    // A successful exit code is not enough: without an output file the run still counts as failed.
    OfficeProgramGuard silent(officeStub(folder, "exit 0\n"));
    EXPECT_EQ(ЧтениеТаблицыОфиса::Документ(input).Отказ, OfficeConverter::Failure::NoOutput);
}

}  // namespace
