#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "platform/Deflater.h"

struct zip;

// A ZIP file read in place: its entries are listed and read into memory one at a time,
// each under a size limit, and nothing is ever extracted to disk. Entry names are UTF-8
// paths inside the archive ("content.xml", "Pictures/1.png").
class ZipArchive {
public:
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the file for reading; nothing, with a Russian message naming the file, when it
    // is missing or no ZIP file.
    static std::unique_ptr<ZipArchive> open(const QString& path, QString* error = nullptr);

    // The entries in the order of the archive's directory.
    QStringList entries() const;
    bool contains(const QString& name) const;
    // The entry's size as its directory gives it; -1 for an entry the archive lacks.
    qint64 size(const QString& name) const;
    // Whether the entry is kept without compression.
    bool isStored(const QString& name) const;

    // Whether an entry may be taken out of the archive: not a link, and its name neither
    // absolute (a leading "/" or "\\", a drive) nor climbing out through "..".
    bool isSafe(const QString& name) const;
    static bool isSafeName(const QString& name);

    // The bytes of an entry, at most `limit` of them (an unsafe entry is refused): an entry that the directory says is
    // larger, or that turns out larger while it is read, is refused with a message, as is a
    // missing or damaged one.
    std::optional<QByteArray> read(const QString& name, qint64 limit, QString* error = nullptr) const;

    const QString& path() const { return m_path; }

private:
    ZipArchive(zip* archive, const QString& path);
    qint64 indexOf(const QString& name) const;

    zip* m_archive;
    QString m_path;
};

// Builds a ZIP file in memory and writes it in one piece: entries keep the order in which
// they were added, each deflated unless asked to be stored or deflating would not shrink it
// (an entry of 64 KB or more whose first 256 KB deflate by less than 2 %: compressed pictures,
// PDF streams, archives), which is stored as it is. The entries are deflated on several
// threads at once (ParallelDeflate).
class ZipWriter {
public:
    // Why `name` cannot name an entry of an archive the program writes, in Russian: an empty
    // or absolute path, an empty, "." or ".." part ("a//b", "./x", "a/../b"), a "\\", ":", a
    // control character or another character Windows refuses in names (< > " | ? *), a part
    // ending in a dot or a space, or a device name of Windows (con, nul, com1...); "" when
    // it can. Two dots inside a word ("a..b") are fine.
    static QString nameFault(const QString& name);
    // The name as a message shows it: control characters as \xNN.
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
