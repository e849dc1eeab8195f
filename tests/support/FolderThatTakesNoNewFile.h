#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <QFileDevice>
#include <QString>

// A folder in which no new file can be made while its files stay writable: read-only
// rights, or, where those do not bind (all rights), the immutable flag of the file system.
class FolderThatTakesNoNewFile {
public:
    explicit FolderThatTakesNoNewFile(const QString& folder) : m_folder(folder) {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (!takesNewFile())
            return;
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_immutable = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~FolderThatTakesNoNewFile() {
        if (m_immutable) {
            int flags = 0;
            ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags);
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool holds() const { return !takesNewFile(); }

private:
    bool takesNewFile() const {
        QFile probe(m_folder + "/.probe");
        const bool made = probe.open(QIODevice::WriteOnly);
        if (made) {
            probe.close();
            probe.remove();
        }
        return made;
    }
    QString m_folder;
    int m_fd = -1;
    bool m_immutable = false;
};
