#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/TextFile.h"
#include "platform/ErrorOut.h"
#include "platform/FailureText.h"
#include "platform/Service.h"

QString TextFile::withCrLf(const QString& text) {
    QString result;
    result.reserve(text.size() + text.size() / 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            result += u'\r';
        result += text[i];
    }
    return result;
}

std::optional<QByteArray> TextFile::readBytes(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, СПодробностями(QStringLiteral("Не удается открыть файл \"%1\"").arg(path), file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, СПодробностями(QStringLiteral("Не удается прочитать файл \"%1\"").arg(path), file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

namespace {

// A file that could not be made or put in place: the folder's refusal first, when it is seen,
// then what the system said.
QString openFailure(const QString& path, const QString& systemReason) {
    const QString what = QStringLiteral("Не удается записать файл \"%1\"").arg(path);
    const QString folder = ОтказПапки(path);
    return СПодробностями(folder.isEmpty() ? what : what + QStringLiteral(": ") + folder, systemReason);
}

// Why writing `needed` bytes into the folder of `path` failed: a full disk (or a used-up quota)
// by that name, otherwise what the system said. `systemError` is the errno the write left.
QString writeFailure(const QString& path, int systemError, qint64 needed, const QString& systemReason) {
    const QString what = QStringLiteral("Не удается записать файл \"%1\"").arg(path);
    const QString full = QStringLiteral("недостаточно места на диске");
    if (systemError == ENOSPC || systemError == EDQUOT)
        return СПодробностями(what + QStringLiteral(": ") + full, systemReason);
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() < needed)
        return СПодробностями(what + QStringLiteral(": ") + full, systemReason);
    return openFailure(path, systemReason);
}

// The atomic write; `opened` tells whether the temporary file beside the file could be made.
bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error, bool* opened = nullptr) {
    AtomicFileWriter file(path);
    const bool open = file.open(error);
    if (opened)
        *opened = open;
    return open && file.write(bytes, error) && file.commit(error);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path) : m_path(path), m_file(std::make_unique<QSaveFile>(path)) {
    m_file->setDirectWriteFallback(false);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (m_file->isOpen())
        m_file->cancelWriting();
}

bool AtomicFileWriter::fail(int systemError, const QString& systemReason, qint64 needed, QString* error) {
    if (!m_failed)
        m_failure = writeFailure(m_path, systemError, needed, systemReason);
    m_failed = true;
    setError(error, m_failure);
    return false;
}

bool AtomicFileWriter::open(QString* error) {
    if (m_file->open(QIODevice::WriteOnly))
        return true;
    m_failed = true;
    m_failure = openFailure(m_path, m_file->errorString());
    setError(error, m_failure);
    return false;
}

bool AtomicFileWriter::write(QByteArrayView bytes, QString* error) {
    if (m_failed || !m_file->isOpen()) {
        setError(error, m_failure);
        return false;
    }
    errno = 0;
    // A short write is a failure too: when the disk fills in the middle, Qt reports the bytes
    // that went and sets no error, and committing would put the cut file in place of the old one.
    const qint64 written = m_file->write(bytes.data(), bytes.size());
    if (written == bytes.size() && m_file->error() == QFileDevice::NoError) {
        m_written += written;
        return true;
    }
    const int systemError = errno;
    // The reason is taken before the temporary file is dropped: dropping it puts "cancelled by
    // the application" in the place of what the system said.
    const QString reason = m_file->error() != QFileDevice::NoError ? m_file->errorString()
                                                                   : QString::fromLocal8Bit(std::strerror(systemError));
    m_file->cancelWriting();
    return fail(systemError, reason, bytes.size(), error);
}

bool AtomicFileWriter::commit(QString* error) {
    if (m_failed || !m_file->isOpen()) {
        setError(error, m_failure);
        return false;
    }
    errno = 0;
    if (m_file->commit())
        return true;
    return fail(errno, m_file->errorString(), m_written, error);
}

bool TextFile::writeBytes(const QString& path, const QByteArray& bytes, QString* error) {
    return writeAtomically(path, bytes, error);
}

std::optional<qint64> TextFile::cutAt(InPlaceStep step) {
    const InPlaceCut* cut = Service<InPlaceCut>::installed();
    return cut && *cut ? (*cut)(step) : std::nullopt;
}

TextFile::Written TextFile::writeBytesOrInPlace(const QString& path, const QByteArray& bytes,
                                                const std::function<bool(const QByteArray&, QString*)>& beforeInPlace,
                                                QString* error) {
    bool opened = false;
    if (writeAtomically(path, bytes, error, &opened))
        return Written::Atomically;
    if (opened)
        return Written::Not;
    // The folder refused the temporary file: the file itself, when it exists and takes writing.
    QFile target(path);
    if (!QFileInfo(path).isFile())
        // A new file: nothing to write in place; the refusal of the folder stands as said.
        return Written::Not;
    if (!target.open(QIODevice::ReadWrite)) {
        setError(error, openFailure(path, target.errorString()));
        return Written::Not;
    }
    const QByteArray old = target.readAll();
    if (!beforeInPlace(old, error))
        return Written::Not;
    // Stopped as a crash stops it: the bytes written so far stay, nothing else happens.
    const auto stopped = [&] {
        setError(error, QStringLiteral("Запись файла \"%1\" остановлена.").arg(path));
        return Written::Not;
    };
    if (const std::optional<qint64> cut = cutAt(InPlaceStep::Write)) {
        if (target.seek(0))
            target.write(bytes.constData(), std::clamp<qint64>(*cut, 0, bytes.size()));
        return stopped();
    }
    errno = 0;
    // Synced to disk before the caller is told: what it removes then (the mark of a copy kept
    // before the write) must not outlive the bytes in a power cut.
    bool written = target.seek(0) && target.write(bytes) == bytes.size();
    if (written && cutAt(InPlaceStep::Resize))
        return stopped();
    written = written && target.resize(bytes.size()) && target.flush() && ::fsync(target.handle()) == 0;
    if (!written) {
        const int systemError = errno;
        setError(error, writeFailure(path, systemError, bytes.size() - old.size(),
                                     target.error() != QFileDevice::NoError
                                         ? target.errorString()
                                         : QString::fromLocal8Bit(std::strerror(systemError))));
        return Written::Not;
    }
    target.close();
    return Written::InPlace;
}

std::optional<QString> TextFile::readAll(const QString& path, QString* error, CodePageId codePage) {
    auto bytes = readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return withCrLf(CodePage::decode(*bytes, codePage));
}

std::optional<QStringList> TextFile::readLines(const QString& path, QString* error, CodePageId codePage) {
    auto bytes = readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    QString text = CodePage::decode(*bytes, codePage);
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

bool TextFile::writeAll(const QString& path, const QString& text, QString* error, CodePageId codePage) {
    QString encodingError;
    auto bytes = CodePage::encode(withCrLf(text), codePage, &encodingError);
    if (!bytes) {
        setError(error, QStringLiteral("Файл \"%1\" не записан. %2").arg(path, encodingError));
        return false;
    }
    return writeBytes(path, *bytes, error);
}

bool TextFile::writeLines(const QString& path, const QStringList& lines, QString* error, CodePageId codePage) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return writeAll(path, text, error, codePage);
}

bool TextFile::appendLines(const QString& path, const QStringList& lines, QString* error, CodePageId codePage) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QString encodingError;
    auto added = CodePage::encode(withCrLf(text), codePage, &encodingError);
    if (!added) {
        setError(error, QStringLiteral("Файл \"%1\" не дополнен. %2").arg(path, encodingError));
        return false;
    }
    QByteArray present;
    if (QFileInfo::exists(path)) {
        auto old = readBytes(path, error);
        if (!old)
            return false;
        present = *old;
    }
    return writeBytes(path, present + *added, error);
}
