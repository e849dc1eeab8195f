/*
 * Pins down how a description text is cut into items: an apostrophe ends an item, a fixed number
 * of items makes a record, and irregular layout is noted while the items are still kept. The table
 * of cases parses strings in memory, and the separate tests cover reading from a file and a
 * missing file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "model/DescriptionText.h"
#include "support/QtPrinters.h"

namespace {

// Only the number of notes is expected, so their wording can change freely.
struct TextCase {
    const char* name;
    QString text;
    int width;
    QStringList items;
    int notes;
};

class DescriptionTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(DescriptionTextCases, ItemsAndNotes) {
    const ТекстОписания t = РазобратьТекстОписания(GetParam().text, GetParam().width);
    EXPECT_EQ(t.элементы, GetParam().items);
    EXPECT_EQ(t.замечания.size(), GetParam().notes) << t.замечания.join(u'\n').toStdString();
    // Holds for incomplete input as well: four items at width 3 are filled up with empty ones to
    // six, so callers can step through whole records.
    EXPECT_EQ(t.элементы.size() % GetParam().width, 0);
}

// A missing final apostrophe is accepted without a note when the last item has text, but an empty
// last item without one is noted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionTextCases,
    ::testing::Values(
        TextCase{"OneRecordPerLine", "a'b'c'\nd'e'f'\n", 3, {"a", "b", "c", "d", "e", "f"}, 0},
        TextCase{"CrLfAfterRecords", "a'b'\r\nc'd'\r\n", 2, {"a", "b", "c", "d"}, 0},
        TextCase{"CommentsAndBlankLinesAtBoundaries", "# заголовок\na'b'\n\n# ещё\nc'd'\n", 2,
                 {"a", "b", "c", "d"}, 0},
        TextCase{"HashInsideARecordIsText", "a'#b'\n", 2, {"a", "#b"}, 0},
        TextCase{"EmptyItems", "''x'\n", 3, {"", "", "x"}, 0},
        TextCase{"LineBreakInsideAnItemBecomesCrLf", "k'строка 1\nстрока 2'\nm'n'\n", 2,
                 {"k", "строка 1\r\nстрока 2", "m", "n"}, 0},
        TextCase{"EveryKindOfLineBreakInsideAnItem", "k'a\r\nb\rc\n\nd\n'\n", 2,
                 {"k", "a\r\nb\r\nc\r\n\r\nd\r\n"}, 0},
        TextCase{"LastApostropheMissing", "a'b'c'\nd'e'f", 3, {"a", "b", "c", "d", "e", "f"}, 0},
        TextCase{"LastEmptyItemWithoutApostrophe", "a'b'", 3, {"a", "b", ""}, 1},
        TextCase{"RecordsOnOneLineAreNoted", "a'b'c'd'\n", 2, {"a", "b", "c", "d"}, 1},
        TextCase{"IncompleteLastRecordIsCompleted", "a'b'c'\nd'\n", 3, {"a", "b", "c", "d", "", ""}, 1},
        TextCase{"EmptyText", "", 4, {}, 0},
        TextCase{"ByteOrderMark", QString(QChar(0xFEFF)) + "a'b'\n", 2, {"a", "b"}, 0}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// A file is read as its bytes: the mark at its start, CR LF, Cyrillic items, a review comment,
// a line break inside an item and a broken UTF-8 sequence come out as from the decoded text.
TEST(DescriptionText, AFileReadsAsItsText) {
    // The byte D0 opens a two-byte sequence that the apostrophe cannot continue. It decodes to
    // U+FFFD, and the apostrophe still ends the item.
    const QByteArray bytes = "\xEF\xBB\xBF# заголовок\r\nПоле'Надпись\r\nвторая строка'\r\n\r\nГраф'ц\xD0'\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("fields.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before the path is read again.
    file.close();
    const ТекстОписания read = ПрочитатьТекстОписания(path, 2);
    EXPECT_EQ(read.элементы, QStringList({"Поле", "Надпись\r\nвторая строка", "Граф", QString("ц") + QChar(0xFFFD)}));
    const ТекстОписания parsed = РазобратьТекстОписания(QString::fromUtf8(bytes), 2);
    EXPECT_EQ(read.элементы, parsed.элементы);
    EXPECT_EQ(read.замечания, parsed.замечания);
}

TEST(DescriptionText, MissingFileGivesAnEmptyText) {
    const ТекстОписания t = ПрочитатьТекстОписания(":/model/descriptions/no_such_file.txt", 4);
    EXPECT_TRUE(t.элементы.isEmpty());
    EXPECT_EQ(t.записей(), 0);
}

}  // namespace
