#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Paths.h"
#include "platform/SettingsStore.h"

// Every test program runs in a throwaway home of its own: the XDG folders, the settings
// store and the program folder all point into one temporary folder, so no test ever
// touches the user's real settings, desktop registration or files.
class TestEnvironment {
public:
    TestEnvironment() : m_folder(QDir::tempPath() + QStringLiteral("/tessera-test-XXXXXX")) {
        const QString root = m_folder.path();
        for (const char* name : {"config", "data", "cache", "program"})
            QDir(root).mkpath(QString::fromLatin1(name));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
        SettingsStore::useFile(root + QStringLiteral("/config/tessera.ini"));
        Paths::setDataRoot(root + QStringLiteral("/program"));
    }
    ~TestEnvironment() {
        SettingsStore::useFile({});
        Paths::setDataRoot({});
    }

private:
    QTemporaryDir m_folder;
};
