// The XML text editor and the tips as the main window opens them: the Open menu's item
// "Открыть редактор XML..." with its real question, and the tips after the first activation.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "model/XmlOutput.h"
#include "plan/PlanDocument.h"
#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "tips/widgets/TipsWindow.h"
#include "xmleditor/widgets/XmlEditorWindow.h"

namespace {

// Opens the main window with the program's real dialogs, which each test answers through a
// modal::Driver. The settings and the program's plan file are shared between tests, so SetUp puts
// them into a known state before a window is constructed, and TearDown drops the change mark and
// resets the plan file again.
class MainWindowXmlEditor : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        // Keeps the tips window from opening in the tests that are not about it; the tips test
        // removes this value again.
        SettingsStore::setValue("Settings", "ShowOnStart", "0");
        сброситьФайлПланаПрограммы();
    }
    void TearDown() override {
        // A change mark left on the program's plan would carry over into the next test.
        currentPlan().УстановитьПланИзменен(false);
        сброситьФайлПланаПрограммы();
    }
    // The shown editor windows other than `except`.
    static QList<XmlEditorWindow*> editors() {
        QList<XmlEditorWindow*> list;
        // Looks through all top-level widgets of the application, whoever owns them, and skips
        // editors that exist but are hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<XmlEditorWindow*>(w); e && e->isVisible())
                list << e;
        return list;
    }

    RealDialogs dialogs;
    QTemporaryDir dir;
};

TEST_F(MainWindowXmlEditor, TheOpenMenuItemOpensTheLastDocumentOrAnEmptyWindow) {
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    QAction* item = window.commandTable().item("OpenEdit");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(редакторXML(), nullptr);

    // No document produced yet: "Нет" opens an empty editor.
    QStringList questions;
    {
        // The driver has to be in place before the item is triggered, because the question is
        // answered while trigger() is still running. The enclosing scope removes it before the
        // next driver with another answer is installed.
        modal::Driver watch([&questions](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                questions << box->text();
                box->button(QMessageBox::No)->click();
            }
            return false;
        });
        item->trigger();
    }
    // Exactly one question is expected, and its text is read next, so another number ends the test
    // here.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("\"Нет\" - открыть пустое окно редактора"))) << questions.first().toStdString();
    QList<XmlEditorWindow*> shown = editors();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first()->textBox()->toPlainText().isEmpty());

    // With the last document there, "Да" opens it in the same window.
    const QString path = dir.filePath(QStringLiteral("MP.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP Version=\"08\"/>\r\n");
    file.close();
    // From here on the program has a last document, which is what "Да" opens in the second pass.
    ЗапомнитьПоследнийФайлXML(path);
    {
        modal::Driver watch([](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up))
                box->button(QMessageBox::Yes)->click();
            return false;
        });
        item->trigger();
    }
    // Compares the window pointers, so a second editor window, or a new one in place of the first,
    // would fail.
    ASSERT_EQ(editors(), shown);
    XmlEditorWindow* editor = shown.first();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Межевой план: ") + path);
    EXPECT_TRUE(editor->textBox()->toPlainText().contains(QStringLiteral("<MP Version=\"08\"/>")));
    // The document's own commands come back with the recognised document.
    EXPECT_FALSE(editor->простойТекст());
    EXPECT_TRUE(editor->action(QStringLiteral("Macro"))->isVisible());
    // The toolbar lays its buttons out again.
    auto* macro = editor->findChild<QToolBar*>()->widgetForAction(editor->action(QStringLiteral("Macro")));
    ASSERT_NE(macro, nullptr);
    // The toolbar arranges its buttons in a later event, so visibility is waited for instead of
    // being checked at once.
    EXPECT_TRUE(modal::waitFor([macro] { return macro->isVisible(); }, QStringLiteral("the macro button shown")));
    modal::screenshot(QStringLiteral("xml-editor"), editor);
    Снимок(editor, QStringLiteral("xml-editor-window"));
    editor->close();
}

// Closing the program with text typed in the XML editor asks the editor's question: Cancel keeps
// the program and the text, «Нет» lets both close.
TEST_F(MainWindowXmlEditor, ClosingTheProgramAsksAboutTheEditorsUnsavedText) {
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    {
        // Answers "Нет" to the opening question, which gives an empty editor to type into.
        modal::Driver watch([](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up))
                box->button(QMessageBox::No)->click();
            return false;
        });
        window.commandTable().item("OpenEdit")->trigger();
    }
    ASSERT_EQ(editors().size(), 1);
    XmlEditorWindow* editor = editors().first();
    // Text inserted through the text box counts as unsaved, which is what makes closing ask.
    editor->textBox()->insertPlainText(QStringLiteral("<MP/>"));
    // Cancel has to come first: it leaves both windows open for the second pass, while No closes
    // them.
    for (const QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::No}) {
        QStringList questions;
        modal::Driver watch([&questions, button](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                questions << box->text();
                // The answer under test goes only to the editor's question, recognised by the end
                // of its text. Any other message box gets No, so it cannot keep the program open
                // by itself.
                box->button(box->text().endsWith(QStringLiteral("не был сохранен. Сохранить?")) ? button
                                                                                               : QMessageBox::No)
                    ->click();
            }
            return false;
        });
        window.close();
        // Exactly one such question per attempt to close: none would lose the text silently, two
        // would ask the engineer twice.
        EXPECT_EQ(questions.filter(QStringLiteral("не был сохранен. Сохранить?")).size(), 1) << questions.join(u'|').toStdString();
        // Program and editor share one fate: both stay visible after Cancel and both are gone
        // after No.
        EXPECT_EQ(window.isVisible(), button == QMessageBox::Cancel);
        EXPECT_EQ(editor->isVisible(), button == QMessageBox::Cancel);
    }
}

TEST_F(MainWindowXmlEditor, TheFirstActivationShowsTheTipsAfterThePlan) {
    // SetUp stored "0"; with the key removed the program behaves as on its first start, where the
    // tips are shown.
    SettingsStore::remove("Settings", "ShowOnStart");
    MainWindow window;
    window.resize(1200, 800);
    // The tips are handed over as a callback for the plan commands to run, so they must be set
    // before show() brings the first activation.
    window.planCommands().setStartTips([&window] { ПоказатьСоветыПриЗапуске(&window); });
    int shown = 0;
    modal::Driver watch([&shown](QWidget* up) {
        if (auto* tips = qobject_cast<TipsWindow*>(up)) {
            // Counted before the window is closed, so that a second tips window would show up in
            // the check below.
            ++shown;
            modal::click(tips, QStringLiteral("Закрыть"));
        }
        return false;
    });
    window.show();
    // Activation arrives through the event loop, so the test waits for both the activation and the
    // tips instead of checking right after show().
    ASSERT_TRUE(modal::waitFor([&] { return window.planCommands().activated() && shown > 0; }));
    EXPECT_EQ(shown, 1);
    // The removed setting has been written back as "1".
    EXPECT_EQ(SettingsStore::value("Settings", "ShowOnStart"), QStringLiteral("1"));
}

}  // namespace
