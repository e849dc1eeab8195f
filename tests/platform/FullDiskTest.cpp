// Writers on a disk that fills in the middle of a write: the old file stays whole and the
// failure is told, never a cut file put in its place. Needs the right to mount a small file
// system of its own (the tests run as root on the build machines); skipped otherwise.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/SecretStore.h"
#include "platform/TextFile.h"
#include "support/TinyDisk.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(FullDisk, AnAtomicWriteThatDoesNotFitKeepsTheOldFileAndSaysWhy) {
    TinyDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "the system lets this test mount no small file system of its own (it needs the right to mount)";
    const QString path = disk.path("plan.vmr");
    ASSERT_TRUE(TextFile::writeBytes(path, QByteArray("old\r\n")));
    QString error;
    EXPECT_FALSE(TextFile::writeBytes(path, QByteArray(200000, 'x'), &error));
    EXPECT_TRUE(error.contains("недостаточно места на диске")) << error.toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("old\r\n"));
}

TEST(FullDisk, TheSecretsFileIsNotCutWhenTheDiskFills) {
    TinyDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "the system lets this test mount no small file system of its own (it needs the right to mount)";
    ФайлСекретов file(disk.path("secrets.json"));
    QString error;
    ASSERT_TRUE(file.сохранить("exch.log", "ключ журнала", &error)) << error.toStdString();
    const QByteArray before = bytesOf(disk.path("secrets.json"));
    EXPECT_FALSE(file.сохранить("МППароль", QString(100000, u'п'), &error));
    EXPECT_EQ(bytesOf(disk.path("secrets.json")), before);
    ФайлСекретов again(disk.path("secrets.json"));
    EXPECT_EQ(again.прочитать("exch.log"), QString("ключ журнала"));
}
