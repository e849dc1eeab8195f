#pragma once

#include <QString>

// The one shared file-system object of the program: folders, files and the parts of
// a path. Paths may use "/" or (from old plans) "\"; results use what they were given.
// Text files are read and written through TextFile.
class FileSystem {
public:
    bool folderExists(const QString& path) const;
    bool fileExists(const QString& path) const;
    // Creates the folder and any missing folders above it; true when it exists afterwards.
    bool createFolder(const QString& path) const;
    // The path without its last component ("" when there is none).
    QString parentFolderName(const QString& path) const;
    // The last component of the path.
    QString fileName(const QString& path) const;
    // The text after the last "." of the last component, "" when it has none.
    QString extensionName(const QString& path) const;
    // The last component without its extension.
    QString baseName(const QString& path) const;
    // Joins a folder and a name with "/".
    QString buildPath(const QString& folder, const QString& name) const;
    // Copies a file; the target is replaced atomically, and only when `overwrite` is set.
    bool copyFile(const QString& source, const QString& target, bool overwrite = true,
                  QString* error = nullptr) const;
    bool deleteFile(const QString& path) const;
};
