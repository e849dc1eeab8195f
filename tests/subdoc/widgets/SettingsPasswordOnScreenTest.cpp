/*
 * Types a login and a password into the settings dialog, presses OK and checks where the password
 * ended up when the keyring refuses it. The two tests differ in the fallback file: in one it
 * cannot be created, so the dialog must stay open; in the other it can, so the dialog closes with
 * a notice. Both install their secret store as the service first and then go through the fixture's
 * pressOk, which runs the whole exchange inside the show hook.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "support/DialogDriver.h"
#include "support/QtPrinters.h"
#include "support/HeldService.h"

#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/DialogPrompter.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "support/RefusingKeyring.h"
#include "support/Waits.h"

// The settings dialog's OK over a secret store that will not take the portal password, with
// the message boxes the user sees, answered as the user would.
namespace {

// Holds what both tests share: temporary settings and folder, a prompter that shows real message
// boxes, and the recorder that answers them. Member order matters, as construction follows it and
// destruction reverses it: the prompter exists before the scope that installs it, and `shown` is
// bound to a list inside `boxes`, so it must come after it.
class SettingsPasswordOnScreen : public ::testing::Test {
protected:
    SettingsPasswordOnScreen() : prompter(QStringLiteral("Тессера: Межевой план")) {}
    // The hook is taken off first, while the other members are still alive.
    ~SettingsPasswordOnScreen() override { showHook.reset(); }

    // Opens the settings on the tab of the portal login, types the login and the password and
    // presses OK; `look` sees the dialog afterwards, while it is still there.
    bool pressOk(const std::function<void(SubdocEditorWindow&)>& look) {
        SubdocRequest r;
        r.rejim = true;
        r.formname = "Настройки";
        r.setFocusOnLogin = true;
        bool looked = false;
        // The lambda refers to `look` and `looked` by reference, so it is valid only while pressOk
        // is running.
        showHook.hold([&](SubdocEditorWindow& w) {
            looked = true;
            w.resize(900, 650);
            w.activateWindow();
            // Keyboard focus needs an active window, so the typing waits for activation; a timeout
            // is recorded as a failure and the run goes on.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w, modal::kAMomentMs));
            ОписаниеПоддокумента& d = *w.описание();
            auto* login = qobject_cast<QLineEdit*>(w.Элемент(d.НомерЗакладки("МПЛогин"), 0));
            auto* password = qobject_cast<QLineEdit*>(w.Элемент(d.НомерЗакладки("МППароль"), 0));
            EXPECT_NE(login, nullptr);
            EXPECT_NE(password, nullptr);
            // Without both fields nothing is typed and `look` is not called, yet pressOk still
            // returns true, because the hook did run; the EXPECTs above have already failed the
            // test.
            if (!login || !password)
                return;
            login->setFocus();
            QTest::keyClicks(login, "engineer");
            password->setFocus();
            QTest::keyClicks(password, "Secret-1");
            QTest::mouseClick(w.okButton(), Qt::LeftButton);
            // Called once the click has returned, so the save has been tried and `look` sees its
            // outcome.
            look(w);
        });
        SubdocEditorOpener::open(r);
        return looked;
    }

    TemporarySettings settings;
    QTemporaryDir dir;
    DialogPrompter prompter;
    Service<Prompter>::Scope prompterInstalled{prompter};
    modal::MessageBoxes boxes{"settings-password"};
    QList<modal::MessageBoxes::Shown>& shown = boxes.shown;
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
};

TEST_F(SettingsPasswordOnScreen, AStoreThatCannotWriteKeepsTheDialogOpenAndSaysSo) {
    // The keyring refuses, and the file cannot be made: its folder is a file.
    QFile blocker(dir.filePath("folder"));
    // Opening for writing is what creates the file on disk; the temporary folder removes it later.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    СекретыПользователя store(std::make_unique<RefusingKeyring>(),
                              std::make_unique<ФайлСекретов>(dir.filePath("folder/secrets.json")));
    // Declared after the store, so the installation ends before the store is destroyed.
    const Service<ХранилищеСекретов>::Scope installed(store);
    // Starts as the opposite of the expected result, so the check cannot pass unless the lambda
    // sets it; the next test starts from true for the same reason.
    bool stayed = false;
    ASSERT_TRUE(pressOk([&](SubdocEditorWindow& w) {
        // Read before Cancel is pressed below, which would close the window.
        stayed = w.isVisible();
        EXPECT_EQ(w.statusBar()->currentMessage(), "Сохранение не выполнено. Пароль не сохранен.");
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
            EXPECT_TRUE(w.grab().save(folder + "/settings-password-refused.png"));
        }
        w.cancelButton()->click();
    }));
    EXPECT_TRUE(stayed) << "the dialog stays open with the password typed";
    // ASSERT, since shown[0] is indexed next.
    ASSERT_EQ(shown.size(), 1) << (shown.isEmpty() ? std::string() : shown.last().text.toStdString());
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(shown[0].text.startsWith("Не удалось сохранить пароль в связке ключей: доступ запрещен. "))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains("пароль не сохранен")) << shown[0].text.toStdString();
    // With both places failing, nothing may be left to read back.
    EXPECT_FALSE(store.прочитать("МППароль"));
}

TEST_F(SettingsPasswordOnScreen, AKeyringThatRefusesSaysThePasswordWentToTheFile) {
    const QString file = dir.filePath("secrets.json");
    СекретыПользователя store(std::make_unique<RefusingKeyring>(), std::make_unique<ФайлСекретов>(file));
    const Service<ХранилищеСекретов>::Scope installed(store);
    bool stayed = true;
    ASSERT_TRUE(pressOk([&](SubdocEditorWindow& w) { stayed = w.isVisible(); }));
    EXPECT_FALSE(stayed) << "saved: the dialog closes";
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].icon, QMessageBox::Information);
    EXPECT_EQ(shown[0].text, "Не удалось сохранить пароль в связке ключей: доступ запрещен. Пароль сохранен в файле "
                             "паролей " + file + ", доступном только вашей учетной записи.");
    // The keyring refused the password, so what is read back here comes from the file.
    EXPECT_EQ(store.прочитать("МППароль"), QString("Secret-1"));
    // The login goes to the ordinary settings, apart from the secret store.
    EXPECT_EQ(SettingsStore::value("Settings", "МПЛогин"), "engineer");
}

}  // namespace
