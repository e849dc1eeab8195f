/*
 * Checks the settings store, whose static functions work on one current file and keep texts by
 * section and key. A test that writes makes a TemporarySettings first, which gives the store a
 * file of its own and puts the previous one back when it ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

TEST(SettingsStore, TestsNeverUseTheUsersOwnStore) {
    // The test programs point the store into a temporary folder before anything runs.
    EXPECT_TRUE(SettingsStore::fileName().startsWith(QDir::tempPath())) << SettingsStore::fileName().toStdString();
    TemporarySettings temporary;
    EXPECT_EQ(SettingsStore::fileName(), temporary.fileName());
}

TEST(SettingsStore, KeepsTextsBySectionAndKey) {
    TemporarySettings temporary;
    EXPECT_EQ(SettingsStore::value("User", "sTxtLineW", "0,25"), "0,25");
    // Reading with a default must not store that default.
    EXPECT_FALSE(SettingsStore::contains("User", "sTxtLineW"));
    SettingsStore::setValue("User", "sOpenPath", QStringLiteral("/home/инженер/Планы"));
    SettingsStore::setValue("Settings", "MainLeft", "1500");
    SettingsStore::setValue("Settings", "MainTop", "");
    EXPECT_EQ(SettingsStore::value("User", "sOpenPath"), QStringLiteral("/home/инженер/Планы"));
    EXPECT_EQ(SettingsStore::value("Settings", "MainTop", "x"), "");  // an empty text is a value
    EXPECT_EQ(SettingsStore::keys("Settings"), (QStringList{"MainLeft", "MainTop"}));
    SettingsStore::remove("Settings", "MainLeft");
    // Removing a key that is not there has to pass quietly.
    SettingsStore::remove("Settings", "NoSuchKey");
    EXPECT_FALSE(SettingsStore::contains("Settings", "MainLeft"));

    // The values reach the file and come back from it.
    SettingsStore::sync();
    QString file = temporary.fileName();
    EXPECT_TRUE(QFile::exists(file));
    // The store is pointed away and back to the same file, so the Cyrillic text has to survive the
    // switch.
    SettingsStore::useFile(QString());
    SettingsStore::useFile(file);
    EXPECT_EQ(SettingsStore::value("User", "sOpenPath"), QStringLiteral("/home/инженер/Планы"));
}

TEST(SettingsStore, TemporarySettingsRestoreThePreviousStore) {
    QString before = SettingsStore::fileName();
    QString folder;
    {
        TemporarySettings temporary;
        SettingsStore::setValue("User", "fghjk", "1");
        // Taken while the object lives, to check after its end that the folder is gone too.
        folder = QFileInfo(temporary.fileName()).path();
        EXPECT_NE(SettingsStore::fileName(), before);
    }
    EXPECT_EQ(SettingsStore::fileName(), before);
    EXPECT_FALSE(QDir(folder).exists());
    // The default "0" comes back, not the "1" written above: the key went to the temporary file
    // and not to the previous store.
    EXPECT_EQ(SettingsStore::value("User", "fghjk", "0"), "0");
}
