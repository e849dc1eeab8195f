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
#include "support/QtPrinters.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void putBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(TextFile, WritesWindows1251WithCrLf) {
    QTemporaryDir dir;
    QString path = dir.filePath("a.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {QStringLiteral("План №1"), QString(), QStringLiteral("ё")}));
    EXPECT_EQ(bytesOf(path), QByteArray("\xCF\xEB\xE0\xED \xB9" "1\r\n\r\n\xB8\r\n"));
    ASSERT_TRUE(TextFile::writeAll(path, QStringLiteral("a\nb\r\nc")));
    EXPECT_EQ(bytesOf(path), QByteArray("a\r\nb\r\nc"));
}

TEST(TextFile, ReadsCrLfAndLfOnlyLines) {
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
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
        putBytes(path, c.bytes);
        EXPECT_EQ(TextFile::readLines(path), std::optional<QStringList>(c.lines));
    }
    putBytes(path, "a\nb\r\nc");
    EXPECT_EQ(TextFile::readAll(path), std::optional<QString>("a\r\nb\r\nc"));
}

TEST(TextFile, AFailedWriteKeepsThePreviousFileWhole) {
    QTemporaryDir dir;
    QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {"old"}));
    QString error;
    EXPECT_FALSE(TextFile::writeLines(path, {QStringLiteral("new 😀")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("нельзя записать в кодировке Windows-1251"))) << error.toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("old\r\n"));
    EXPECT_FALSE(TextFile::appendLines(path, {QStringLiteral("😀")}, &error));
    EXPECT_EQ(bytesOf(path), QByteArray("old\r\n"));
    // A folder that does not exist: the write fails with a message.
    EXPECT_FALSE(TextFile::writeLines(dir.filePath("no/such/folder/x.txt"), {"x"}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextFile, AppendKeepsWhatIsThereAndCreatesAMissingFile) {
    QTemporaryDir dir;
    QString path = dir.filePath("log.txt");
    ASSERT_TRUE(TextFile::appendLines(path, {"1"}));
    ASSERT_TRUE(TextFile::appendLines(path, {"2", QStringLiteral("три")}));
    EXPECT_EQ(bytesOf(path), QByteArray("1\r\n2\r\n\xF2\xF0\xE8\r\n"));
}

TEST(TextFile, ReadingAMissingFileSaysSo) {
    QString error;
    EXPECT_EQ(TextFile::readLines(QDir::tempPath() + "/tessera-no-such-file.txt", &error), std::nullopt);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удается открыть файл"))) << error.toStdString();
}

// A new file that its folder cannot take: the message names the folder and the reason, in the
// plain write and in the write that falls back to the file itself.
TEST(TextFile, ANewFileRefusedByItsFolderNamesTheFolderAndTheReason) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("нет такой папки");
    const QString path = missing + "/Новый.vmr";
    const QString expected = "Не удается записать файл \"" + path + "\": папка \"" + missing + "\" не существует";
    QString error;
    EXPECT_FALSE(TextFile::writeBytes(path, "x", &error));
    EXPECT_EQ(error, expected);
    QString backup;
    error.clear();
    EXPECT_FALSE(TextFile::writeBytesOrInPlace(path, "x", dir.filePath("копии"), &backup, &error));
    EXPECT_EQ(error, expected);
    EXPECT_TRUE(backup.isEmpty());
    EXPECT_FALSE(QDir(dir.filePath("копии")).exists());
}

// Copy after copy of one file: the newest few stay, and so does the first of this run of the
// program (the file before it was first written over); the copies of another file and files
// that only begin with the same name are left alone.
TEST(TextFile, KeptCopiesAreTheLastFewAndTheFirstOfTheRun) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Резервные копии");
    const QString path = dir.filePath("Объект.vmr");
    const QString other = dir.filePath("Объект 2.vmr");
    putBytes(other, "другой");
    ASSERT_TRUE(TextFile::keepCopy(other, folder));
    const QString lookalike = folder + "/Объект заметки.vmr";
    putBytes(lookalike, "не копия");
    const int saves = TextFile::keptCopies + 4;
    for (int i = 1; i <= saves; ++i) {
        putBytes(path, QByteArray::number(i));
        ASSERT_TRUE(TextFile::keepCopy(path, folder));
    }
    QList<QByteArray> kept;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (name != QFileInfo(lookalike).fileName() && !name.startsWith("Объект 2 "))
            kept << bytesOf(folder + "/" + name);
    std::sort(kept.begin(), kept.end(), [](const QByteArray& a, const QByteArray& b) { return a.toInt() < b.toInt(); });
    QList<QByteArray> expected{"1"};
    for (int i = saves - TextFile::keptCopies + 1; i <= saves; ++i)
        expected << QByteArray::number(i);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(bytesOf(lookalike), "не копия");
    EXPECT_EQ(QDir(folder).entryList({"Объект 2 *"}, QDir::Files).size(), 1);
}

// Two files of one name in two folders keep their copies in one backup folder: the saves of
// one never remove the copy this run kept of the other.
TEST(TextFile, CopiesOfAFileOfTheSameNameInAnotherFolderAreLeftAlone) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Резервные копии");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("А")) && QDir().mkpath(dir.filePath("Б")));
    const QString first = dir.filePath("А/План.vmr");
    const QString second = dir.filePath("Б/План.vmr");
    putBytes(first, "первый");
    const std::optional<QString> copy = TextFile::keepCopy(first, folder);
    ASSERT_TRUE(copy);
    for (int i = 1; i <= TextFile::keptCopies + 2; ++i) {
        putBytes(second, QByteArray::number(i));
        ASSERT_TRUE(TextFile::keepCopy(second, folder));
    }
    EXPECT_EQ(bytesOf(*copy), "первый");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), TextFile::keptCopies + 2);
}

// The marks of cut writes beside the copies: a copy of the file that is no longer kept goes with
// its mark, and the copy that the mark of another file of the same name (in another folder) ties
// to that file is left alone, though this run did not make it.
TEST(TextFile, ACopyRemovedTakesItsMarkAndAnotherFilesMarkedCopyStays) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Резервные копии");
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(dir.filePath("А")) && QDir().mkpath(dir.filePath("Б")));
    const QString path = dir.filePath("А/План.vmr");
    const QString other = dir.filePath("Б/План.vmr");
    const QString own = folder + "/План 2020-01-01 00-00-01.vmr";
    const QString others = folder + "/План 2020-01-01 00-00-02.vmr";
    for (const auto& [copy, marked] : {std::pair{own, path}, std::pair{others, other}}) {
        putBytes(copy, "копия");
        putBytes(TextFile::cutWriteMark(copy), marked.toUtf8());
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    for (int i = 1; i <= TextFile::keptCopies + 2; ++i) {
        putBytes(path, QByteArray::number(i));
        ASSERT_TRUE(TextFile::keepCopy(path, folder));
    }
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_FALSE(QFileInfo::exists(TextFile::cutWriteMark(own)));
    EXPECT_EQ(bytesOf(others), "копия");
    EXPECT_EQ(bytesOf(TextFile::cutWriteMark(others)), other.toUtf8());
    EXPECT_EQ(TextFile::cutWriteCopy(other, folder), std::optional<QString>(others));
    EXPECT_EQ(TextFile::cutWriteCopy(path, folder), std::nullopt);
}
