/*
 * Covers the places where secrets are kept: memory, a JSON file, the desktop keyring, and a user's
 * store that tries the keyring and falls back to the file. All are driven through сохранить, where
 * an empty value removes the key, and прочитать, which gives no value for a missing key. After a
 * call the store can be asked for the cause of a failed read or for a notice about the save. Files
 * lie in temporary folders, and a second store opened on the same path shows what really reached
 * the disk. The keyring case starts its own bus and daemon and is skipped where they do not work.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/ScriptedPrompter.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "support/RefusingKeyring.h"
#include "support/QtPrinters.h"

namespace {

// A new temporary folder has no "config" in it, so the first save must create that folder too.
QString secretsPath(const QTemporaryDir& dir) { return dir.filePath("config/secrets.json"); }

// A file that cannot be opened reads as empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SecretStore, TheDefaultStoreIsNotAvailableYet) {
    QString error;
    // With nothing installed the call still reaches an object, which refuses the save with a fixed
    // text and finds nothing on reading.
    EXPECT_FALSE(хранилищеСекретов().сохранить("МППароль", "x", &error));
    EXPECT_EQ(error, ХранилищеСекретовНедоступно);
    EXPECT_FALSE(хранилищеСекретов().прочитать("МППароль"));
    ПамятьСекретов memory;
    // Installs memory until the test ends. It is declared after memory and so destroyed before it,
    // which keeps the service from pointing at a dead object.
    const Service<ХранилищеСекретов>::Scope installed(memory);
    EXPECT_TRUE(хранилищеСекретов().сохранить("МППароль", "x", &error));
    EXPECT_EQ(хранилищеСекретов().прочитать("МППароль"), QString("x"));
    // An empty value erases the entry instead of storing an empty string, hence no value on
    // reading and a size of 0.
    EXPECT_TRUE(хранилищеСекретов().сохранить("МППароль", "", &error));
    EXPECT_FALSE(хранилищеСекретов().прочитать("МППароль"));
    EXPECT_EQ(memory.size(), 0);
}

TEST(SecretStore, TheFileIsTheOwnersOnlyAndKeepsEveryKey) {
    QTemporaryDir dir;
    ФайлСекретов file(secretsPath(dir));
    EXPECT_FALSE(file.прочитать("МППароль"));
    EXPECT_EQ(file.ошибкаЧтения(), "");  // no file yet is no error
    QString error;
    ASSERT_TRUE(file.сохранить("МППароль", "пароль 1", &error)) << error.toStdString();
    ASSERT_TRUE(file.сохранить("mail", "второй", &error));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(file.путь()).constData(), &st), 0);
    // The mask drops the file type from st_mode and keeps the permission bits. 0600 is reading and
    // writing for the owner and nothing for others.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // A new object has nothing in memory, so these values come from the file.
    ФайлСекретов again(secretsPath(dir));
    EXPECT_EQ(again.прочитать("МППароль"), QString("пароль 1"));
    EXPECT_EQ(again.прочитать("mail"), QString("второй"));
    // Removing one key must leave the others in place.
    ASSERT_TRUE(again.сохранить("МППароль", "", &error));
    EXPECT_FALSE(again.прочитать("МППароль"));
    EXPECT_EQ(again.прочитать("mail"), QString("второй"));
    // The removed password must be gone from the bytes of the file too, not merely hidden from
    // reading.
    EXPECT_FALSE(readAll(file.путь()).contains("пароль 1"));
}

// The secrets file holds the exchange log's key beside the passwords: a file merely too open is
// closed to others and kept (once the log key went with the next password saved), and a
// damaged one is moved aside under a dated name, never written over.
TEST(SecretStore, ATooOpenFileIsTightenedAndKeptADamagedOneMovedAside) {
    QTemporaryDir dir;
    // Has to stand before the first read of the loosened file: it becomes the current prompter and
    // records the warning that read shows.
    ScriptedPrompter prompter;
    ФайлСекретов file(secretsPath(dir));
    QString error;
    ASSERT_TRUE(file.сохранить("exch.log", "ключ журнала", &error));
    ASSERT_TRUE(file.сохранить("МППароль", "тайна", &error));
    // Gives mode 0644, so the group and all others can read the file.
    ASSERT_TRUE(QFile::setPermissions(file.путь(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The read does the repair itself: it returns the password, sets the mode back to 0600 and
    // warns once.
    EXPECT_EQ(file.прочитать("МППароль"), QString("тайна"));
    EXPECT_EQ(file.ошибкаЧтения(), "");
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(file.путь()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Must be an ASSERT, since the next lines take the first message by index.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith("Файл паролей " + QDir::toNativeSeparators(file.путь()) +
                                                    " был доступен другим пользователям."))
        << prompter.shown()[0].text.toStdString();
    // Opened to others again, then another password saved: the log's key stays.
    ASSERT_TRUE(QFile::setPermissions(file.путь(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadOther | QFileDevice::WriteOther));
    // Here the save is the first call to meet the loose file. It has to carry over the keys
    // already there: writing only the new password would lose "exch.log".
    ASSERT_TRUE(file.сохранить("МППароль", "новая", &error)) << error.toStdString();
    EXPECT_EQ(ФайлСекретов(secretsPath(dir)).прочитать("exch.log"), QString("ключ журнала"));
    EXPECT_EQ(file.прочитать("МППароль"), QString("новая"));
    EXPECT_FALSE(QFile::permissions(file.путь()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));

    // Damaged: no secret, the cause said; the next save moves it aside whole and begins anew.
    const QByteArray damaged = "{\"exch.log\": \"ключ";
    {
        // The block closes the file, and so writes out its buffer, before the store reads it. The
        // text breaks off inside a string and is therefore not valid JSON.
        QFile f(file.путь());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(damaged);
    }
    EXPECT_FALSE(file.прочитать("exch.log"));
    EXPECT_TRUE(file.ошибкаЧтения().contains("поврежден")) << file.ошибкаЧтения().toStdString();
    ASSERT_TRUE(file.сохранить("mail/sendpassword", "почта", &error)) << error.toStdString();
    // The middle of the name varies, so a pattern finds it. entryList() returns bare names, which
    // is why the folder is put in front of them below.
    const QStringList aside = QDir(dir.filePath("config")).entryList({"secrets_поврежден_*.json"});
    ASSERT_EQ(aside.size(), 1);
    // The damaged file must survive byte for byte, so that its contents can still be recovered by
    // hand.
    EXPECT_EQ(readAll(dir.filePath("config/" + aside[0])), damaged);
    EXPECT_FALSE(QFile::permissions(dir.filePath("config/" + aside[0])) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The notice of the save gives the full path of the file moved aside, so the user can find it.
    EXPECT_TRUE(file.замечаниеСохранения().contains("сохранен под именем " +
                                                     QDir::toNativeSeparators(dir.filePath("config/" + aside[0]))))
        << file.замечаниеСохранения().toStdString();
    EXPECT_EQ(file.прочитать("mail/sendpassword"), QString("почта"));
    // A read that succeeds clears the cause left by the failed one above.
    EXPECT_EQ(file.ошибкаЧтения(), "");
}

TEST(SecretStore, WithoutAKeyringTheUsersStoreUsesTheFile) {
    QTemporaryDir dir;
    // A null first argument means that there is no keyring. The store takes ownership of the file
    // store.
    СекретыПользователя store(nullptr, std::make_unique<ФайлСекретов>(secretsPath(dir)));
    EXPECT_FALSE(store.связкаДоступна());
    QString error;
    ASSERT_TRUE(store.сохранить("exch.log", "ключ журнала", &error));
    ASSERT_TRUE(store.сохранить("МППароль", "через файл", &error));
    EXPECT_EQ(store.прочитать("МППароль"), QString("через файл"));
    EXPECT_EQ(store.прочитать("exch.log"), QString("ключ журнала"));
    EXPECT_TRUE(QFile::exists(secretsPath(dir)));
    // The user is told where the password went: not to a keyring.
    const QString where = "в файле паролей " + QDir::toNativeSeparators(secretsPath(dir)) +
                          ", доступном только вашей учетной записи";
    EXPECT_EQ(store.гдеХранится(), where);
    // The notice repeats the same words that гдеХранится returns, so a change to that text shows
    // in both.
    EXPECT_EQ(store.замечаниеСохранения(), "Связка ключей рабочего стола недоступна: пароль сохранен " + where + ".");
}

TEST(SecretStore, TheDefaultFileLiesBesideTheSettings) {
    // Only the folders are compared, so neither file has to exist.
    EXPECT_EQ(QFileInfo(ФайлСекретов::путьПоУмолчанию()).absolutePath(),
              QFileInfo(SettingsStore::fileName()).absolutePath());
}

// The keyring through a D-Bus session and a Secret Service of this test's own, so the
// user's keyring is never touched.
TEST(SecretStore, TheKeyringKeepsTheSecretUnderAPrivateSession) {
    const QString dbus = QStandardPaths::findExecutable("dbus-daemon");
    const QString keyring = QStandardPaths::findExecutable("gnome-keyring-daemon");
    if (dbus.isEmpty() || keyring.isEmpty())
        GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon is not installed: the keyring path is not tested here";
    QTemporaryDir home;
    QDir(home.path()).mkpath("run");
    // The XDG rules want the runtime folder to be open to its owner alone.
    QFile::setPermissions(home.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Child processes inherit the environment, so these are set before the bus and the daemon
    // start.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath("run")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    QProcess bus;
    // The bus prints its address once it listens, so the first output is also the sign that it is
    // ready. With --nofork it stays a child of this process and bus.kill() can end it.
    bus.start(dbus, {"--session", "--nofork", "--print-address=1", "--address=unix:path=" + home.filePath("bus")});
    if (!bus.waitForReadyRead(60000))  // a minute: room for a machine whose every core is busy
        GTEST_SKIP() << "no private D-Bus session could be started here";
    const QByteArray address = bus.readLine().trimmed();
    // Must be set before the daemon starts and before a keyring object connects, or they would
    // meet on the user's own bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    // The Secret Service with an unlocked login keyring in the test's own data folder; it
    // leaves the foreground once it serves, and is ended by its process id with the test.
    QProcess secrets;
    secrets.start(keyring, {"--unlock", "--components=secrets"});
    // The daemon reads the password from its standard input up to the end, so no line break is
    // added and the channel is closed right after.
    secrets.write("test-password");
    secrets.closeWriteChannel();
    secrets.waitForFinished(60000);
    // Only noted here. Skipping at once would return from the test and leave the daemon and the
    // bus running.
    const bool available = СвязкаКлючей(QStringLiteral("tessera-test")).доступно();
    qint64 servicePid = 0;
    {
        // A connection with a name of its own asks the private bus directly. The block lets go of
        // this handle before the connection is closed by name.
        QDBusConnection connection = QDBusConnection::connectToBus(QString::fromUtf8(address), "tessera-test-bus");
        // The process started above has already exited and the daemon lives on in the background,
        // so the bus is asked which process owns the service name. With no owner servicePid stays
        // 0.
        const QDBusReply<uint> pid =
            connection.interface()->servicePid(QStringLiteral("org.freedesktop.secrets"));
        if (pid.isValid())
            servicePid = pid.value();
    }
    QDBusConnection::disconnectFromBus("tessera-test-bus");
    СвязкаКлючей связка(QStringLiteral("tessera-test"));
    if (available) {
        QString error;
        EXPECT_TRUE(связка.сохранить("МППароль", "в связке", &error)) << error.toStdString();
        EXPECT_EQ(связка.прочитать("МППароль"), QString("в связке"));
        EXPECT_TRUE(связка.сохранить("МППароль", "", &error)) << error.toStdString();
        EXPECT_FALSE(связка.прочитать("МППароль"));
        EXPECT_EQ(связка.ошибкаЧтения(), "");

        // The user's store puts a secret left in the file into the keyring when it is saved.
        QTemporaryDir dir;
        // Puts the old value into the file only, as if it had been saved while no keyring was
        // there.
        ФайлСекретов(secretsPath(dir)).сохранить("МППароль", "старый", &error);
        СекретыПользователя store(std::make_unique<СвязкаКлючей>(QStringLiteral("tessera-test")),
                                  std::make_unique<ФайлСекретов>(secretsPath(dir)));
        // The keyring lost this key a few steps earlier, so the answer comes from the file.
        EXPECT_EQ(store.прочитать("МППароль"), QString("старый"));
        ASSERT_TRUE(store.сохранить("МППароль", "новый", &error)) << error.toStdString();
        EXPECT_EQ(связка.прочитать("МППароль"), QString("новый"));
        // The file's copy must go once the keyring has the new value, or an outdated password
        // would remain on disk.
        EXPECT_FALSE(ФайлСекретов(secretsPath(dir)).прочитать("МППароль"));
        store.сохранить("МППароль", "", &error);
    }
    // The check matters: kill() with 0 would signal the whole process group of the test.
    if (servicePid > 0)
        ::kill(pid_t(servicePid), SIGTERM);
    bus.kill();
    bus.waitForFinished();
    // Comes last because GTEST_SKIP returns from the function, and both processes have to be ended
    // first.
    if (!available)
        GTEST_SKIP() << "the private Secret Service did not answer: the keyring path is not tested here";
}

namespace {

TEST(SecretStore, AKeyringThatRefusesAWriteSaysTheFileTookIt) {
    QTemporaryDir dir;
    // This keyring answers and already holds one secret, but refuses changes.
    СекретыПользователя store(std::make_unique<RefusingKeyring>(QHash<QString, QString>{{"старый", "прежний"}}),
                              std::make_unique<ФайлСекретов>(secretsPath(dir)));
    ASSERT_TRUE(store.связкаДоступна());
    QString error;
    // The save counts as a success because the file took the password. The notice then carries the
    // keyring's reason and the place used instead.
    ASSERT_TRUE(store.сохранить("МППароль", "тайна", &error));
    EXPECT_EQ(store.замечаниеСохранения(),
              "Не удалось сохранить пароль в связке ключей: доступ запрещен. Пароль сохранен в файле паролей " +
                  QDir::toNativeSeparators(secretsPath(dir)) + ", доступном только вашей учетной записи.");
    // The keyring has no such key, so the read goes on to the file.
    EXPECT_EQ(store.прочитать("МППароль"), QString("тайна"));
    EXPECT_EQ(QFile::permissions(secretsPath(dir)) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // A keyring that refuses to remove a secret keeps giving it: that is no success.
    EXPECT_FALSE(store.сохранить("старый", "", &error));
    EXPECT_TRUE(error.endsWith("Пароль не удален.")) << error.toStdString();

    // Where no keyring answers, the file is the store, and the save says so.
    СекретыПользователя fileOnly(nullptr, std::make_unique<ФайлСекретов>(secretsPath(dir)));
    // This store shares its file with the one above. Without a keyring the notice gives no refusal
    // as the reason, only that none is available.
    ASSERT_TRUE(fileOnly.сохранить("МППароль", "другая", &error));
    EXPECT_TRUE(fileOnly.замечаниеСохранения().startsWith("Связка ключей рабочего стола недоступна: пароль сохранен в файле паролей"))
        << fileOnly.замечаниеСохранения().toStdString();
}

}  // namespace
