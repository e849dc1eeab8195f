// F1 in the main window, as a new user presses it: the user manual beside the program opens
// (the .doc before the .odt the build writes); without either, the warning names the folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "app/ShellServices.h"
#include "mainwindow/widgets/MainWindow.h"
#include "model/XmlVersion.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

namespace {

// Leaves an empty file at the path, closed when `file` goes out of scope. A failed ASSERT_TRUE
// returns from this helper only, so the calling test runs on, though marked as failed.
void создатьФайлРуководства(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace

TEST(MainWindowHelpKey, F1OpensTheManualOrNamesTheProgramFolder) {
    RealDialogs dialogs;
    RecordingDocumentOpener opener;
    const QString odt = Paths::join(ПапкаПрограммы(), QStringLiteral("Руководство пользователя.odt"));
    const QString doc = Paths::join(ПапкаПрограммы(), ИмяФайлаРуководства(ВерсияXML()));
    // The first press needs both manuals absent; this also clears files left by a run that stopped
    // before its end.
    QFile::remove(odt);
    QFile::remove(doc);
    MainWindow window;
    ASSERT_TRUE(показатьАктивным(window));

    QStringList texts;
    modal::Driver watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            texts << box->text();
            modal::click(box->buttons().first());
        }
        // Never reports being done, so one driver serves all three presses and would also catch an
        // unexpected warning later.
        return false;
    });
    const auto f1 = [&] {
        // The key goes to the focused control, as from a keyboard, or to the window itself when
        // nothing has the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_F1);
    };

    f1();
    ASSERT_TRUE(modal::waitFor([&] { return texts.size() == 1; }));
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Руководство пользователя не найдено.")))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(ПапкаПрограммы()));
    EXPECT_FALSE(texts[0].contains(QStringLiteral("Пуск")));
    EXPECT_TRUE(opener.opened().isEmpty());

    создатьФайлРуководства(odt);
    f1();
    ASSERT_TRUE(modal::waitFor([&] { return opener.opened().size() == 1; }));
    EXPECT_EQ(opener.opened()[0], odt);

    // Now both files exist, so this press shows which one takes precedence.
    создатьФайлРуководства(doc);
    f1();
    ASSERT_TRUE(modal::waitFor([&] { return opener.opened().size() == 2; }));
    EXPECT_EQ(opener.opened()[1], doc);
    // Still the single warning of the first press: the two later ones opened a file without any
    // message.
    EXPECT_EQ(texts.size(), 1);
    QFile::remove(odt);
    QFile::remove(doc);
}
