// F1 pressed in a dialog of the main window, as the user presses it: the manual window opens at
// the dialog's own chapter, as the dialog's «Помощь» opens it, beside the dialog where the
// screen has room for it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include <functional>

#include "mainwindow/widgets/MainWindowOnScreen.h"
#include "app/widgets/ManualWindow.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/EditCommand.h"
#include "mainwindow/widgets/MainWindow.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/KeySettings.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/CertificateChooserDialog.h"
#include "editor/widgets/SectionEditor.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/PlanSubdocEditor.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"
#include "support/ModalWindows.h"
#include "support/ProgramManual.h"
#include "support/QtPrinters.h"

namespace {
namespace help_key_in_dialogs_test {

struct Seen {
    QString window;        // the class of the window F1 was pressed in
    QString chapter;
    bool beside = false;   // the manual does not cover the dialog
    bool roomy = false;    // the screen has room beside the dialog for the manual
    bool dialogUp = false; // the dialog still open under the manual
};

// F1 at the focused control of a window that is up; what the manual window shows. The window is
// closed afterwards.
Seen f1At(QWidget* up) {
    Seen seen;
    seen.window = QString::fromLatin1(up->metaObject()->className());
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == up ? focus : up, Qt::Key_F1);
    QApplication::processEvents();
    if (ManualWindow* manual = ManualWindow::открытое()) {
        seen.chapter = manual->текущаяГлава();
        seen.beside = !manual->frameGeometry().intersects(up->frameGeometry());
        const QRect free = up->screen()->availableGeometry();
        seen.roomy = std::max(free.right() - up->frameGeometry().right(), up->frameGeometry().left() - free.left()) >= 400;
        seen.dialogUp = up->isVisible();
        modal::screenshot(QStringLiteral("help-") + seen.chapter, manual);
        manual->close();
    }
    QApplication::processEvents();
    if (auto* window = qobject_cast<SubdocEditorWindow*>(up)) {
        window->cancelButton()->click();
        if (window->isVisible())
            window->close();
    } else if (auto* dialog = qobject_cast<QDialog*>(up)) {
        dialog->reject();
    }
    return seen;
}

// F1 in the first modal window that `open` brings up (a document window as its opener shows it);
// a window `along` takes (it opens the next one from it and closes it) is passed on the way.
Seen f1In(const std::function<void()>& open, const std::function<bool(QWidget*)>& along = {}) {
    Seen seen;
    bool pressed = false;
    const auto press = [&](QWidget* up) {
        if (pressed || qobject_cast<ManualWindow*>(up))
            return false;
        if (along && along(up))
            return false;
        pressed = true;
        seen = f1At(up);
        return true;
    };
    modal::Driver watch(press);
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
    showHook.hold([&](SubdocEditorWindow& w) { press(&w); });
    open();
    modal::waitFor([&] { return pressed && !QApplication::activeModalWidget(); });
    return seen;
}

}  // namespace help_key_in_dialogs_test
}  // namespace

TEST(HelpKeyInDialogs, F1OpensTheDialogsOwnChapterBesideIt) {
    using namespace help_key_in_dialogs_test;
    TemporarySettings settings;
    SettingsStore::setValue("User", "QNewPart", "0");
    ProgramManualOpener opener;
    MainWindow window;
    if (!показатьАктивным(window, 700, 500))
        GTEST_SKIP() << "the platform gives the window no focus";
    // The document windows of the plan's fields, as the program installs them.
    РедакторПоддокументовПлана subdocuments(&window);
    window.editCommand().setSubDocumentEditor(&subdocuments);
    const struct {
        const char* dialog;
        std::function<void()> open;
        const char* chapter;
    } cases[] = {
        // The symbol goes into a text field: the command is pressed in one, its focus waited for.
        {"Вставить символ",
         [&] {
             показатьРаздел(window, "ТитульныйЛист");
             QWidget* purpose = window.sectionEditor()->Элемент(НомерЭлемента(1, НомерЗакладки("КРНаименование")));
             ASSERT_NE(purpose, nullptr);
             встатьНаПоле(window, purpose);
             ASSERT_TRUE(modal::waitFor(
                 [&] {
                     if (QApplication::focusWidget() != purpose) {
                         QApplication::setActiveWindow(&window);
                         purpose->setFocus();
                     }
                     return QApplication::focusWidget() == purpose;
                 },
                 QStringLiteral("the focus in the field of the works' name")));
             window.commandTable().button("keySim")->trigger();
         },
         "Printing"},
        {"Сведения о заказчике",
         [&] {
             показатьРаздел(window, "ТитульныйЛист");
             auto* fill = qobject_cast<QAbstractButton*>(
                 window.sectionEditor()->Элемент(НомерЭлемента(1, НомерЗакладки("КРЗаказчикXML")), 3));
             ASSERT_NE(fill, nullptr);
             встатьНаПоле(window, fill);
             QTest::mouseClick(fill, Qt::LeftButton);
         },
         "Fields"},
        // The address window and the settings have chapters of their own.
        {"Адрес",
         [&] {
             показатьРаздел(window, "ОбразуемыеУчастки");
             if (!currentPlan().ЭкземплярыРазделов(НомерРаздела("ОбразуемыеУчастки"), 1)) {
                 window.commandTable().button("RAdd")->trigger();
                 показатьРаздел(window, "ОбразуемыеУчастки");
             }
             auto* fill = qobject_cast<QAbstractButton*>(
                 window.sectionEditor()->Элемент(НомерЭлемента(1, НомерЗакладки("ОУАдрес")), 3));
             ASSERT_NE(fill, nullptr);
             встатьНаПоле(window, fill);
             QTest::mouseClick(fill, Qt::LeftButton);
         },
         "Address"},
        {"Настройки", [&] { window.commandTable().button("keyParameters")->trigger(); }, "Settings"},
        // The certificate's window, from the settings' tab «Отправка».
        {"Сертификат отправителя",
         [&] {
             CertificateChooserDialog chooser(НастройкиКлюча::прочитать(), &window);
             chooser.exec();
         },
         "Signing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const Seen seen = f1In(c.open);
        EXPECT_EQ(seen.chapter, QString::fromUtf8(c.chapter)) << seen.window.toStdString();
        EXPECT_TRUE(seen.dialogUp);
        if (seen.roomy) {
            EXPECT_TRUE(seen.beside);
        }
    }
}

// The sender's certificate as the user comes to it: «Настройки» from the main window's menu,
// the tab «Отправка», the «Выбрать...» button of the certificate's field; F1 in the chooser
// opens the chapter on signing, the chooser staying open under it.
TEST(HelpKeyInDialogs, F1InTheSendersCertificateChosenFromTheSettings) {
    using namespace help_key_in_dialogs_test;
    TemporarySettings settings;
    SettingsStore::setValue("User", "QNewPart", "0");
    ProgramManualOpener opener;
    MainWindow window;
    if (!показатьАктивным(window, 700, 500))
        GTEST_SKIP() << "the platform gives the window no focus";
    РедакторПоддокументовПлана subdocuments(&window);
    window.editCommand().setSubDocumentEditor(&subdocuments);
    QString chooserOpenedFrom;
    bool buttonFound = false;
    const auto throughSettings = [&](QWidget* up) {
        auto* settingsWindow = qobject_cast<SubdocEditorWindow*>(up);
        if (!settingsWindow)
            return false;
        // The settings, seen again by the watch while the chooser is opened from them, are passed.
        if (!chooserOpenedFrom.isEmpty())
            return true;
        chooserOpenedFrom = settingsWindow->windowTitle();
        QTabBar* tabs = settingsWindow->editor()->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == u"Отправка")
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        QApplication::processEvents();
        const int n = settingsWindow->описание()->НомерЗакладки("МПСертификат");
        auto* choose = n >= 0 ? qobject_cast<QPushButton*>(settingsWindow->Элемент(n, 3)) : nullptr;
        buttonFound = choose && choose->text() == u"Выбрать..." && choose->isVisible();
        if (buttonFound)
            QTest::mouseClick(choose, Qt::LeftButton);
        if (settingsWindow->isVisible())
            settingsWindow->cancelButton()->click();
        return true;
    };
    const Seen seen = f1In([&] { window.commandTable().button("keyParameters")->trigger(); }, throughSettings);
    EXPECT_EQ(chooserOpenedFrom, "Настройки");
    ASSERT_TRUE(buttonFound);
    EXPECT_EQ(seen.window, "CertificateChooserDialog");
    EXPECT_EQ(seen.chapter, "Signing");
    EXPECT_TRUE(seen.dialogUp);
    if (seen.roomy) {
        EXPECT_TRUE(seen.beside);
    }
}
