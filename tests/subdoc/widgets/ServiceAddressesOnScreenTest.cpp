/*
 * Opens the settings dialog on its sending tab through the real opener and inspects it from a show
 * hook, while the dialog is still up. Each test first prepares what the dialog will meet
 * (temporary settings, scripted prompts, an address file or a scripted file choice), then presses
 * Cancel or OK inside the hook and checks afterwards what was stored or told. The order matters:
 * the preparation must be finished before the dialog is opened.
 */
#include <QApplication>
#include <functional>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "support/HeldService.h"

#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "subdoc/ServiceAddresses.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "editor/widgets/SectionEditor.h"

// The settings dialog's tab "Отправка" over the program's file of service addresses.
namespace {

// The settings dialog opened on its tab "Отправка"; `look` sees it before it closes.
void открытьНастройки(const std::function<void(SubdocEditorWindow&)>& look) {
    SubdocRequest r;
    r.rejim = true;
    r.formname = "Настройки";
    // Besides the focus, this decides the tab the dialog starts on: the first test expects
    // «Отправка» to be current without clicking it.
    r.setFocusOnLogin = true;
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
    // The hook must be held before open(), since that call is what shows the window and so runs
    // `look`.
    showHook.hold(look);
    SubdocEditorOpener::open(r);
    showHook.reset();
}

TEST(ServiceAddressesOnScreen, TheSendingTabShowsTheFilesAddressesAndADamagedLineIsTold) {
    TemporarySettings settings;
    ScriptedPrompter prompts;
    ASSERT_TRUE(TextFile::writeBytes(АдресаСлужб::ПутьФайла(),
                                     "МППортал = https://portal.example.ru/\nМПЛмКодОбновление = ftp://old\n"));
    // The expectations inside the lambda prove nothing if the hook never runs, so the flag is
    // checked after the dialog has closed.
    bool looked = false;
    открытьНастройки([&](SubdocEditorWindow& w) {
        looked = true;
        ОписаниеПоддокумента& d = *w.описание();
        EXPECT_EQ(w.editor()->tabBar()->tabText(w.editor()->tabBar()->currentIndex()), "Отправка");
        // Three cases follow: a key with a good line shows the file's address, a key absent from
        // the file shows its default, and a key with a damaged line falls back to its default too.
        EXPECT_EQ(w.документ().value(d.НомерЗакладки("МППортал")), "https://portal.example.ru/");
        EXPECT_EQ(w.документ().value(d.НомерЗакладки("МПЛмКод")), АдресаСлужб::ПоУмолчанию("МПЛмКод"));
        EXPECT_EQ(w.документ().value(d.НомерЗакладки("МПЛмКодОбновление")), АдресаСлужб::ПоУмолчанию("МПЛмКодОбновление"));
        if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
            w.resize(900, 650);
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(folder + "/settings-sending.png"));
        }
        w.cancelButton()->click();
    });
    EXPECT_TRUE(looked);
    // ASSERT rather than EXPECT, since first() below needs a non-empty list. The exact count also
    // shows that the key merely absent from the file brings no message.
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().icon, MessageIcon::Warning);
    EXPECT_EQ(prompts.shown().first().text,
              QStringLiteral("Файл адресов служб «%1», строка 2: «ftp://old» не является адресом https; для "
                             "«МПЛмКодОбновление» показан адрес по умолчанию.")
                  .arg(АдресаСлужб::ПутьФайла()));
    // The dialog stores nothing of the file when cancelled.
    EXPECT_FALSE(SettingsStore::contains("Settings", "МППортал"));
}

// The portal's certificate file has its field on the tab "Отправка": «Обзор...» chooses the
// file, and the dialog's OK stores its path under the key the portal client reads.
TEST(ServiceAddressesOnScreen, ThePortalsCertificateFileIsChosenWithItsBrowseButton) {
    TemporarySettings settings;
    ScriptedPrompter prompts;
    ScriptedFileChooser chooser;
    const QString file = QStringLiteral("/home/инженер/Сертификаты/Удостоверяющий центр.pem");
    // The answer is set ahead of the click, so the browse button gets its path without a file
    // dialog on the screen.
    chooser.choose(file);
    bool looked = false;
    открытьНастройки([&](SubdocEditorWindow& w) {
        looked = true;
        ОписаниеПоддокумента& d = *w.описание();
        const int n = d.НомерЗакладки("МПФайлСертификатовПортала");
        // An ASSERT in the lambda leaves the lambda only; the checks after the dialog still run.
        ASSERT_GE(n, 0);
        // The caption and hint lookups take the number modulo 1000, while the element and value
        // lookups take it whole.
        EXPECT_EQ(d.ЗаклНадпись(n % 1000), "Файл сертификатов портала Росреестра");
        auto* button = qobject_cast<QPushButton*>(w.editor()->Элемент(n, 3));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Обзор...");
        QTest::mouseClick(button, Qt::LeftButton);
        // The chosen path stands in the document at once; it is looked for in the settings only
        // after OK.
        EXPECT_EQ(w.документ().value(n), file);
        ASSERT_EQ(chooser.requests().size(), 1);
        EXPECT_TRUE(chooser.requests()[0].filter.contains("*.pem"));
        const int password = d.НомерЗакладки("МППароль");
        EXPECT_TRUE(d.ЗаклПодсказка(password % 1000).contains("портал Росреестра"));
        w.okButton()->click();
    });
    EXPECT_TRUE(looked);
    EXPECT_EQ(SettingsStore::value("Settings", "МПФайлСертификатовПортала"), file);
}

}  // namespace
