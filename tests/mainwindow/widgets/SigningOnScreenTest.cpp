/*
 * Drives two signing commands through a real main window, with the message boxes and file dialogs
 * answered by a callback as they appear. The fixture makes a key pair and writes it to the
 * settings before the test body builds the window. Each test then triggers a command, waits until
 * the list of collected message texts reaches the expected length, and checks both the wording and
 * the signature file on disk. That list is also the tests' progress marker, so an extra or missing
 * message shifts every later step.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

#include "support/DialogDriver.h"
#include "support/QtPrinters.h"

#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "editor/widgets/CommandBar.h"
#include "platform/KeySettings.h"
#include "platform/SettingsStore.h"
#include "support/GostKeys.h"
#include "support/ModalWindows.h"
#include "model/XmlOutput.h"
#include "xmleditor/widgets/XmlEditorWindow.h"

namespace {

// The engineer's GOST key pair made for the test, configured as the program's signing key.
class SigningOnScreen : public testing::Test {
protected:
    // The body runs after all members below are constructed, so the pair already exists when its
    // key and certificate are written.
    SigningOnScreen() { НастройкиКлюча::записать({пара.ключ, пара.сертификат, {}}); }

    TemporarySettings settings;
    RealDialogs dialogs;
    ГОСТКлючиТеста keys;
    // Must stay declared after `keys`: members are initialised in declaration order, and this
    // initialiser calls into it.
    const ГОСТКлючиТеста::Пара пара = keys.создать("engineer", "gost2012_256", "Иванов Иван");
};

}  // namespace

// "Подписать файл..." and "Проверить ЭЦП..." of the save button's menu, as a new user goes
// through them: the file dialog answered, the message read and closed.
TEST_F(SigningOnScreen, AChosenFileIsSignedAndItsSignatureChecked) {
    const QString file = ПапкаПрограммы() + "/План 1.xml";
    ГОСТКлючиТеста::write(file, "<MP/>");
    MainWindow window;
    ASSERT_TRUE(показатьАктивным(window));

    QStringList texts;
    // The text is stored before the screenshot, so the pictures are numbered from 1: signing-1 for
    // the signing, signing-2 for the check.
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            texts << box->text();
            modal::screenshot(QStringLiteral("signing-%1").arg(texts.size()), box);
            if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
                box->grab().save(folder + QStringLiteral("/signing-%1.png").arg(texts.size()));
            modal::click(box->buttons().first());
        } else if (qobject_cast<QFileDialog*>(up)) {
            // No message yet means the dialog belongs to the signing and gets the plan file; after
            // the first message it belongs to the check and gets "План 1.xml.sig".
            modal::typeAndAccept(up, texts.isEmpty() ? file : file + ".sig");
        }
        return false;
    });
    window.commandTable().item("keyEDS")->trigger();
    ASSERT_TRUE(modal::waitFor([&] { return texts.size() == 1; }));
    EXPECT_EQ(texts[0], "Файл \"" + file + "\" подписан. Подпись сохранена в файле \"" + file + ".sig\".");
    EXPECT_TRUE(keys.подписьВерна(file, file + ".sig", пара.сертификат));

    // Depends on the signature file left by the first command.
    window.commandTable().item("keyREDS")->trigger();
    ASSERT_TRUE(modal::waitFor([&] { return texts.size() == 2; }));
    EXPECT_TRUE(texts[1].startsWith("Подпись файла \"" + file + "\" верна.")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("Подписал: Иванов Иван, Проверка")) << texts[1].toStdString();
}

// The XML text editor's "Подписать электронный документ" on the document it opened from the main
// window: the signature lands beside the document and verifies.
TEST_F(SigningOnScreen, TheXmlEditorSignsItsDocument) {
    const QString file = ПапкаПрограммы() + "/MP.xml";
    ГОСТКлючиТеста::write(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP Version=\"08\"/>\r\n");
    ЗапомнитьПоследнийФайлXML(file);
    MainWindow window;
    ASSERT_TRUE(показатьАктивным(window));

    QStringList texts;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            texts << box->text();
            // `button` returns null when the box has no Yes, so a plain message falls back to its
            // first button.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                modal::click(yes);
            else
                modal::click(box->buttons().first());
        }
        return false;
    });
    window.commandTable().item("OpenEdit")->trigger();
    ASSERT_TRUE(modal::waitFor([&] { return texts.size() == 1; }));
    XmlEditorWindow* editor = nullptr;
    // Top-level widgets include hidden windows, hence the visibility test.
    ASSERT_TRUE(modal::waitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<XmlEditorWindow*>(w); e && e->isVisible())
                editor = e;
        return editor != nullptr;
    }));
    QAction* sign = editor->action(QStringLiteral("keySign"));
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(sign->isVisible());
    sign->trigger();
    ASSERT_TRUE(modal::waitFor([&] { return texts.size() == 2; }));
    // Index 1, because texts[0] is the message answered after "OpenEdit".
    EXPECT_EQ(texts[1], "Файл \"" + file + "\" подписан. Подпись сохранена в файле \"" + file + ".sig\".");
    EXPECT_TRUE(keys.подписьВерна(file, file + ".sig", пара.сертификат));
    editor->close();
}
