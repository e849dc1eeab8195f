#pragma once

#include <sys/mount.h>

#include <QFile>
#include <QTemporaryDir>

// A file system of 64 KB in memory of the test's own, for writers on a disk that fills in the
// middle of a write. Mounting needs the right to (the tests run as root on the build machines):
// a test skips, saying so, when `mounted()` is false.
class TinyDisk {
public:
    TinyDisk() {
        if (m_folder.isValid())
            m_mounted = ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyDisk() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool mounted() const { return m_mounted; }
    QString path() const { return m_folder.path(); }
    QString path(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};
