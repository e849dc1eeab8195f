/*
 * Presses the browse button of seven folder fields and compares what the dialogs showed, what the
 * plan then holds and what the status bar says. For each press the test sets the field's value in
 * the plan, puts the focus on the button and clicks it, while a driver callback answers the
 * dialogs and notes what it saw in Answers. The comparisons wait until the driver reports that it
 * is done. The section that holds a field is shown first, because its button is looked up in the
 * section editor.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "MainWindowOnScreen.h"
#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

namespace {

namespace folder_fields_test {

// What the folder browser and the questions after it showed.
struct Answers {
    QString startFolder;
    QStringList questions;
};

}  // namespace folder_fields_test

// The "Обзор..." buttons of the main window's folder fields, pressed as the engineer does: the
// folder browser starts in the folder the field is for, a filled field is replaced only after
// the question, and the status bar says how it went.
class MainWindowFolderFields : public MainWindowFixture {
protected:
    MainWindowFolderFields() : MainWindowFixture(1200, 900) {}
};

TEST_F(MainWindowFolderFields, TheBrowseButtonsStartInTheirFolderAndAskBeforeReplacing) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    using namespace folder_fields_test;
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    const QString plans = ПапкаПрограммы() + u'/' + ПапкаПланов;
    const struct {
        const char* key;
        QString start;
    } cases[] = {
        {"МППутьПлана", plans},
        {"МППутьНовыхПланов", plans},
        {"МППутьФайлМП", plans},
        {"МППутьДокументы", ПапкаПрограммы() + u'/' + ПапкаДокументов},
        {"МППутьXMLПапка", ПапкаПрограммы() + "/Экспорт"},
        {"XMLПапкаДляАрхива", ПапкаПрограммы()},
        {"XMLПапкаДляАрхиваКПТ", ПапкаПрограммы()},
    };
    PlanDocument& plan = currentPlan();
    PlanDescriptions& descriptions = window->editorEngine().descriptions();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int d = descriptions.НомерЗакладки(QString::fromUtf8(c.key));
        ASSERT_GE(d, 0);
        // The folder is created if it is missing, so the browser has an existing place to start
        // in.
        QDir().mkpath(c.start);
        показатьРаздел(*window, descriptions.ЗаклРаздел(d));
        for (const bool filled : {false, true}) {
            for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
                // An empty field brings no question, so the answer would change nothing. That
                // leaves three presses for each field: empty, filled with No, filled with Yes.
                if (!filled && answer == QMessageBox::No)
                    continue;
                SCOPED_TRACE(filled ? (answer == QMessageBox::Yes ? "filled, Yes" : "filled, No") : "empty");
                const QString before = filled ? QStringLiteral("/прежняя папка") : QString();
                plan.setValue(d, before);
                QWidget* button = window->sectionEditor()->Элемент(d, 3);
                ASSERT_NE(button, nullptr);
                встатьНаПоле(*window, button);
                Answers seen;
                modal::Driver watch([&](QWidget* up) {
                    if (auto* browser = qobject_cast<QFileDialog*>(up)) {
                        seen.startFolder = QDir(browser->directory()).absolutePath();
                        if (!filled)
                            modal::screenshot(QStringLiteral("folder-field-browser"), browser);
                        modal::typeAndAccept(browser, chosen.path());
                        // On an empty field the browser is the last dialog, so the driver is done
                        // here. On a filled one it must keep watching for the question, and the
                        // message box branch ends it.
                        return !filled;
                    }
                    if (auto* box = qobject_cast<QMessageBox*>(up)) {
                        seen.questions << box->text();
                        modal::click(box->button(answer));
                        return true;
                    }
                    return false;
                });
                modal::click(qobject_cast<QAbstractButton*>(button));
                ASSERT_TRUE(modal::waitFor([&] { return watch.done(); }));
                QApplication::processEvents();
                // Both sides go through absolutePath(), so a different spelling of separators does
                // not count as a difference.
                EXPECT_EQ(seen.startFolder, QDir(c.start).absolutePath());
                EXPECT_EQ(seen.questions,
                          filled ? QStringList{"В эту строку уже был добавлен файл или папка. Перезаписать?"} : QStringList{});
                // With No the old path must survive although a folder was already accepted in the
                // browser.
                const bool replaced = !filled || answer == QMessageBox::Yes;
                EXPECT_EQ(plan.value(d), replaced ? chosen.path() : before);
                if (replaced) {
                    EXPECT_EQ(window->statusPanel().currentStatus(), "Папка успешно выбрана.");
                }
            }
        }
        // The last press, filled with Yes, left the path of the temporary folder in the plan, and
        // that folder is deleted with `chosen`.
        plan.setValue(d, QString());
    }
}

}  // namespace
