#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "platform/Deflater.h"

struct zip;

// The longest name of an entry, in characters: the longest file name Windows and Linux take;
// the registry unpacks a package into a folder of its own on Windows, where a longer path
// does not open.
inline constexpr int НаибольшееИмяЗаписи = 255;

// A ZIP file read in place: its entries are listed and read into memory one at a time,
// each under a size limit, and nothing is ever extracted to disk. Entry names are UTF-8
// paths inside the archive ("content.xml", "Pictures/1.png"). What an entry is, how large and
// whether it reads whole are libzip's own view of it (its directory, external attributes and
// CRCs); only a NUL inside a name, which libzip shows as a blank, is read from the directory's bytes.
class ZipArchive {
public:
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the file for reading; nothing, with a Russian message naming the file, when it
    // is missing or no ZIP file.
    static std::unique_ptr<ZipArchive> open(const QString& path, QString* error = nullptr);
    // The same of an archive held in memory (kept while the archive lives); `name` names it in
    // messages as a file's path would.
    static std::unique_ptr<ZipArchive> openBytes(const QByteArray& bytes, const QString& name, QString* error = nullptr);

    // The entries in the order of the archive's directory.
    QStringList entries() const;
    qint64 count() const;
    // The name of the entry at `index` (its place in the directory) as libzip reads it.
    QString name(qint64 index) const;
    // The name as a message shows it (ZipWriter::shownName), a NUL in it as \x00.
    QString shownName(qint64 index) const;
    bool contains(const QString& name) const;
    // The entry's size as its directory gives it; -1 for an entry the archive lacks, and the
    // largest qint64 for a recorded size beyond it (recordedSize gives it whole).
    qint64 size(const QString& name) const;
    // The size the directory records for the entry at `index`, read unsigned (a ZIP64 size may
    // say anything up to 2^64 - 1); nothing for an index the archive lacks.
    std::optional<quint64> recordedSize(qint64 index) const;
    // Whether the entry is kept without compression.
    bool isStored(const QString& name) const;

    // What an entry is by its external attributes (a Unix mode, or the DOS attributes) and its
    // name: a folder's name ends in "/".
    enum class Kind { File, Folder, Link, Other };
    Kind kind(qint64 index) const;
    // Why the entry at `index` is not a plain file or folder of an archive, as a clause in
    // Russian ("это символьная ссылка"); "" when it is one.
    QString kindFault(qint64 index) const;
    // Why its name cannot name a file of an archive (ZipWriter::nameFault, a NUL in it
    // included; a folder's trailing "/" aside), as a clause in Russian; "" when it can.
    QString nameFault(qint64 index) const;

    // Whether an entry may be taken out of the archive: a file (no link, folder or other kind),
    // its name neither absolute (a leading "/" or "\\", a drive) nor climbing out through "..".
    bool isSafe(const QString& name) const;
    static bool isSafeName(const QString& name);

    // An entry inflated: at most `limit` bytes, and never more than the directory records
    // (which is not trusted either: what comes out is counted as it comes), its CRC checked
    // at its end. `keep`: the bytes are kept, else only counted.
    struct Inflated {
        enum class Fault {
            None,
            TooLarge,             // the recorded size, or what came out, is above the limit
            LargerThanRecorded,   // more came out than the directory records
            SmallerThanRecorded,  // less came out than it records
            Crc,                  // the CRC of what came out is not the recorded one
            Encrypted,
            Unsupported,          // a compression method libzip does not know
            Damaged               // the data does not inflate
        };
        Fault fault = Fault::None;
        quint64 recorded = 0;  // the size the directory records
        quint64 inflated = 0;  // the bytes that came out before the end or the fault
        QByteArray data;
    };
    Inflated inflate(qint64 index, quint64 limit, bool keep) const;

    // The bytes of an entry, at most `limit` of them (an unsafe entry is refused): an entry
    // that the directory says is larger, that turns out larger while it is read, that does not
    // match its recorded size or CRC, or that is missing or damaged, is refused with a message.
    std::optional<QByteArray> read(const QString& name, qint64 limit, QString* error = nullptr) const;

    const QString& path() const { return m_path; }

private:
    ZipArchive(zip* archive, const QString& path, const std::optional<QByteArray>& bytes = std::nullopt);
    qint64 indexOf(const QString& name) const;
    // The names of the entries as the central directory holds them, byte for byte; empty when
    // the directory is not where its end record says (libzip found it all the same).
    const QList<QByteArray>& rawNames() const;

    zip* m_archive;
    QString m_path;
    std::optional<QByteArray> m_bytes;  // the archive's bytes when it is held in memory
    mutable std::optional<QList<QByteArray>> m_rawNames;
};

// Builds a ZIP file in memory and writes it in one piece: entries keep the order in which
// they were added, each deflated unless asked to be stored or deflating would not shrink it
// (an entry of 64 KB or more whose first 256 KB deflate by less than 2 %: compressed pictures,
// PDF streams, archives), which is stored as it is. The entries are deflated on several
// threads at once (ParallelDeflate).
class ZipWriter {
public:
    // Why `name` cannot name an entry of an archive the program writes (or a package from
    // elsewhere may hold), in Russian: an empty or absolute path, a name longer than
    // НаибольшееИмяЗаписи, an empty, "." or ".." part ("a//b", "./x", "a/../b"), a "\\", ":", a
    // control character (a NUL, C0 or C1, a line or paragraph separator), a character that
    // turns the direction of writing (U+202E and its kin: a name would read otherwise than it
    // is), another character Windows refuses in names (< > " | ? *), a part beginning with a
    // blank or ending in a dot or a blank, or a device name of Windows (con, nul, com1...); ""
    // when it can. Two dots inside a word ("a..b") are fine.
    static QString nameFault(const QString& name);
    // The name as a message shows it: control characters as \xNN, those of the direction of
    // writing as \uNNNN; a name longer than НаибольшееИмяЗаписи by its two ends.
    static QString shownName(const QString& name);
    // Why the file at `path` cannot go into an archive under the entry's name `name`, as a
    // sentence naming both; "" when it can.
    static QString fileNameFault(const QString& path, const QString& name);

    void add(const QString& name, const QByteArray& data, bool stored = false);
    // The deflate level of the entries added: 1 (fastest) to 9 (smallest); 0 libzip's
    // default, which is 9.
    void setLevel(int level) { m_level = level; }
    // The deflate that makes the pieces (libdeflate unless zlib is asked for, as to compare).
    void setDeflater(Deflater deflater) { m_deflater = deflater; }

    // The archive's bytes; nothing, with a message, when it cannot be built.
    std::optional<QByteArray> bytes(QString* error = nullptr) const;
    // Writes the archive atomically: a failed write leaves the previous file whole. `подробности`,
    // when given, gets libzip's or the system's own words of a refusal (those that end `error`).
    bool write(const QString& path, QString* error = nullptr, QString* подробности = nullptr) const;

private:
    // Adds the entries to the archive and closes it; on failure it is discarded. `path` names
    // the file it is written to ("" in memory), for the message of a refusal.
    bool fill(zip* archive, QString* error, const QString& path = {}, QString* подробности = nullptr) const;

    struct Entry {
        QString name;
        QByteArray data;
        bool stored = false;
    };
    QList<Entry> m_entries;
    int m_level = 0;
    Deflater m_deflater = Deflater::Libdeflate;
};
