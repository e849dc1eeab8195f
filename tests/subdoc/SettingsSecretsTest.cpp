/*
 * Follows the password of the settings dialog from typing to storage: it must reach the secret
 * store and stay out of the ordinary settings file. The fixture builds a store over a JSON file in
 * a temporary folder and installs it as the service that the dialog uses. A small dialog helper
 * opens the settings on construction, and its save writes them back. Saving depends on whether the
 * password field was marked as changed, because a reopened field is empty even when a password is
 * stored.
 */
#include <QFile>
#include <QTemporaryDir>

#include "SubdocKit.h"

#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "subdoc/SecretStore.h"
#include "support/QtPrinters.h"

namespace {

// The settings dialog opened, edited and saved over a secret store.
struct SettingsDialog {
    std::unique_ptr<ОписаниеПоддокумента> d;
    ЗначенияПоддокумента v;
    РезультатОткрытия opened;

    // Opening happens here, so a test must prepare the settings and the store before it creates a
    // dialog.
    SettingsDialog() {
        d = loadSettings();
        opened = ОткрытьДокумент(*d, v, ИсточникПоддокумента{});
    }
    int password() { return idOf(*d, "МППароль"); }
    void typePassword(const QString& text) {
        v.установить(password(), text);
        // The mark tells an emptied field from an untouched one. Both hold an empty text, but the
        // first removes the stored password and the second keeps it.
        v.изменённые.insert(password());
    }
    РезультатЗаписиПоддокумента save() { return ЗаписатьПоддокумент(*d, v); }
};

QByteArray fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray settingsFile() {
    // Pending values are written out first, otherwise the file's text could lag behind what was
    // set.
    SettingsStore::sync();
    return fileText(SettingsStore::fileName());
}

class SettingsSecrets : public ::testing::Test {
protected:
    void SetUp() override {
        // With null as the first store, passwords land in secrets.json, where the tests can look
        // at them.
        store = std::make_unique<СекретыПользователя>(nullptr, std::make_unique<ФайлСекретов>(dir.filePath("secrets.json")));
        storeInstalled.emplace(*store);
    }
    void TearDown() override { storeInstalled.reset(); }
    // Members are destroyed in reverse order, so the installed service goes before the store it
    // refers to, and the folder goes last.
    QTemporaryDir dir;
    std::unique_ptr<СекретыПользователя> store;
    std::optional<Service<ХранилищеСекретов>::Scope> storeInstalled;
};

TEST_F(SettingsSecrets, APasswordSavedGoesToTheStoreAndStaysWhenUntouched) {
    {
        SettingsDialog dialog;
        EXPECT_EQ(dialog.opened.ошибка, "");
        dialog.typePassword("Пароль-1");
        set(dialog.v, *dialog.d, "МПЛогин", "инженер");
        EXPECT_TRUE(dialog.save().замечания.isEmpty());
    }
    EXPECT_EQ(store->прочитать("МППароль"), QString("Пароль-1"));
    EXPECT_FALSE(SettingsStore::contains("Settings", "МППароль"));
    // Looks for the password anywhere in the file, not just under its key.
    EXPECT_FALSE(settingsFile().contains("Пароль-1"));
    EXPECT_EQ(SettingsStore::value("Settings", "МПЛогин"), "инженер");
    EXPECT_TRUE(fileText(dir.filePath("secrets.json")).contains("Пароль-1"));

    // Reopened, the field shows nothing; saved untouched, the password stays.
    {
        SettingsDialog dialog;
        EXPECT_EQ(dialog.v.значение(dialog.password()), "");
        EXPECT_TRUE(dialog.save().замечания.isEmpty());
    }
    EXPECT_EQ(store->прочитать("МППароль"), QString("Пароль-1"));

    // Edited to empty, it is removed.
    {
        SettingsDialog dialog;
        dialog.typePassword("");
        dialog.save();
    }
    // No value at all is expected here, not an empty string.
    EXPECT_FALSE(store->прочитать("МППароль"));
    EXPECT_FALSE(fileText(dir.filePath("secrets.json")).contains("Пароль-1"));
}

TEST_F(SettingsSecrets, AnOldEncryptedValueIsReportedOnceAndRemovedByTheNextSave) {
    // Puts a value straight into the ordinary settings, where the dialog no longer keeps the
    // password.
    SettingsStore::setValue("Settings", "МППароль", "U2FsdGVkX1+старое+значение==");
    SettingsDialog dialog;
    EXPECT_EQ(dialog.opened.ошибка, СообщениеСтарыйПароль);
    EXPECT_EQ(dialog.v.значение(dialog.password()), "");
    dialog.save();  // untouched: nothing new is stored, the old value goes
    EXPECT_FALSE(SettingsStore::contains("Settings", "МППароль"));
    EXPECT_FALSE(store->прочитать("МППароль"));
    // The save removed the old value, so the second opening has nothing to report.
    SettingsDialog reopened;
    EXPECT_EQ(reopened.opened.ошибка, "");
}

// A secrets file others could read is closed to them and kept: the password stays (once it was
// dropped, and with it the exchange log's key).
TEST_F(SettingsSecrets, ATooOpenSecretsFileIsClosedToOthersAndKeepsThePassword) {
    QString error;
    ASSERT_TRUE(store->сохранить("МППароль", "тайна", &error));
    QFile::setPermissions(dir.filePath("secrets.json"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ReadOther);
    // Opening the dialog is enough to narrow the permissions; no save is needed.
    SettingsDialog dialog;
    EXPECT_EQ(dialog.opened.ошибка, "");
    EXPECT_FALSE(QFile::permissions(dir.filePath("secrets.json")) & QFileDevice::ReadOther);
    EXPECT_EQ(store->прочитать("МППароль"), QString("тайна"));
    // The narrowed file must still be writable for its owner.
    dialog.typePassword("новая");
    dialog.save();
    EXPECT_EQ(store->прочитать("МППароль"), QString("новая"));
}

}  // namespace
