// The mail to support as the engineer uses it: the form filled with the keyboard, the real
// message boxes answered as they come up, the send to a server of the test's own.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../SmtpTestServer.h"

#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "supportmail/SupportMail.h"
#include "supportmail/widgets/MailSettingsDialog.h"
#include "supportmail/widgets/SupportMailWindow.h"

namespace {

namespace support_mail_window_test {

// Makes the folders above the file first, so a path in a folder not there yet works. The file is
// closed when the helper returns, so its bytes are on disk for the caller's next step. A failed
// ASSERT leaves only this helper; the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Notes every message box and answers it with the planned button, else its default.
struct Boxes {
    // The lambda runs while the box is up, inside the call in the test that raised it. The text is
    // noted before the click, because the click closes the box.
    Boxes()
        : watch([this](QWidget* up) {
              if (auto* box = qobject_cast<QMessageBox*>(up)) {
                  texts << box->text();
                  // The text is already in the list, so the first picture gets number 1.
                  if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
                      box->grab().save(folder + QStringLiteral("/support-mail-box-%1.png").arg(texts.size()));
                  // Planned answers are used up in order, one per box, and with none left the
                  // default button answers. A planned button the box does not have gives null, and
                  // the box is then accepted instead.
                  QAbstractButton* b = planned.isEmpty() ? box->defaultButton() : box->button(planned.takeFirst());
                  b ? b->click() : box->accept();
              }
              // False after an answered box too: one Boxes serves a whole test, which may bring up
              // several boxes one after another.
              return false;
          }) {}
    QStringList texts;
    QList<QMessageBox::StandardButton> planned;
    // Declared last, so it is built after the two lists its callback uses and is destroyed before
    // them.
    modal::Driver watch;
};

// Fills the four fields in their focus order. Return in a one-line field must move the focus to
// the next one, which the checks on the way prove. The three sender fields are cleared first,
// because the window brings back the stored sender and typing would add to it; the message is not
// cleared.
void fill(SupportMailWindow& window) {
    window.nameBox()->setFocus();
    window.nameBox()->clear();
    Напечатать(window.nameBox(), QStringLiteral("Иванов Иван Иванович"));
    QTest::keyClick(window.nameBox(), Qt::Key_Return);
    // The window's own focusWidget() is asked, which names the child that would have the focus
    // even when the desktop has not made the window active.
    EXPECT_EQ(window.focusWidget(), window.addressBox());
    window.addressBox()->clear();
    // Capitals and a trailing space on purpose: the sends that use this form still have to
    // succeed, and the address must come back exactly as typed when the window is opened again.
    Напечатать(window.addressBox(), QStringLiteral("IVANOV@EXAMPLE.ORG "));
    QTest::keyClick(window.addressBox(), Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), window.loginBox());
    window.loginBox()->clear();
    Напечатать(window.loginBox(), QStringLiteral("ivanov"));
    QTest::keyClick(window.loginBox(), Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), window.messageBox());
    Напечатать(window.messageBox(), QStringLiteral("Не считается площадь."));
    // In the message Return makes a new line and does not move on, so the text ends up as two
    // lines.
    QTest::keyClick(window.messageBox(), Qt::Key_Return);
    Напечатать(window.messageBox(), QStringLiteral("Помогите!"));
}

// Types the settings into the dialog as the user does, then presses OK.
void fillSettings(MailSettingsDialog* dialog, const QString& server, const QString& caFile, const QString& shot) {
    // Nothing is cleared before typing, so this counts on a dialog whose boxes are still empty, as
    // they are when no mail settings were stored.
    Напечатать(dialog->serverBox(), server);
    Напечатать(dialog->accountBox(), QStringLiteral("user@example.org"));
    Напечатать(dialog->passwordBox(), QStringLiteral("s3cret"));
    Напечатать(dialog->recipientBox(), QStringLiteral("support@example.org"));
    // With no CA file given the box is left untouched.
    if (!caFile.isEmpty())
        Напечатать(dialog->caFileBox(), caFile);
    // The picture comes before the click on OK, while the filled form is still on the screen.
    Снимок(dialog, shot);
    modal::click(modal::buttonOfRole(dialog, QDialogButtonBox::AcceptRole));
}

}  // namespace support_mail_window_test

// Gives each test its own settings, secrets, status record and temporary folder, so that nothing
// stored by one test reaches the next. The tests store mail settings with configure() or type them
// into the dialog, drive a real window, then read the result from the boxes, the status, the
// settings or the test server.
class SupportMailWindowTest : public testing::Test {
protected:
    // From here on the code under test finds the fixture's own secrets behind the service. A test
    // may put another store over it with a local Scope, which ends before TearDown.
    void SetUp() override { secretsInstalled.emplace(secrets); }
    void TearDown() override { secretsInstalled.reset(); }
    // Stores complete mail settings without a CA file, so a test that sends to the test server
    // must hand the window the server's certificate itself. The default password has Cyrillic
    // letters, so the sends work with a password outside ASCII. The ASSERT leaves only this
    // method, not the test.
    void configure(const QString& server, const QString& password = QStringLiteral("s3cret-Пароль")) {
        ASSERT_TRUE(ПисьмоВПоддержку::ЗаписатьНастройки(
            {server, QStringLiteral("user@example.org"), QStringLiteral("support@example.org"), password, QString()}, nullptr));
    }

    // First of the members, so it is in place before the others are built and outlives them.
    TemporarySettings settings;
    RealDialogs dialogs;
    ПамятьСекретов secrets;
    // Optional, so that the scope can begin in SetUp and end in TearDown. It stands after the
    // secrets it refers to and could never outlive them.
    std::optional<Service<ХранилищеСекретов>::Scope> secretsInstalled;
    RecordingStatusSink status;
    QTemporaryDir dir;
};

// The full path of a successful send with a plan: the window packs the plan when it is built, the
// form is filled, the mail arrives with the archive attached, and the window closes and removes
// the archive.
TEST_F(SupportMailWindowTest, TheFormGoesOutWithTheArchiveAndTheWindowCloses) {
    using namespace support_mail_window_test;
    // The server needs things from the machine it runs on; where they are missing the test is
    // skipped, not failed.
    SmtpTestServer server(QStringLiteral("ok"));
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    configure(server.address());
    const QString plan = dir.filePath("Участок.vmr");
    // Both files have to exist before the window is built, since the archive is expected as soon
    // as it is open.
    writeFile(plan, "план");
    writeFile(dir.filePath("plan.xml"), "<MP/>");
    SupportMailWindow window(nullptr, plan, {dir.filePath("plan.xml"), QString(), QString()});
    window.setTrustedCertificates(server.certificate());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    // The archive takes the plan's base name: Участок.vmr gives Участок.zip, in the archive folder
    // of the data root and not beside the plan.
    const QString archive = Paths::inDataRoot(ИменаПапок::Архив) + QStringLiteral("/Участок.zip");
    EXPECT_EQ(window.archive(), archive);
    EXPECT_EQ(window.rowBox(0)->text(), QStringLiteral("Участок.zip"));
    EXPECT_EQ(window.rowPath(0), archive);
    EXPECT_TRUE(window.subjectBox()->text().startsWith(QStringLiteral("Тессера: Межевой план ")));
    fill(window);
    Снимок(&window, QStringLiteral("support-mail"));
    // Has to be there before the send: the key click below returns only after the message box has
    // been answered, so a later Boxes would come too late.
    Boxes boxes;
    // Ctrl+Enter sends from any field.
    QTest::keyClick(window.messageBox(), Qt::Key_Return, Qt::ControlModifier);
    // Comparing the whole list also proves that no other box came up on the way.
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Сообщение успешно отправлено. Ждите ответа на указанную вами "
                                                      "почту. Срок ответа на обращения составляет от 1 до 3 рабочих "
                                                      "дней.")});
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(statusSink().currentStatus(), QStringLiteral("Сообщение успешно отправлено"));
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(server.mails().size(), 1);
    const QStringList parsed = SmtpTestServer::parse(server.mails().first());
    // The parsed mail shows line breaks as "|", so the Return typed in the message appears between
    // the two sentences.
    EXPECT_TRUE(parsed.value(4).contains(QStringLiteral("Не считается площадь.|Помогите!"))) << parsed.join("\n").toStdString();
    EXPECT_TRUE(parsed.value(5).startsWith(QStringLiteral("name=Участок.zip"))) << parsed.join("\n").toStdString();
    // The archive this window made is gone; the remembered entries stay.
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_EQ(SettingsStore::value("User", "frmMAILFIO"), QStringLiteral("Иванов Иван Иванович"));
}

// The mail goes out while the window stays responsive: the server holds the message until the
// window's own timer has fired a few times, OK pressed with the mouse; the send then ends as
// usual. (A send on the window's own thread would let no timer fire until the server gave up.)
TEST_F(SupportMailWindowTest, TheWindowStaysResponsiveWhileTheServerHoldsTheSend) {
    using namespace support_mail_window_test;
    SmtpTestServer server(QStringLiteral("hold"));
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    configure(server.address());
    // No plan and no files: the window then has no archive, and the mail is the form alone.
    SupportMailWindow window(nullptr, QString(), {});
    window.setTrustedCertificates(server.certificate());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    fill(window);
    // The server puts this file into its folder when it holds the message; until it is there the
    // timer callback does nothing, so ticks counts only firings during the hold.
    const QString held = QDir(server.folder()).filePath(QStringLiteral("held"));
    int ticks = 0;
    bool buttonsOff = false;
    QString statusWhileHeld;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!QFile::exists(held))
            return;
        // The first tick looks at the window in the middle of the send. The values are kept in
        // locals and checked after the click has returned.
        if (++ticks == 1) {
            buttonsOff = !window.okButton()->isEnabled() && window.sending();
            statusWhileHeld = statusSink().currentStatus();
            Снимок(&window, QStringLiteral("support-mail-sending"));
            // Esc while the mail goes out: the window stays.
            QTest::keyClick(&window, Qt::Key_Escape);
        }
        // True for one tick only, so the release is written once. With a 20 ms timer the server
        // holds the message for at least four more intervals after the first look.
        if (ticks == 5)
            writeFile(QDir(server.folder()).filePath(QStringLiteral("release")), "");
    });
    timer.start(20);
    Boxes boxes;
    // Returns only when the send is over and its box answered; the timer fires in the meantime
    // because events are still handled during the send.
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    timer.stop();
    // At least five, not exactly: the timer may fire again before the server notices the release.
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(buttonsOff);
    EXPECT_EQ(statusWhileHeld, QStringLiteral("Подождите, идет отправка письма в техническую поддержку"));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Сообщение успешно отправлено. Ждите ответа на указанную вами "
                                                      "почту. Срок ответа на обращения составляет от 1 до 3 рабочих "
                                                      "дней.")});
    EXPECT_FALSE(window.isVisible());
    // A dialog closed with Esc would end as Rejected, so this also shows that the Esc pressed
    // during the hold had no effect.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(server.mails().size(), 1);
}

// The organisation's CA file of the mail settings is the one the send trusts.
TEST_F(SupportMailWindowTest, TheCaFileOfTheMailSettingsIsTrusted) {
    using namespace support_mail_window_test;
    SmtpTestServer server(QStringLiteral("ok"));
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    // The certificate is the fifth field of the settings, and setTrustedCertificates is not called
    // in this test, so the settings are the one way it can reach the send.
    ASSERT_TRUE(ПисьмоВПоддержку::ЗаписатьНастройки({server.address(), QStringLiteral("user@example.org"),
                                                     QStringLiteral("support@example.org"),
                                                     QStringLiteral("s3cret-Пароль"), server.certificate()},
                                                    nullptr));
    SupportMailWindow window(nullptr, QString(), {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    fill(window);
    Boxes boxes;
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Сообщение успешно отправлено. Ждите ответа на указанную вами "
                                                      "почту. Срок ответа на обращения составляет от 1 до 3 рабочих "
                                                      "дней.")});
    EXPECT_EQ(server.mails().size(), 1);
}

// One window goes through all the refusals in turn, and each step builds on the state the one
// before has left: empty form, bad address, no settings, unreachable server, vanished file. The
// window must survive every one of them and close only on the final Esc.
TEST_F(SupportMailWindowTest, RefusalsKeepTheWindowAndStoreTheIdentity) {
    using namespace support_mail_window_test;
    SupportMailWindow window(nullptr, QString(), {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    // Without a plan nothing is packed, and the first row, which would show the archive, stays
    // empty.
    EXPECT_TRUE(window.archive().isEmpty());
    EXPECT_TRUE(window.rowBox(0)->text().isEmpty());
    Boxes boxes;
    // A required field empty.
    modal::click(window.okButton());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Необходимо обязательно заполнить поле \"! Ваши фамилия, имя, отчество\"."));
    // After the refusal the focus is in the field that has to be filled.
    EXPECT_EQ(window.focusWidget(), window.nameBox());
    fill(window);
    // A bad address.
    window.addressBox()->setText(QStringLiteral("иван@почта.рф"));
    modal::click(window.okButton());
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Сообщение не отправлено. Введенная электронная почта некорректна. "
                                                 "иван@почта.рф: Встречаются невалидные символы!"));
    // Valid again, so that the next press gets past the address check and reaches the mail
    // settings.
    window.addressBox()->setText(QStringLiteral("ab@c.de"));
    // No mail settings: said, and the settings offered (No here); never "sent".
    boxes.planned = {QMessageBox::No};
    // The planned No declines the offered settings, so no settings dialog opens here.
    modal::click(window.okButton());
    EXPECT_TRUE(boxes.texts.last().contains(QStringLiteral("не задан сервер SMTP"))) << boxes.texts.last().toStdString();
    EXPECT_TRUE(window.isVisible());
    // A server that is not there: the connection row, then the server and the field that sets it,
    // libcurl's words last; the window stays, the identity is stored.
    configure(QStringLiteral("127.0.0.1:1"));
    // The settings were stored while the window was open, so this passes only if they are read at
    // the send and not when the window is built.
    modal::click(window.okButton());
    // Only the beginning is compared, as libcurl's own words at the end may differ between its
    // versions.
    EXPECT_TRUE(boxes.texts.last().startsWith(
        QStringLiteral("При отправке сообщения произошла ошибка. Проверьте интернет соединение или повторите попытку "
                       "позже. Сервер: \"127.0.0.1:1\" (поле «Сервер SMTP» настроек почты). Подробности: ")))
        << boxes.texts.last().toStdString();
    EXPECT_TRUE(window.isVisible());
    // The corrected address, not the one fill() typed: the sender is stored even though the send
    // failed.
    EXPECT_EQ(SettingsStore::value("User", "frmMAILEmail"), QStringLiteral("ab@c.de"));
    EXPECT_EQ(statusSink().currentStatus(), QStringLiteral("При отправке сообщения произошла ошибка"));
    // A vanished attachment: asked; No stops.
    writeFile(dir.filePath("a.txt"), "A");
    // Runs beside the driver in boxes: this one answers the file dialog, the other one the message
    // boxes.
    modal::Driver chooser([this](QWidget* up) { return modal::typeAndAccept(up, dir.filePath("a.txt")); });
    // Row 1, because row 0 is the place of the plan's archive.
    modal::click(window.chooseButton(1));
    EXPECT_EQ(window.rowBox(1)->text(), QStringLiteral("a.txt"));
    // Removed after it was chosen, so the row still names a file that is no longer there.
    QFile::remove(dir.filePath("a.txt"));
    const int before = int(boxes.texts.size());
    boxes.planned = {QMessageBox::No};
    modal::click(window.okButton());
    // Exactly one box more: had the send gone on after No, the unreachable server would have added
    // a second one.
    ASSERT_EQ(boxes.texts.size(), before + 1);
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Некоторых приложенных файлов не обнаружено на вашем компьютере. "
                                                 "Продолжить отправку без них?"));
    // Clearing the row asks first.
    boxes.planned = {QMessageBox::Yes};
    modal::click(window.clearButton(1));
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Очистить поле?"));
    EXPECT_TRUE(window.rowBox(1)->text().isEmpty());
    // Esc closes without sending.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// The password and the other settings take different ways: the password goes to the secrets
// service, the server to the settings store. The test types both into the dialog and looks in both
// places.
TEST_F(SupportMailWindowTest, TheSettingsDialogKeepsThePasswordOutOfTheSettingsFile) {
    using namespace support_mail_window_test;
    SupportMailWindow window(nullptr, QString(), {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    bool shown = false;
    modal::Driver watch([&shown](QWidget* up) {
        auto* dialog = qobject_cast<MailSettingsDialog*>(up);
        // The driver may offer other windows; these are left alone.
        if (!dialog)
            return false;
        shown = true;
        fillSettings(dialog, QStringLiteral("smtp.example.org:587"), {}, QStringLiteral("support-mail-settings"));
        return true;
    });
    modal::click(window.settingsButton());
    // Without this a dialog that never came up would show only as missing values below.
    EXPECT_TRUE(shown);
    EXPECT_EQ(secrets.прочитать(ПисьмоВПоддержку::КлючПароля), QStringLiteral("s3cret"));
    EXPECT_EQ(SettingsStore::value("mail", "smtpserver"), QStringLiteral("smtp.example.org:587"));
    // The key must be absent altogether; an empty value would fail as well.
    EXPECT_FALSE(SettingsStore::contains("mail", "sendpassword"));
}

// Without a keyring the password goes to the secrets file: the dialog says so before and after
// the save, and the organisation's CA file is kept with the settings.
TEST_F(SupportMailWindowTest, TheSettingsDialogSaysWhereThePasswordIsKept) {
    using namespace support_mail_window_test;
    // Built with null in place of the first store, so the secrets file is the only place left for
    // the password.
    СекретыПользователя fileOnly(nullptr, std::make_unique<ФайлСекретов>(dir.filePath(QStringLiteral("secrets.json"))));
    // Takes the place of the fixture's secrets for this test. Declared after fileOnly, so it ends
    // before the object it refers to.
    const Service<ХранилищеСекретов>::Scope fileOnlyInstalled(fileOnly);
    // Built once and used for both the note in the dialog and the box after saving, so the two
    // must name the same place in the same words.
    const QString where = QStringLiteral("в файле паролей %1, доступном только вашей учетной записи")
                              .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("secrets.json"))));
    SupportMailWindow window(nullptr, QString(), {});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
    QString note;
    QStringList boxes;
    // One driver handles both windows, because pressing OK in the dialog brings up the message box
    // about where the password went.
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            boxes << box->text();
            box->defaultButton() ? box->defaultButton()->click() : box->accept();
            return false;
        }
        auto* dialog = qobject_cast<MailSettingsDialog*>(up);
        if (!dialog)
            return false;
        // The label is found by its object name, so renaming it in the dialog breaks this line. It
        // is read before OK is pressed.
        note = dialog->findChild<QLabel*>(QStringLiteral("note"))->text();
        fillSettings(dialog, QStringLiteral("smtp.example.org:465"), QStringLiteral("/etc/ssl/организация.pem"),
                     QStringLiteral("support-mail-settings-file"));
        // False here, where the test above returns true: after OK this watch still has a message
        // box to answer.
        return false;
    });
    modal::click(window.settingsButton());
    modal::settle(watch);
    EXPECT_TRUE(note.endsWith(QStringLiteral("Пароль хранится ") + where + u'.')) << note.toStdString();
    // The words used when the desktop keyring is available must not appear.
    EXPECT_FALSE(note.contains(QStringLiteral("рабочего стола.")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("Связка ключей рабочего стола недоступна: пароль сохранен ") + where + u'.');
    EXPECT_EQ(fileOnly.прочитать(ПисьмоВПоддержку::КлючПароля), QStringLiteral("s3cret"));
    EXPECT_EQ(SettingsStore::value("mail", "cafile"), QStringLiteral("/etc/ssl/организация.pem"));
    // The same path read back through the function that reads the mail settings, not just the raw
    // key.
    EXPECT_EQ(ПисьмоВПоддержку::ПрочитатьНастройки().файлСертификатов, QStringLiteral("/etc/ssl/организация.pem"));
}

}  // namespace

// The sender is stored by the attempt to send, not by its success. The first window is refused for
// want of a server and destroyed at the end of its block; a second one must then show the same
// sender.
TEST_F(SupportMailWindowTest, TheSenderIsKeptAfterASendWithoutMailSettings) {
    using namespace support_mail_window_test;
    // A precondition: with a server stored the press of OK would try to send and never reach the
    // refusal this test is about.
    ASSERT_TRUE(SettingsStore::value("mail", "smtpserver").isEmpty());
    {
        SupportMailWindow window(nullptr, QString(), {});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, modal::kAMomentMs));
        fill(window);
        Boxes boxes;
        // No to the offered settings, so nothing but the refusal itself can have stored the
        // sender.
        boxes.planned = {QMessageBox::No};
        modal::click(window.okButton());
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts.last().contains(QStringLiteral("не задан сервер SMTP"))) << boxes.texts.last().toStdString();
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
    SupportMailWindow reopened(nullptr, QString(), {});
    reopened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened, modal::kAMomentMs));
    EXPECT_EQ(reopened.nameBox()->text(), QStringLiteral("Иванов Иван Иванович"));
    // Kept as typed, capitals and trailing space included; nothing is tidied on the way to the
    // store.
    EXPECT_EQ(reopened.addressBox()->text(), QStringLiteral("IVANOV@EXAMPLE.ORG "));
    EXPECT_EQ(reopened.loginBox()->text(), QStringLiteral("ivanov"));
}
