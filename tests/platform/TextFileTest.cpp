/*
 * Checks that text files are written in Windows-1251 with CR LF line ends and read back with
 * either kind of line end. One side of most comparisons is the raw bytes, written or read by
 * file_bytes, so that a mistake made alike in reading and writing does not cancel out. The failure
 * cases check the message left in the error argument and, where a file was already there, that its
 * bytes are unchanged.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/TextFile.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"

TEST(TextFile, WritesWindows1251WithCrLf) {
    QTemporaryDir dir;
    QString path = dir.filePath("a.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {QStringLiteral("План №1"), QString(), QStringLiteral("ё")}));
    // The literal is split after \xB9 because a hex escape takes in every hex digit that follows,
    // the "1" included. The empty middle line is a bare CR LF, and the last line gets its line end
    // too.
    EXPECT_EQ(file_bytes::read(path), QByteArray("\xCF\xEB\xE0\xED \xB9" "1\r\n\r\n\xB8\r\n"));
    ASSERT_TRUE(TextFile::writeAll(path, QStringLiteral("a\nb\r\nc")));
    // A lone LF becomes CR LF, an existing CR LF is not doubled, and nothing is added after "c".
    EXPECT_EQ(file_bytes::read(path), QByteArray("a\r\nb\r\nc"));
}

TEST(TextFile, ReadsCrLfAndLfOnlyLines) {
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // A line end closes a line and does not open another: "a\nb\n" and "a\nb" both give two lines.
    // An empty file gives no lines, not one empty line.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\xCF\xEB\xE0\xED\r\n", {QStringLiteral("План")}},
    };
    QString path = dir.filePath("r.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        file_bytes::write(path, c.bytes);
        // Compared as an optional, so an empty file (an empty list) differs from a failed read (no
        // value).
        EXPECT_EQ(TextFile::readLines(path), std::optional<QStringList>(c.lines));
    }
    file_bytes::write(path, "a\nb\r\nc");
    EXPECT_EQ(TextFile::readAll(path), std::optional<QString>("a\r\nb\r\nc"));
}

TEST(TextFile, AFailedWriteKeepsThePreviousFileWhole) {
    QTemporaryDir dir;
    QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {"old"}));
    QString error;
    // The emoji has no place in Windows-1251. The line is refused whole, though "new " alone could
    // be written.
    EXPECT_FALSE(TextFile::writeLines(path, {QStringLiteral("new 😀")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("нельзя записать в кодировке Windows-1251"))) << error.toStdString();
    EXPECT_EQ(file_bytes::read(path), QByteArray("old\r\n"));
    EXPECT_FALSE(TextFile::appendLines(path, {QStringLiteral("😀")}, &error));
    EXPECT_EQ(file_bytes::read(path), QByteArray("old\r\n"));
    // A folder that does not exist: the write fails with a message.
    EXPECT_FALSE(TextFile::writeLines(dir.filePath("no/such/folder/x.txt"), {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextFile, AppendKeepsWhatIsThereAndCreatesAMissingFile) {
    QTemporaryDir dir;
    QString path = dir.filePath("log.txt");
    ASSERT_TRUE(TextFile::appendLines(path, {"1"}));
    ASSERT_TRUE(TextFile::appendLines(path, {"2", QStringLiteral("три")}));
    EXPECT_EQ(file_bytes::read(path), QByteArray("1\r\n2\r\n\xF2\xF0\xE8\r\n"));
}

TEST(TextFile, ReadingAMissingFileSaysSo) {
    QString error;
    EXPECT_EQ(TextFile::readLines(QDir::tempPath() + "/tessera-no-such-file.txt", &error), std::nullopt);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удается открыть файл"))) << error.toStdString();
}

// A new file that its folder cannot take: the message names the folder and the reason in Russian,
// the system's own words after them as «Подробности: …», in the plain write and in the write that
// falls back to the file itself.
TEST(TextFile, ANewFileRefusedByItsFolderNamesTheFolderAndTheReason) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("нет такой папки");
    const QString path = missing + "/Новый.vmr";
    QString error;
    EXPECT_FALSE(TextFile::writeBytes(path, "x", &error));
    EXPECT_TRUE(error.startsWith("Не удается записать файл \"" + path + "\": папка \"" + missing +
                                 "\" не существует. Подробности: "))
        << error.toStdString();
    // The label is 13 characters long, so a size above its position plus 14 means at least two
    // characters follow it.
    EXPECT_GT(error.size(), error.indexOf("Подробности: ") + 14) << "the system's words follow";
    const QString expected = error;
    // Cleared so that the equal message below must come from the second call.
    error.clear();
    bool asked = false;
    // The assignment both records the call and returns true.
    const auto before = [&asked](const QByteArray&, QString*) { return asked = true; };
    EXPECT_EQ(TextFile::writeBytesOrInPlace(path, "x", before, &error), TextFile::Written::Not);
    EXPECT_EQ(error, expected);
    // With the folder missing, the write gives up before it calls the function it was handed.
    EXPECT_FALSE(asked);
}
