#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "platform/CodePage.h"

class QSaveFile;

// The steps of a write in place (TextFile::writeBytesOrInPlace and the plan's copies around it):
// keeping the copy of the file, its mark, writing the bytes, giving the file its new size,
// taking the mark away once the file is whole.
enum class InPlaceStep { Copy, Mark, Write, Resize, Settle };
// A test's stand-in for a crash in the middle of a write in place (Service<InPlaceCut>; the
// program installs none): asked before each step, a value stops the write there, leaving the
// files as a program killed at that moment leaves them; at `Write` the value is the number of
// the new bytes written before the stop.
using InPlaceCut = std::function<std::optional<qint64>(InPlaceStep)>;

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
    // How writeBytesOrInPlace wrote the bytes.
    enum class Written { Not, Atomically, InPlace };
    // The atomic write of writeBytes, for a file the user keeps in a folder that may refuse
    // new files (a shared folder where only the file is writable): where the folder refuses
    // the temporary file of the atomic write and the file itself exists and can be written,
    // `beforeInPlace` gets the file's present bytes (false from it: nothing is written, the
    // error it set stands) and the file is then written in place and synced to disk. Says which
    // way went.
    static Written writeBytesOrInPlace(const QString& path, const QByteArray& bytes,
                                       const std::function<bool(const QByteArray& present, QString* error)>& beforeInPlace,
                                       QString* error = nullptr);
    // Where an installed InPlaceCut stops a write in place: nothing when none is installed.
    static std::optional<qint64> cutAt(InPlaceStep step);
    static std::optional<QByteArray> readBytes(const QString& path, QString* error = nullptr);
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
