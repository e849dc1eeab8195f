#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <random>

#include "plan/PlanFileFormat.h"
#include "planfile/PlanFileLines.h"
#include "platform/CodePage.h"
#include "platform/ContentHash.h"
#include "support/QtPrinters.h"

namespace {
namespace plan_file_lines_test {

// The lines of a file read piece by piece, as one pass gives them.
QStringList linesByPieces(const QString& path, bool* utf8) {
    const СтрокиФайлаПлана file(path);
    EXPECT_TRUE(file.открыт());
    *utf8 = file.utf8();
    QStringList lines;
    file.обойти([&](QStringView line) {
        lines << line.toString();
        return true;
    });
    return lines;
}

// The lines of the same bytes decoded and split whole.
QStringList linesWhole(const QByteArray& bytes, bool* utf8) {
    QStringList lines;
    const QString text = CodePage::decodeDetectingUtf8(bytes, utf8);
    for (QStringView line : ФорматПлана::РазбитьНаСтроки(text))
        lines << line.toString();
    return lines;
}

struct PieceSizeGuard {
    ~PieceSizeGuard() { СтрокиФайлаПлана::установитьРазмерКуска(1 << 20); }
};

}  // namespace plan_file_lines_test

// Files of every kind of line end, code page and UTF-8 text (with and without its mark, with
// characters of two, three and four bytes), a final line without its end and bytes that are
// not UTF-8, read in pieces of 1 to 7 bytes and of a megabyte: the same lines and the same
// encoding as the whole file decoded and split at once, and the hash of the whole file.
TEST(PlanFileLines, PiecesGiveTheLinesOfTheWholeText) {
    using namespace plan_file_lines_test;
    PieceSizeGuard restore;
    QTemporaryDir dir;
    const QString path = dir.path() + "/План.vmr";
    const QString sample = QStringLiteral("\"Раздел\",\"ОбразуемыеУчастки\"\r\n\r\nα€😀 \"x\"\r\"y\"\n\n\"конец\"\r\n\r");
    QList<QByteArray> files = {
        *CodePage::encode(QStringLiteral("\"Тессера\",\"1\"\r\n\"Раздел\"\r\r\n\nпоследняя")),
        sample.toUtf8(),
        QByteArray("\xEF\xBB\xBF") + sample.toUtf8(),
        QByteArray("ascii only\r\nline\n"),
        QByteArray("\xEF\xBB\xBF"),
        QByteArray("\xD0"),
        sample.toUtf8() + QByteArray("\xD0"),
        QByteArray("\xF0\x9F\x98"),
        QByteArray(),
        QByteArray("\r\n\r\n"),
    };
    std::mt19937 random(11);
    for (int i = 0; i < 30; ++i) {
        QByteArray bytes;
        const int length = static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k) {
            static const QByteArray pieces[] = {"\r", "\n", "\r\n", "\"", "a", "\xD0\xB9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF", "\0"};
            bytes += pieces[random() % (i % 2 ? 8 : 10)];
        }
        files << bytes;
    }
    for (const QByteArray& bytes : files) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        bool wholeUtf8 = false;
        const QStringList expected = linesWhole(bytes, &wholeUtf8);
        for (qsizetype size : {1, 2, 3, 4, 5, 7, 1 << 20}) {
            SCOPED_TRACE(bytes.toHex().toStdString() + " in pieces of " + std::to_string(size));
            СтрокиФайлаПлана::установитьРазмерКуска(size);
            bool utf8 = false;
            EXPECT_EQ(linesByPieces(path, &utf8), expected);
            EXPECT_EQ(utf8, wholeUtf8);
            // The pass that picks lines hashes every byte it reads, a mark of UTF-8 too; a
            // file no pass read whole is read for its hash.
            const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
            const СтрокиФайлаПлана lines(path);
            lines.отобрать({QStringLiteral("Раздел")}, [](qsizetype, QStringView) {});
            EXPECT_EQ(lines.хэш(), hash);
            EXPECT_EQ(lines.хешСодержимого(), ХешСодержимого::из(bytes));
            EXPECT_EQ(СтрокиФайлаПлана(path).хэш(), hash);
            EXPECT_EQ(СтрокиФайлаПлана(path).хешСодержимого(), ХешСодержимого::из(bytes));
        }
    }
}

// The hashes are of the bytes the reading took, even when first asked for after the file changed
// (a save then compares the file with what was read, a mark of a cut save is judged by it); the
// pass after the reading goes over those bytes too.
TEST(PlanFileLines, TheHashesAreOfTheBytesRead) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/План.vmr";
    const auto write = [&](const QByteArray& bytes) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    const QByteArray read = *CodePage::encode(QStringLiteral("\"Раздел\",\"Титул\"\r\n\"Титул\",\"1\",\"Поле\",\"прочитано\"\r\n"));
    const QByteArray later = *CodePage::encode(QStringLiteral("\"Раздел\",\"Титул\"\r\n\"Титул\",\"1\",\"Поле\",\"изменено\"\r\n"));
    write(read);
    const СтрокиФайлаПлана lines(path);
    EXPECT_EQ(lines.отобрать({QStringLiteral("Раздел")}, [](qsizetype, QStringView) {}), 2);
    write(later);
    EXPECT_EQ(lines.хэш(), QCryptographicHash::hash(read, QCryptographicHash::Sha256));
    EXPECT_EQ(lines.хешСодержимого(), ХешСодержимого::из(read));
    QStringList seen;
    lines.обойти([&](QStringView line) {
        seen << line.toString();
        return true;
    });
    EXPECT_EQ(seen.value(1), QStringLiteral("\"Титул\",\"1\",\"Поле\",\"прочитано\""));
    EXPECT_NE(ХешСодержимого::из(read), ХешСодержимого::из(later));
    EXPECT_EQ(СтрокиФайлаПлана(path).хешСодержимого(), ХешСодержимого::из(later));
}

// A pass stops at the line its visitor refuses.
TEST(PlanFileLines, APassStopsWhereTheVisitorSays) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/План.vmr";
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("\"a\"\r\n\"b\"\r\n\"c\"\r\n");
    out.close();
    QStringList seen;
    СтрокиФайлаПлана(path).обойти([&](QStringView line) {
        seen << line.toString();
        return line != u"\"b\"";
    });
    EXPECT_EQ(seen, (QStringList{"\"a\"", "\"b\""}));
    EXPECT_FALSE(СтрокиФайлаПлана(dir.path() + "/нет.vmr").открыт());
}

}  // namespace
