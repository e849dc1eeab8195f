#include "platform/TextFile.h"
#include "platform/ErrorOut.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {


}  // namespace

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
        setError(error, QStringLiteral("Не удается открыть файл \"%1\": %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Не удается прочитать файл \"%1\": %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Why a file could not be made in its folder: the folder is missing or takes no new files;
// otherwise what the system said.
QString folderRefusal(const QString& path, const QString& systemReason) {
    const QString folder = QFileInfo(path).absolutePath();
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("папка \"%1\" не существует").arg(folder);
    if (!info.isDir())
        return QStringLiteral("\"%1\" не является папкой").arg(folder);
    if (!info.isWritable())
        return QStringLiteral("папка \"%1\" недоступна для записи: нет прав на создание файлов").arg(folder);
    return systemReason;
}

// Why writing `needed` bytes into the folder of `path` failed: a full disk (or a used-up quota)
// by that name, otherwise what the system said. `systemError` is the errno the write left.
QString writeFailure(const QString& path, int systemError, qint64 needed, const QString& systemReason) {
    const QString full = QStringLiteral("недостаточно места на диске");
    if (systemError == ENOSPC || systemError == EDQUOT)
        return full;
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() < needed)
        return full;
    return systemReason;
}

// The atomic write; `opened` tells whether the temporary file beside the file could be made.
bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error, bool* opened = nullptr) {
    AtomicFileWriter file(path);
    const bool open = file.open(error);
    if (opened)
        *opened = open;
    return open && file.write(bytes, error) && file.commit(error);
}

// The name of a kept copy of the file in `folder`: its name with the date and time, and a
// number in brackets after them when a copy of that second is there already (several saves in
// one second each keep their own).
QString copyPath(const QString& path, const QString& folder) {
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + u' ' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString copy = QDir(folder).filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = QDir(folder).filePath(stem + QStringLiteral(" (%1)").arg(n) + suffix);
    return copy;
}

// The first copy made of each file in this run of the program: the file as it was before the
// session first wrote over it, which no later copy replaces.
QHash<QString, QString>& firstCopies() {
    static QHash<QString, QString> copies;
    return copies;
}

QString fileKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The file each copy made in this run of the program was made of: a file of the same name in
// another folder has copies named alike, which the saves of this one leave alone.
QHash<QString, QString>& copyOwners() {
    static QHash<QString, QString> owners;
    return owners;
}

// The copies of the file in `folder` that its copies are named like: its name, a date and time,
// perhaps a number in brackets, its suffix; with `tail`, the files named so with `tail` after
// (the marks of cut writes).
QFileInfoList copiesOf(const QString& path, const QString& folder, const QString& tail = {}) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QRegularExpression name(u'^' + QRegularExpression::escape(info.completeBaseName()) +
                                  QStringLiteral(" \\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}( \\(\\d+\\))?") +
                                  QRegularExpression::escape(suffix + tail) + u'$');
    QFileInfoList found;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files))
        if (name.match(entry.fileName()).hasMatch())
            found << entry;
    return found;
}

// The file a mark of a cut write names (its first line, UTF-8), "" when it cannot be read.
QString markedFile(const QString& mark) {
    QFile file(mark);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(64 * 1024)).trimmed();
}

// The marks in `folder` of the in-place writes of the file that were not finished: the marks
// named like its copies that name this very file (another file of the same name in another
// folder has marks named alike).
QFileInfoList cutMarksOf(const QString& path, const QString& folder) {
    const QString key = fileKey(path);
    QFileInfoList marks;
    for (const QFileInfo& mark : copiesOf(path, folder, TextFile::cutWriteMarkSuffix))
        if (markedFile(mark.filePath()) == key)
            marks << mark;
    return marks;
}

// The copy a mark of a cut write belongs to.
QString copyOfMark(const QFileInfo& mark) { return mark.filePath().chopped(TextFile::cutWriteMarkSuffix.size()); }

// Sets the modification time of a file (a copy this program made); a failure changes nothing else.
void setModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Records a new copy of the file and removes the copies of it that are no longer kept: the
// newest TextFile::keptCopies stay, and so does the first copy of this run of the program.
void keptCopy(const QString& path, const QString& copy, const QString& folder) {
    const QString key = fileKey(path);
    if (!firstCopies().contains(key) || !QFileInfo::exists(firstCopies().value(key)))
        firstCopies().insert(key, copy);
    copyOwners().insert(fileKey(copy), key);
    const QString first = fileKey(firstCopies().value(key));
    QFileInfoList copies = copiesOf(path, folder);
    std::sort(copies.begin(), copies.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime at = a.lastModified(), bt = b.lastModified();
        return at != bt ? at > bt : a.fileName() > b.fileName();
    });
    int newer = 0;
    for (const QFileInfo& entry : copies) {
        const QString entryKey = fileKey(entry.filePath());
        if (entryKey == first || copyOwners().value(entryKey, key) != key)
            continue;
        // The copy of a cut write of another file of the same name is that file's.
        const QString mark = TextFile::cutWriteMark(entry.filePath());
        if (QFileInfo::exists(mark) && markedFile(mark) != key)
            continue;
        if (++newer > TextFile::keptCopies && QFile::remove(entry.filePath()))
            QFile::remove(mark);
    }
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
        m_failure = QStringLiteral("Не удается записать файл \"%1\": %2")
                        .arg(m_path, writeFailure(m_path, systemError, needed, systemReason));
    m_failed = true;
    setError(error, m_failure);
    return false;
}

bool AtomicFileWriter::open(QString* error) {
    if (m_file->open(QIODevice::WriteOnly))
        return true;
    m_failed = true;
    m_failure = QStringLiteral("Не удается записать файл \"%1\": %2").arg(m_path, folderRefusal(m_path, m_file->errorString()));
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

std::optional<QString> TextFile::keepCopy(const QString& path, const QString& backupFolder, QString* error) {
    const std::optional<QByteArray> bytes = readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    const QString copy = copyPath(path, backupFolder);
    if (!QDir().mkpath(backupFolder)) {
        setError(error, QStringLiteral("Не удается создать папку \"%1\".").arg(backupFolder));
        return std::nullopt;
    }
    if (!writeBytes(copy, *bytes, error))
        return std::nullopt;
    keptCopy(path, copy, backupFolder);
    return copy;
}

bool TextFile::writeBytes(const QString& path, const QByteArray& bytes, QString* error) {
    return writeAtomically(path, bytes, error);
}

bool TextFile::writeBytesOrInPlace(const QString& path, const QByteArray& bytes, const QString& backupFolder,
                                   QString* backup, QString* error) {
    if (backup)
        backup->clear();
    bool opened = false;
    const bool written = writeAtomically(path, bytes, error, &opened);
    if (written || opened)
        return written;
    // The folder refused the temporary file: the file itself, when it exists and takes writing.
    QFile target(path);
    if (!QFileInfo(path).isFile())
        // A new file: nothing to write in place; the refusal of the folder stands as said.
        return false;
    if (!target.open(QIODevice::ReadWrite)) {
        setError(error, QStringLiteral("Не удается записать файл \"%1\": %2").arg(path, target.errorString()));
        return false;
    }
    const QByteArray old = target.readAll();
    const QDateTime oldTime = QFileInfo(path).lastModified();
    const QString copy = copyPath(path, backupFolder);
    const QString mark = cutWriteMark(copy);
    QString copyError;
    if (!QDir().mkpath(backupFolder) || !writeBytes(copy, old, &copyError)) {
        setError(error, QStringLiteral("Не удается записать файл \"%1\": папка не принимает новые файлы, "
                                       "а копию прежнего файла сохранить не удалось. %2")
                            .arg(path, copyError));
        return false;
    }
    // Until the file is written whole, a mark beside its copy names the file, and the copy is
    // dated a day after the write began: a write cut by a crash leaves the mark, by which the next
    // opening of this very file finds the copy (cutWriteCopy), and the file older than that copy.
    // Once the write is whole, the mark goes and the copy takes the time of the file it was made of.
    if (!writeBytes(mark, fileKey(path).toUtf8(), &copyError)) {
        QFile::remove(copy);
        setError(error, QStringLiteral("Не удается записать файл \"%1\": папка не принимает новые файлы, "
                                       "а копию прежнего файла сохранить не удалось. %2")
                            .arg(path, copyError));
        return false;
    }
    keptCopy(path, copy, backupFolder);
    if (backup)
        *backup = copy;
    setModified(copy, QDateTime::currentDateTime().addDays(1));
    errno = 0;
    if (!target.seek(0) || target.write(bytes) != bytes.size() || !target.resize(bytes.size()) || !target.flush()) {
        const int systemError = errno;
        setError(error, QStringLiteral("Не удается записать файл \"%1\": %2. Прежний файл сохранен в \"%3\".")
                            .arg(path, writeFailure(path, systemError, bytes.size() - old.size(), target.errorString()),
                                 copy));
        return false;
    }
    target.close();
    if (oldTime.isValid())
        setModified(copy, oldTime);
    QFile::remove(mark);
    settleCopies(path, backupFolder);
    return true;
}

QString TextFile::cutWriteMark(const QString& copy) { return copy + cutWriteMarkSuffix; }

void TextFile::settleCopies(const QString& path, const QString& backupFolder) {
    const QDateTime written = QFileInfo(path).lastModified();
    if (!written.isValid())
        return;
    for (const QFileInfo& mark : cutMarksOf(path, backupFolder)) {
        const QFileInfo copy(copyOfMark(mark));
        if (copy.exists() && copy.lastModified() >= written)
            setModified(copy.filePath(), written.addSecs(-1));
        QFile::remove(mark.filePath());
    }
}

std::optional<QString> TextFile::cutWriteCopy(const QString& path, const QString& backupFolder) {
    QFileInfoList copies;
    for (const QFileInfo& mark : cutMarksOf(path, backupFolder))
        if (const QFileInfo copy(copyOfMark(mark)); copy.isFile())
            copies << copy;
    const auto first = std::min_element(copies.begin(), copies.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime at = a.lastModified(), bt = b.lastModified();
        return at != bt ? at < bt : a.fileName() < b.fileName();
    });
    if (first == copies.end())
        return std::nullopt;
    return first->filePath();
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
