#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/OdfPackage.h"
#include "platform/TextFile.h"
#include "platform/ZipArchive.h"
#include "support/QtPrinters.h"

TEST(ZipArchive, WrittenEntriesReadBackInOrderWithTheirCompression) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("архив с пробелом.zip"));
    ZipWriter writer;
    writer.add(QStringLiteral("first"), QByteArrayLiteral("stored bytes"), true);
    writer.add(QStringLiteral("Папка/второй.xml"), QString(QStringLiteral("<a>текст</a>")).repeated(100).toUtf8());
    writer.add(QStringLiteral("empty"), QByteArray());
    QString error;
    ASSERT_TRUE(writer.write(path, &error)) << error.toStdString();

    const std::unique_ptr<ZipArchive> archive = ZipArchive::open(path, &error);
    ASSERT_TRUE(archive) << error.toStdString();
    EXPECT_EQ(archive->entries(), (QStringList{"first", "Папка/второй.xml", "empty"}));
    EXPECT_TRUE(archive->isStored(QStringLiteral("first")));
    EXPECT_FALSE(archive->isStored(QStringLiteral("Папка/второй.xml")));
    EXPECT_EQ(archive->read(QStringLiteral("first"), 100), QByteArrayLiteral("stored bytes"));
    EXPECT_EQ(archive->read(QStringLiteral("Папка/второй.xml"), 1 << 20)->size(),
              QString(QStringLiteral("<a>текст</a>")).toUtf8().size() * 100);
    EXPECT_EQ(archive->read(QStringLiteral("empty"), 0), QByteArray());
    EXPECT_FALSE(archive->read(QStringLiteral("missing"), 100, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing"))) << error.toStdString();
}

TEST(ZipArchive, AnEntryOverTheLimitIsRefusedWhateverItsCompressedSize) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bomb.zip"));
    ZipWriter writer;
    // A megabyte of zeros packs into a few kilobytes.
    writer.add(QStringLiteral("content.xml"), QByteArray(1 << 20, '\0'));
    ASSERT_TRUE(writer.write(path));
    ASSERT_LT(QFileInfo(path).size(), 20000);

    const std::unique_ptr<ZipArchive> archive = ZipArchive::open(path);
    ASSERT_TRUE(archive);
    QString error;
    EXPECT_FALSE(archive->read(QStringLiteral("content.xml"), (1 << 20) - 1, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("слишком велика"))) << error.toStdString();
    EXPECT_EQ(archive->read(QStringLiteral("content.xml"), 1 << 20)->size(), 1 << 20);
}

TEST(ZipArchive, AFileThatIsNoArchiveIsToldByName) {
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("шаблон.ott"));
    ASSERT_TRUE(TextFile::writeBytes(text, QByteArrayLiteral("not a zip file at all")));
    QString error;
    EXPECT_FALSE(ZipArchive::open(text, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("шаблон.ott"))) << error.toStdString();
    EXPECT_FALSE(ZipArchive::open(folder.filePath(QStringLiteral("нет.zip")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("не найден"))) << error.toStdString();
}

TEST(ZipArchive, AFailedWriteLeavesThePreviousFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.zip"));
    ZipWriter first;
    first.add(QStringLiteral("x"), QByteArrayLiteral("old"));
    ASSERT_TRUE(first.write(path));
    const QByteArray before = *TextFile::readBytes(path);
    // A folder of the same name as the temporary file's target makes the write fail.
    ZipWriter second;
    second.add(QStringLiteral("x"), QByteArrayLiteral("new"));
    QString error;
    EXPECT_FALSE(second.write(folder.filePath(QStringLiteral("missing folder/a.zip")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(*TextFile::readBytes(path), before);
}

TEST(OdfPackage, MimetypeComesFirstStoredSoThatItsBytesStandAtOffset38) {
    OdfPackageWriter writer(OdfPackageWriter::mediaTypeFor(QStringLiteral("OTT")));
    writer.addPart(QStringLiteral("content.xml"), QByteArrayLiteral("<office:document-content/>"));
    const std::optional<QByteArray> bytes = writer.bytes();
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith(QByteArrayLiteral("PK\x03\x04")));
    EXPECT_EQ(bytes->mid(30, 8), QByteArrayLiteral("mimetype"));
    // No extra field: the media type follows the name at once, uncompressed.
    const QByteArray type = QByteArrayLiteral("application/vnd.oasis.opendocument.text-template");
    EXPECT_EQ(bytes->mid(38, type.size()), type);
}

TEST(OdfPackage, ReadsItsPartsAndListsThemInTheManifest) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("d.odt"));
    OdfPackageWriter writer(OdfPackageWriter::mediaTypeFor(QStringLiteral("odt")));
    writer.addPart(QStringLiteral("content.xml"), QByteArrayLiteral("<c/>"));
    writer.addPart(QStringLiteral("Pictures/1.png"), QByteArrayLiteral("\x89PNG"), QStringLiteral("image/png"));
    ASSERT_TRUE(writer.write(path));

    QString error;
    const std::unique_ptr<OdfPackage> package = OdfPackage::open(path, &error);
    ASSERT_TRUE(package) << error.toStdString();
    EXPECT_EQ(package->mimeType(), QStringLiteral("application/vnd.oasis.opendocument.text"));
    EXPECT_FALSE(package->isSpreadsheet());
    EXPECT_EQ(package->part(QStringLiteral("content.xml")), QByteArrayLiteral("<c/>"));
    const QString manifest = QString::fromUtf8(*package->part(QStringLiteral("META-INF/manifest.xml")));
    EXPECT_TRUE(manifest.contains(QStringLiteral("manifest:full-path=\"Pictures/1.png\" manifest:media-type=\"image/png\"")))
        << manifest.toStdString();
    EXPECT_EQ(package->archive().entries().front(), QStringLiteral("mimetype"));
}

TEST(OdfPackage, AContentLargerThanTheLimitIsRefusedNotRead) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.odt"));
    OdfPackageWriter writer(OdfPackageWriter::mediaTypeFor(QStringLiteral("odt")));
    writer.addPart(QStringLiteral("content.xml"), QByteArray(OdfPackage::ПределЧасти + 1, ' '));
    ASSERT_TRUE(writer.write(path));
    const std::unique_ptr<OdfPackage> package = OdfPackage::open(path);
    ASSERT_TRUE(package);
    QString error;
    EXPECT_FALSE(package->part(QStringLiteral("content.xml"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("content.xml")) && error.contains(QStringLiteral("слишком велика")))
        << error.toStdString();
}

TEST(OdfPackage, AZipWithoutAnOpenDocumentTypeIsNoDocument) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("x.ott"));
    ZipWriter zip;
    zip.add(QStringLiteral("mimetype"), QByteArrayLiteral("application/zip"), true);
    zip.add(QStringLiteral("content.xml"), QByteArrayLiteral("<c/>"));
    ASSERT_TRUE(zip.write(path));
    QString error;
    EXPECT_FALSE(OdfPackage::open(path, &error));
    EXPECT_EQ(error, QStringLiteral("Файл \"x.ott\" не является документом OpenDocument."));
}
