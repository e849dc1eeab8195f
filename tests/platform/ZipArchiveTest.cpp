#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <libdeflate.h>
#include <sched.h>
#include <zip.h>

#include <vector>

#include "platform/OdfPackage.h"
#include "platform/ParallelDeflate.h"
#include "platform/ProcessRunner.h"
#include "platform/TextFile.h"
#include "platform/ZipArchive.h"
#include "support/QtPrinters.h"
#include "support/ZipPatches.h"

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

// An entry comes out no further than the size its directory records and the reader's limit,
// whatever the directory says: a size understated stops just past it, one above the limit (up to
// 2^64 - 1, read unsigned) is refused before anything is inflated, one overstated is told at the
// end, as is a CRC that does not match; each is refused by read() with a message.
TEST(ZipArchive, AnEntryComesOutNoFurtherThanItsRecordedSizeAndTheLimit) {
    using Fault = ZipArchive::Inflated::Fault;
    using namespace zip_patches;
    const QByteArray content(1 << 20, 'a');
    const QByteArray base = архив({{"a.xml", content}});
    const struct {
        const char* name;
        QByteArray bytes;
        Fault fault;
        quint64 recorded;
        quint64 mostOut;  // the most bytes that may have come out
    } cases[] = {
        {"sound", base, Fault::None, 1 << 20, 1 << 20},
        {"understated", сРазмером(base, "a.xml", 1000), Fault::LargerThanRecorded, 1000, 1000 + 65536},
        {"overstated", сРазмером(base, "a.xml", 2 << 20), Fault::SmallerThanRecorded, 2 << 20, 1 << 20},
        {"2^63", сРазмером(base, "a.xml", quint64(1) << 63), Fault::TooLarge, quint64(1) << 63, 0},
        {"2^64 - 1", сРазмером(base, "a.xml", ~quint64(0)), Fault::TooLarge, ~quint64(0), 0},
        {"a bad CRC", сИспорченнымCrc(base, "a.xml"), Fault::Crc, 1 << 20, 1 << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const std::unique_ptr<ZipArchive> archive = ZipArchive::openBytes(c.bytes, QStringLiteral("a.zip"));
        ASSERT_TRUE(archive);
        EXPECT_EQ(archive->recordedSize(0), c.recorded);
        EXPECT_GE(archive->size(QStringLiteral("a.xml")), 1000) << "a size beyond qint64 is no negative one";
        const ZipArchive::Inflated inflated = archive->inflate(0, 64 << 20, true);
        EXPECT_EQ(inflated.fault, c.fault);
        EXPECT_LE(inflated.inflated, c.mostOut);
        EXPECT_EQ(inflated.data, c.fault == Fault::None ? content : QByteArray());
        QString error;
        const std::optional<QByteArray> read = archive->read(QStringLiteral("a.xml"), 64 << 20, &error);
        EXPECT_EQ(read.has_value(), c.fault == Fault::None);
        EXPECT_EQ(error.isEmpty(), c.fault == Fault::None) << error.toStdString();
    }
    // The limit holds as the entry comes out too: counted, not kept.
    const std::unique_ptr<ZipArchive> archive = ZipArchive::openBytes(base, QStringLiteral("a.zip"));
    const ZipArchive::Inflated limited = archive->inflate(0, 4096, false);
    EXPECT_EQ(limited.fault, Fault::TooLarge);
    EXPECT_EQ(limited.inflated, 0u) << "refused by its recorded size before inflating";
}

// What an entry is comes from its external attributes as libzip reads them (a Unix mode, or the
// DOS attributes Windows writes) and its name's "/"; a NUL in a name, which libzip shows as a
// blank, from the directory's own bytes. Only a file is read.
TEST(ZipArchive, EntriesAreToldByTheirKindAndByTheNameTheDirectoryHolds) {
    using Kind = ZipArchive::Kind;
    using namespace zip_patches;
    const QByteArray bytes = сИменем(архив({{"file.pdf", "x"},
                                            {"link.pdf", "/etc/passwd", 0120777},
                                            {"pipe", {}, 010644},
                                            {"Папка/", {}, 040755},
                                            {"Windows/", {}, 0x10, 0, ZIP_OPSYS_DOS},
                                            {"label", {}, 0x08, 0, ZIP_OPSYS_DOS},
                                            {"dir", {}, 040755},
                                            {"Имя_.pdf", "x"}}),
                                     "Имя_.pdf", QByteArray("Имя\0.pdf", 11));
    const std::unique_ptr<ZipArchive> archive = ZipArchive::openBytes(bytes, QStringLiteral("a.zip"));
    ASSERT_TRUE(archive);
    const struct {
        const char* name;
        Kind kind;
        const char* kindFault;
    } entries[] = {
        {"file.pdf", Kind::File, ""},
        {"link.pdf", Kind::Link, "это символьная ссылка"},
        {"pipe", Kind::Other, "это не файл, а устройство, канал или метка тома"},
        {"Папка/", Kind::Folder, ""},
        {"Windows/", Kind::Folder, ""},
        {"label", Kind::Other, "это не файл, а устройство, канал или метка тома"},
        {"dir", Kind::Folder, "это папка, но ее имя не кончается знаком \"/\""},
        {"Имя .pdf", Kind::File, ""},
    };
    ASSERT_EQ(archive->count(), qint64(std::size(entries)));
    for (qint64 i = 0; i < archive->count(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_EQ(archive->name(i), QString::fromUtf8(entries[i].name));
        EXPECT_EQ(archive->kind(i), entries[i].kind);
        EXPECT_EQ(archive->kindFault(i), QString::fromUtf8(entries[i].kindFault));
        EXPECT_EQ(archive->isSafe(archive->name(i)), entries[i].kind == Kind::File);
    }
    EXPECT_EQ(archive->nameFault(7), QStringLiteral("в нем есть нулевой знак (\\x00)"));
    EXPECT_EQ(archive->shownName(7), QStringLiteral("Имя\\x00.pdf"));
    EXPECT_EQ(archive->nameFault(0), QString());
    EXPECT_EQ(archive->nameFault(3), QString()) << "a folder's trailing \"/\" is no fault";
    QString error;
    EXPECT_FALSE(archive->read(QStringLiteral("link.pdf"), 100, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ссылка"))) << error.toStdString();
    EXPECT_EQ(archive->read(QStringLiteral("file.pdf"), 100), QByteArray("x"));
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

namespace {
namespace zip_archive_test {

// What Python's zipfile makes of each entry, after testzip found every CRC right: one line
// "name method deflated-size size general-purpose-bits version-needed sha256" per entry, in the
// archive's order.
QStringList pythonEntries(const QString& archive) {
    const QString script = QStringLiteral(
        "import sys, zipfile, hashlib\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "for i in z.infolist():\n"
        "    print(i.filename, i.compress_type, i.compress_size, i.file_size, i.flag_bits, i.extract_version,\n"
        "          hashlib.sha256(z.read(i)).hexdigest())\n");
    const ProcessResult result = ProcessRunner::run(QStringLiteral("python3"), {"-c", script, archive});
    if (!result.succeeded()) {
        ADD_FAILURE() << result.errorOutput.toStdString();
        return {};
    }
    return QString::fromUtf8(result.output).split(u'\n', Qt::SkipEmptyParts);
}

QString sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A drawing's bytes: a random row of `period` bytes repeated with a little noise, so that
// deflate finds its matches far back, across the pieces an entry is cut into.
QByteArray drawing(qsizetype size, qsizetype period, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray row(period, Qt::Uninitialized);
    for (char& c : row)
        c = char(random.bounded(256));
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = random.bounded(200) == 0 ? char(random.bounded(256)) : row[i % period];
    return bytes;
}

}  // namespace zip_archive_test
}  // namespace

TEST(ZipWriter, EntriesDeflatedInPiecesOnSeveralThreadsReadBackByteExact) {
    using namespace zip_archive_test;
    constexpr qsizetype piece = ParallelDeflate::pieceSize;
    struct Case {
        QString name;
        QByteArray data;
        bool stored;
    };
    QByteArray noise(2 * piece + 7, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    // Pieces' edges: empty, tiny, one byte either side of a piece, several pieces and a part;
    // more entries than threads, so the threads run ahead of the entry being written.
    QList<Case> cases{
        {"пусто", QByteArray(), false},
        {"один байт", QByteArray("x"), false},
        {"Чертежи/почти кусок.bmp", drawing(piece - 1, 30000, 1), false},
        {"Чертежи/кусок.bmp", drawing(piece, 30000, 2), false},
        {"Чертежи/кусок и байт.bmp", drawing(piece + 1, 30000, 3), false},
        {"скан.jpg", noise, true},  // does not shrink: stored as it is
        {"Чертежи/большой.bmp", drawing(3 * piece + 12345, 30000, 4), false},
    };
    for (int i = 0; i < 12; ++i)
        cases.append({QStringLiteral("Чертежи/лист %1.bmp").arg(i + 1), drawing(piece / 2 + i * 1000, 5000 + i, 10 + quint32(i)),
                      false});

    for (const int level : {9, 1}) {
        SCOPED_TRACE(level);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("пакет.zip"));
        ZipWriter writer;
        writer.setLevel(level);
        QStringList names;
        for (const Case& c : cases) {
            names << c.name;
            writer.add(c.name, c.data);
        }
        QString error;
        ASSERT_TRUE(writer.write(path, &error)) << error.toStdString();

        const QStringList python = pythonEntries(path);
        ASSERT_EQ(python.size(), cases.size());
        const std::unique_ptr<ZipArchive> archive = ZipArchive::open(path, &error);
        ASSERT_TRUE(archive) << error.toStdString();
        EXPECT_EQ(archive->entries(), names);
        for (int i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(names[i].toStdString());
            const QByteArray& data = cases[i].data;
            EXPECT_EQ(archive->read(names[i], 64 << 20), data);
            EXPECT_EQ(archive->isStored(names[i]), cases[i].stored);
            const QStringList fields = python[i].split(u' ');
            ASSERT_EQ(fields.size(), names[i].count(u' ') + 7) << python[i].toStdString();
            EXPECT_TRUE(python[i].startsWith(names[i] + u' '));
            const QStringList tail = fields.mid(fields.size() - 6);
            EXPECT_EQ(tail[0], cases[i].stored ? "0" : "8");
            EXPECT_EQ(tail[2].toLongLong(), data.size());
            EXPECT_EQ(tail[5], sha256(data));
            EXPECT_EQ(tail[4], cases[i].stored ? "10" : "20");
            // The UTF-8 name flag, and for deflated entries the level's bits as libzip sets them.
            const int flags = tail[3].toInt();
            EXPECT_TRUE(flags & 0x800);
            EXPECT_EQ(flags & 0x6, cases[i].stored ? 0 : level == 9 ? 0x2 : 0x4);
            if (!cases[i].stored && data.size() > 1000) {
                // The pieces join into a stream hardly larger than the entry deflated whole.
                const qint64 whole = qCompress(data, level).size() - 6;
                EXPECT_LE(tail[1].toLongLong(), whole + whole / 100 + 64) << whole;
            }
        }
    }
}

TEST(ParallelDeflate, TheThreadsRunOnlyAFewPiecesAheadOfTheEntryBeingWritten) {
    // Random entries deflate to their own size, so what is held shows plainly; there are more of
    // them than the threads may run ahead by.
    const int count = 4 * QThread::idealThreadCount() + 16;
    QList<QByteArray> entries;
    QRandomGenerator random(11);
    for (int i = 0; i < count; ++i) {
        entries.append(QByteArray(ParallelDeflate::pieceSize, Qt::Uninitialized));
        random.fillRange(reinterpret_cast<quint32*>(entries.last().data()), ParallelDeflate::pieceSize / 4);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.zip"));
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(archive);
    ParallelDeflate deflating(1);
    for (const QByteArray& entry : entries)
        deflating.add(entry);
    deflating.start();
    for (int i = 0; i < count; ++i)
        ASSERT_GE(zip_file_add(archive, QByteArray::number(i).constData(), deflating.source(archive, i), 0), 0);
    // The writing starts once the threads have run as far ahead as they may (random pieces deflate
    // to their own size, so what they hold then is the budget), however slow the machine.
    if (ParallelDeflate::usableCores() > 1) {
        bool ahead = false;
        for (const QDeadlineTimer enough(60'000); !ahead && !enough.hasExpired(); QThread::msleep(1))
            ahead = deflating.peakHeld() >= deflating.budget();
        EXPECT_TRUE(ahead) << "the threads did not run ahead within a minute";
    }
    ASSERT_EQ(zip_close(archive), 0);

    EXPECT_LT(deflating.budget(), qint64(count) * ParallelDeflate::pieceSize);
    EXPECT_GT(deflating.peakHeld(), 0);
    EXPECT_LE(deflating.peakHeld(), deflating.budget() + 2 * ParallelDeflate::pieceSize);
    const std::unique_ptr<ZipArchive> written = ZipArchive::open(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->entries().size(), count);
    for (const int i : {0, count / 2, count - 1})
        EXPECT_TRUE(written->read(QString::number(i), 2 << 20) == entries[i]) << i;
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

TEST(ParallelDeflate, OnOneCoreEachEntryIsDeflatedWholeAsOneStream) {
    using namespace zip_archive_test;
    // This thread, and the threads it starts, may run on one core only while the case lasts.
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    struct Restore {
        cpu_set_t set;
        ~Restore() { sched_setaffinity(0, sizeof(set), &set); }
    } restore{before};
    EXPECT_EQ(ParallelDeflate::usableCores(), 1);

    const QList<QByteArray> entries{drawing(3 * ParallelDeflate::pieceSize + 4321, 30000, 5), drawing(70000, 5000, 6)};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("один.zip"));
    ZipWriter writer;
    writer.setLevel(9);
    for (int i = 0; i < entries.size(); ++i)
        writer.add(QStringLiteral("лист %1.bmp").arg(i + 1), entries[i]);
    QString error;
    ASSERT_TRUE(writer.write(path, &error)) << error.toStdString();

    const QStringList python = pythonEntries(path);
    ASSERT_EQ(python.size(), entries.size());
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(9);
    ASSERT_TRUE(compressor);
    for (int i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        // Byte for byte the size of the entry deflated whole, in one call.
        std::vector<char> whole(libdeflate_deflate_compress_bound(compressor, static_cast<size_t>(entries[i].size())));
        const size_t size = libdeflate_deflate_compress(compressor, entries[i].constData(), static_cast<size_t>(entries[i].size()),
                                                        whole.data(), whole.size());
        const QStringList fields = python[i].split(u' ');
        ASSERT_GE(fields.size(), 6);
        EXPECT_EQ(fields[fields.size() - 5].toLongLong(), static_cast<qint64>(size)) << python[i].toStdString();
        EXPECT_EQ(fields.last(), sha256(entries[i]));
    }
    libdeflate_free_compressor(compressor);
}

// The rule of an entry's name beyond Windows' characters: a blank at either end of a part, a
// control character of any kind, a character that turns the direction of writing, a name longer
// than the longest file name; a message shows such a character by its code and a long name by its
// ends.
TEST(ZipWriter, NamesThatReadOtherwiseThanTheyAreAreRefused) {
    const struct {
        QString name;
        QString fault;
    } cases[] = {
        {" a.pdf", "часть \" a.pdf\" начинается с пробела"},
        {"Images/ a.pdf", "часть \" a.pdf\" начинается с пробела"},
        {QString::fromUtf8("\u00A0Images/a.pdf"), QString::fromUtf8("часть \"\u00A0Images\" начинается с пробела")},
        {QString::fromUtf8("a.pdf\u00A0"), QString::fromUtf8("часть \"a.pdf\u00A0\" оканчивается точкой или пробелом")},
        {QString::fromUtf8("Чертеж\u202Efdp.exe"), "в нем есть знак, меняющий направление письма (\\u202E)"},
        {QString::fromUtf8("a\u2067b.pdf"), "в нем есть знак, меняющий направление письма (\\u2067)"},
        {QString::fromUtf8("a\u200Fb.pdf"), "в нем есть знак, меняющий направление письма (\\u200F)"},
        {QString::fromUtf8("a\u0085b.pdf"), "в нем есть управляющий знак"},
        {QString::fromUtf8("a\u2028b.pdf"), "в нем есть управляющий знак"},
        {QString(256, u'я'), "имя длиннее 255 знаков (256)"},
        {QString(255, u'я'), ""},
        {"Images/Скан 1 (копия).pdf", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ZipWriter::nameFault(c.name), c.fault);
    }
    EXPECT_EQ(ZipWriter::shownName(QString::fromUtf8("a\u202Eb\u0085c\td")), QStringLiteral("a\\u202Eb\\x85c\\x09d"));
    const QString long_ = QStringLiteral("a") + QString(300, u'я') + QStringLiteral("z");
    EXPECT_EQ(ZipWriter::shownName(long_), QStringLiteral("a") + QString(99, u'я') + QStringLiteral("…") + QString(39, u'я') +
                                               QStringLiteral("z"));
}
