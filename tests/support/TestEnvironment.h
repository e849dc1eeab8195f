#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

    // Every test starts from empty folders and settings, whether the tests run one per
    // process (as ctest runs them) or all in one process.
    void emptyFolders() const {
        const QString root = m_folder.path();
        // Drops the settings held in memory first, so that nothing is written back later.
        SettingsStore::useFile(root + QStringLiteral("/config/tessera.ini"));
        for (const char* name : {"config", "data", "cache", "program"}) {
            QDir(root + u'/' + QString::fromLatin1(name)).removeRecursively();
            QDir(root).mkpath(QString::fromLatin1(name));
        }
        // A test that changed the current folder leaves it inside the emptied folders.
        QDir::setCurrent(root);
    }

    // Registers the emptying before every test with GoogleTest.
    void emptyBeforeEveryTest() {
        class Listener final : public ::testing::EmptyTestEventListener {
        public:
            explicit Listener(const TestEnvironment& environment) : m_environment(environment) {}
            void OnTestStart(const ::testing::TestInfo&) override { m_environment.emptyFolders(); }

        private:
            const TestEnvironment& m_environment;
        };
        ::testing::UnitTest::GetInstance()->listeners().Append(new Listener(*this));
    }

private:
    QTemporaryDir m_folder;
};
