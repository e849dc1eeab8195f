/*
 * Settles which folder the program's files live under and does the text work on paths and file
 * names. A root set by the caller wins; otherwise the default is used, which is the executable's
 * folder when writable and else a folder in the user's data location. Relative names reach the
 * root through one joining routine, so a leading separator cannot lead out to the file system's
 * root.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/Paths.h"

namespace {

QString& overriddenRoot() {
    static QString root;
    return root;
}

QString computeDefaultRoot() {
    return Paths::rootFor(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

// Decided once the application exists (its folder is known only then).
QString defaultRoot() {
    // Kept only once the application exists: an earlier call gets the user's data folder, and
    // storing that would hide the executable's folder from later calls.
    static QString root;
    if (!root.isEmpty())
        return root;
    QString computed = computeDefaultRoot();
    if (QCoreApplication::instance())
        root = computed;
    return computed;
}

}  // namespace

QString Paths::rootFor(const QString& executableFolder) {
    QFileInfo info(executableFolder);
    if (!executableFolder.isEmpty() && info.isDir() && info.isWritable())
        return QDir::cleanPath(executableFolder);
    QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/tessera"));
}

QString Paths::userDataFolder() { return rootFor(QString()); }

QString Paths::dataRoot() {
    const QString& root = overriddenRoot();
    return root.isEmpty() ? defaultRoot() : root;
}

void Paths::setDataRoot(const QString& folder) {
    // An empty root is the mark for "no override" that dataRoot() tests.
    overriddenRoot() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString Paths::join(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    QString left = folder;
    // A lone "/" is kept, so joining "/" and "a" gives "/a", while "/b//" and "/a" give "/b/a".
    while (left.size() > 1 && left.endsWith(u'/'))
        left.chop(1);
    QString right = name;
    while (right.startsWith(u'/'))
        right.remove(0, 1);
    return left.endsWith(u'/') ? left + right : left + u'/' + right;
}

QString Paths::inDataRoot(const QString& relative) {
    QString tail = relative;
    // Must come before join(), which strips only leading "/".
    tail.replace(u'\\', u'/');
    return join(dataRoot(), tail);
}

QString Paths::fileNameOf(const QString& path) {
    // A missing separator gives -1, so the larger index is the last separator of either kind:
    // "a\b/c" gives "c", and "a/" gives an empty name.
    qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString Paths::forbiddenCharacters() { return QStringLiteral(":<>|?*/\\\""); }

bool Paths::isValidFileName(const QString& fileName) {
    const QString forbidden = forbiddenCharacters();
    for (QChar c : fileName)
        if (forbidden.contains(c) || c.isNull())
            return false;
    return true;
}

bool Paths::isWindowsPath(const QString& path) {
    if (path.contains(u'\\'))
        return true;
    // Only an ASCII letter counts as a drive, so "C:x" passes and "Я:x" does not.
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
}

QString Paths::resolveStoredPath(const QString& stored, const QString& folder) {
    if (stored.isEmpty())
        return stored;
    // Tested before the absolute check, so "/a\b" also counts as a Windows path and becomes "b"
    // under the folder.
    if (isWindowsPath(stored))
        return join(folder, fileNameOf(stored));
    if (QDir::isAbsolutePath(stored))
        return stored;
    return join(folder, stored);
}
