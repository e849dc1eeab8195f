#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// КэшСхемБезЗаписи: the user's cache folder, for the life of the object, one the program cannot
// write its schemas to: a file stands where its folder "tessera" should be, so no folder can be
// made there whatever the rights of the user the test runs as. The schemas read before stay with
// the folder they were read from.
class КэшСхемБезЗаписи {
public:
    КэшСхемБезЗаписи() : m_before(qgetenv("XDG_CACHE_HOME")) {
        QFile file(папка());
        if (file.open(QIODevice::WriteOnly))
            file.write("no folder");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    }
    ~КэшСхемБезЗаписи() { qputenv("XDG_CACHE_HOME", m_before); }
    КэшСхемБезЗаписи(const КэшСхемБезЗаписи&) = delete;
    КэшСхемБезЗаписи& operator=(const КэшСхемБезЗаписи&) = delete;

    // The file in place of the folder, as the program names it.
    QString папка() const { return QDir::toNativeSeparators(m_cache.filePath(QStringLiteral("tessera"))); }

private:
    QTemporaryDir m_cache;
    QByteArray m_before;
};
