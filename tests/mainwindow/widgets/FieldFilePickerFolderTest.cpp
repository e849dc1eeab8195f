// The "Обзор..." buttons of the main window's file fields, pressed as the engineer does and the
// file chosen in the real file dialog: the field takes the file, and the process's current folder
// stays where it was (the pickers start their dialog in their folder without making it current).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/MainWindow.h"
#include "model/DescriptionTables.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/TextFile.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

namespace {

class FieldFilePickerFolder : public MainWindowFixture {
protected:
    // The folder is restored here rather than at the end of the test, so it also happens after a
    // failed assertion. By then the QTemporaryDir that was current has been destroyed.
    void TearDown() override {
        QDir::setCurrent(m_before);
        MainWindowFixture::TearDown();
    }
    // Read while the fixture is constructed, before the test body changes the current folder.
    const QString m_before = QDir::currentPath();
};

TEST_F(FieldFilePickerFolder, APickLeavesTheCurrentFolderAsItWas) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    // Two separate folders: the file is picked outside the current one, so a dialog that made its
    // own folder current would show up in the last check.
    QTemporaryDir current;
    QTemporaryDir files;
    ASSERT_TRUE(current.isValid() && files.isValid());
    const struct {
        const char* key;
        const char* file;
    } cases[] = {
        {"ПутьККладр", "КЛАДР.mdb"},
        {"XMLПутьКФайлуКПТ", "КПТ.xml"},
        {"ЧУПриложФайлыНев", "Чертеж.pdf"},
    };
    PlanDocument& plan = currentPlan();
    PlanDescriptions& descriptions = window->editorEngine().descriptions();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int d = descriptions.НомерЗакладки(QString::fromUtf8(c.key));
        ASSERT_GE(d, 0);
        const QString chosen = files.path() + u'/' + QString::fromUtf8(c.file);
        ASSERT_TRUE(TextFile::writeAll(chosen, "x"));
        // Emptied first, so that the value checked below can only come from this pick.
        plan.setValue(d, QString());
        // Set again for each case, so a folder changed by one pick cannot carry over into the
        // next.
        ASSERT_TRUE(QDir::setCurrent(current.path()));
        показатьРаздел(*window, descriptions.ЗаклРаздел(d));
        QWidget* button = window->sectionEditor()->Элемент(d, 3);
        ASSERT_NE(button, nullptr);
        встатьНаПоле(*window, button);
        // Set up before the click, so it is already watching when the dialog opens. The file
        // dialog gets the path and counts as handled; a message box is dismissed but returns
        // false, since it is not the window being waited for.
        modal::Driver watch([&](QWidget* up) {
            if (auto* browser = qobject_cast<QFileDialog*>(up)) {
                modal::typeAndAccept(browser, chosen);
                return true;
            }
            if (auto* box = qobject_cast<QMessageBox*>(up))
                box->reject();
            return false;
        });
        modal::click(qobject_cast<QAbstractButton*>(button));
        ASSERT_TRUE(modal::waitFor([&] { return watch.done(); }));
        QApplication::processEvents();
        EXPECT_EQ(plan.value(d), chosen);
        // Both sides need their links resolved: on macOS, for example, a folder set as /tmp/x is
        // reported as /private/tmp/x.
        EXPECT_EQ(QDir::currentPath(), QDir(current.path()).canonicalPath());
    }
}

}  // namespace
