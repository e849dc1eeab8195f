#pragma once

#include "platform/CodePage.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSaveFile;

// Whole text files in a single-byte code page (Windows-1251 unless told otherwise), as the
// program's side files are: lines end in CR LF on writing; on reading CR LF and LF alone
// both end a line. Writing is atomic: a failed write leaves the previous file whole.
// Failures return nothing (or false) with a message in `error`.
class TextFile {
public:
    // The lines of the file; a last line without a line end is kept, a final line end
    // adds no empty line.
    static std::optional<QStringList> readLines(const QString& path, QString* error = nullptr,
                                                CodePageId codePage = CodePageId::Windows1251);

    // The whole text, with every line break as CR LF.
    static std::optional<QString> readAll(const QString& path, QString* error = nullptr,
                                          CodePageId codePage = CodePageId::Windows1251);

    // Writes the lines, each followed by CR LF.
    static bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr,
                           CodePageId codePage = CodePageId::Windows1251);

    // Writes the text as it stands, a lone LF written as CR LF.
    static bool writeAll(const QString& path, const QString& text, QString* error = nullptr,
                         CodePageId codePage = CodePageId::Windows1251);

    // Adds the lines, each followed by CR LF, after the present content (the file is
    // created when missing). The file is rewritten atomically, so nothing already in it is lost.
    static bool appendLines(const QString& path, const QStringList& lines, QString* error = nullptr,
                            CodePageId codePage = CodePageId::Windows1251);

    // Bytes written atomically: QSaveFile, `error()` checked before the commit.
    static bool writeBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    // The atomic write of writeBytes, for a file the user keeps in a folder that may refuse
    // new files (a shared folder where only the file is writable): where the folder refuses
    // the temporary file of the atomic write and the file itself exists and can be written,
    // the file is first copied into `backupFolder` (created when missing) and then written
    // in place. `backup` gets the copy's path when that happened, "" otherwise; a failed copy
    // writes nothing. While the file is written in place, a mark beside its copy
    // (`cutWriteMark`) names the file's absolute path and the copy is dated a day ahead; once the
    // file is whole the mark goes and the copy takes the time the file had. A write cut by a crash
    // (or one that failed) leaves the mark and the file older than its copy.
    static bool writeBytesOrInPlace(const QString& path, const QByteArray& bytes, const QString& backupFolder,
                                    QString* backup, QString* error = nullptr);
    // The copy in `backupFolder` kept before an in-place write of this very file that did not
    // finish (its mark names the file's path; copies of a file of the same name in another folder
    // are never taken), the earliest when several writes were cut since the file was last
    // written whole; nothing when no write of the file was cut.
    static std::optional<QString> cutWriteCopy(const QString& path, const QString& backupFolder);
    // After the file was written whole: the marks of its cut writes go, and a copy they marked
    // dated at or after the file (dated ahead by the cut write) is dated a second before it.
    // The copies of another file of the same name are left as they are.
    static void settleCopies(const QString& path, const QString& backupFolder);
    // The mark of an unfinished in-place write kept beside `copy`: the copy's name followed by
    // `cutWriteMarkSuffix`, holding the absolute path of the file written (UTF-8).
    static QString cutWriteMark(const QString& copy);
    static inline const QString cutWriteMarkSuffix = QStringLiteral(".запись");
    static std::optional<QByteArray> readBytes(const QString& path, QString* error = nullptr);
    // A copy of the file in `backupFolder` (created when missing), named after it with the
    // date and time: the copy's path, or nothing with `error` set.
    static std::optional<QString> keepCopy(const QString& path, const QString& backupFolder, QString* error = nullptr);
    // The copies of one file that `keepCopy` and `writeBytesOrInPlace` leave in the backup
    // folder: the newest ones, and besides them the first copy made in this run of the
    // program (the file as it was before it was first written over); older ones are removed.
    // A copy this run made of another file of the same name (in another folder), or one that the
    // mark of that file's cut write names, is never removed; a copy removed takes its mark along.
    static constexpr int keptCopies = 5;

    // Every lone LF becomes CR LF; CR LF pairs stay.
    static QString withCrLf(const QString& text);
};

// A file written atomically piece by piece, for output too large to hold whole: the pieces go
// to a temporary file beside it, which takes the file's place only on `commit`; until then,
// and after any failure, the previous file stays whole. A failed or short write (a full disk)
// fails every later call; the messages are those of TextFile::writeBytes.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    // Drops the temporary file unless committed.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Makes the temporary file; false with `error` set when the folder refuses it.
    bool open(QString* error = nullptr);
    bool write(QByteArrayView bytes, QString* error = nullptr);
    bool commit(QString* error = nullptr);

private:
    bool fail(int systemError, const QString& systemReason, qint64 needed, QString* error);

    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    qint64 m_written = 0;
    bool m_failed = false;
    QString m_failure;
};
