/*
 * Takes paths apart as text and does the work on disk through Qt and TextFile. The object keeps no
 * state, so its methods may be called in any order.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/FileSystem.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace {

qsizetype lastSeparator(const QString& path) { return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')); }

}  // namespace

bool FileSystem::folderExists(const QString& path) const { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool FileSystem::fileExists(const QString& path) const { return !path.isEmpty() && QFileInfo(path).isFile(); }

bool FileSystem::createFolder(const QString& path) const {
    if (path.isEmpty())
        return false;
    // mkpath also succeeds for a folder that is already there, so repeated calls are harmless.
    return QDir().mkpath(path) && folderExists(path);
}

QString FileSystem::parentFolderName(const QString& path) const {
    QString trimmed = path;
    // Closing separators are not a component, but one character is kept so that the root survives:
    // "/a/b/" gives "/a", "/a" gives "/", and "a" gives "".
    while (trimmed.size() > 1 && (trimmed.endsWith(u'/') || trimmed.endsWith(u'\\')))
        trimmed.chop(1);
    qsizetype cut = lastSeparator(trimmed);
    if (cut < 0)
        return {};
    if (cut == 0)
        return trimmed.left(1);
    return trimmed.left(cut);
}

QString FileSystem::fileName(const QString& path) const { return Paths::fileNameOf(path); }

QString FileSystem::extensionName(const QString& path) const {
    QString name = fileName(path);
    // Only the last dot counts: "plan.tar.gz" gives "gz" here and "plan.tar" in baseName. A
    // leading dot counts too, so ".config" has an empty base name.
    qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString FileSystem::baseName(const QString& path) const {
    QString name = fileName(path);
    qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString FileSystem::buildPath(const QString& folder, const QString& name) const { return Paths::join(folder, name); }

bool FileSystem::copyFile(const QString& source, const QString& target, bool overwrite, QString* error) const {
    if (!overwrite && QFileInfo::exists(target)) {
        if (error)
            *error = QStringLiteral("Файл \"%1\" уже существует.").arg(target);
        return false;
    }
    // The whole file is read into memory before the target is touched, so a failed read leaves the
    // target as it was.
    auto bytes = TextFile::readBytes(source, error);
    if (!bytes)
        return false;
    if (!TextFile::writeBytes(target, *bytes, error))
        return false;
    // The bytes decide the answer; the result of setting the permissions does not change it.
    QFile::setPermissions(target, QFile::permissions(source));
    return true;
}

bool FileSystem::deleteFile(const QString& path) const { return QFile::remove(path); }
