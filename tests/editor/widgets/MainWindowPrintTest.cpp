/*
 * Runs the print commands of the main window and checks what the user would get: the questions
 * asked, the documents opened and their content. Menu items are triggered by key through нажать,
 * which watches for windows while the command runs, answers message boxes by clicking and passes
 * other windows to the test's own handler. Opened documents are recorded by `opener`, and
 * content() reads the text of the written ones. Each test starts with the output folder removed,
 * so printing has to come before joining within the same test.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/MainWindow.h"
#include "MainWindowOnScreen.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "platform/OdfPackage.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "print/widgets/JoinDialog.h"
#include "print/widgets/PrintDialogs.h"
#include "print/widgets/PrintSelectionDialog.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace {

// The print menu of the main window as the engineer uses it: its items and Ctrl+P, with the
// real message boxes and dialogs answered by clicks.
class MainWindowPrint : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        active = показатьАктивным(*window);
        // Removes what earlier tests printed; otherwise the join command would find their files,
        // and the test of joining with nothing printed could not hold.
        QDir(папка()).removeRecursively();
    }
    void TearDown() override {
        window.reset();
        // The plan outlives the window and printing can mark it changed, so the mark is cleared
        // for the next test.
        currentPlan().УстановитьПланИзменен(false);
    }
    static QString папка() { return Paths::join(ПапкаПрограммы(), "Документы"); }
    QAction* пункт(const QString& key) { return window->commandTable().item(key); }

    // Triggers a menu item; every message box that comes up is answered with `answer` and
    // its text kept.
    QStringList нажать(const QString& key, const QString& answer = "Да",
                       const std::function<bool(QWidget*)>& other = {}) {
        QStringList texts;
        // The watch must exist before the trigger, because the command may not return until its
        // windows are answered. It lasts until this method returns.
        modal::Watch watch([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                texts << box->text();
                // The message boxes' own OK is written in Cyrillic.
                if (!modal::click(box, answer))
                    modal::click(box, "ОК");
                return false;
            }
            // A window that is not a message box goes to `other`; without a handler it is left
            // unanswered.
            return other ? other(w) : false;
        });
        пункт(key)->trigger();
        // Gives windows that come up after the command has returned a moment to appear while the
        // watch is still there.
        QTest::qWait(50);
        return texts;
    }
    // Returns an empty string when the package does not open or has no content.xml, so a search in
    // it gives -1 and the caller's check fails without a crash.
    static QString content(const QString& path) {
        std::unique_ptr<OdfPackage> p = OdfPackage::open(path);
        return p ? QString::fromUtf8(p->part("content.xml").value_or(QByteArray())) : QString();
    }

    // Declared before the window, so both are in place when SetUp creates it and still there when
    // TearDown destroys it.
    RealDialogs dialogs;
    RecordingDocumentOpener opener;
    std::unique_ptr<MainWindow> window;
    bool active = false;
};

}  // namespace

// Covers three cases in turn: yes prints, no does not, and a section that is not added is refused.
// `opener` keeps its list over all of them, so the count staying at 1 proves that the last two
// opened nothing.
TEST_F(MainWindowPrint, PrintTheTitleSheetInWriterAfterTheQuestion) {
    показатьРаздел(*window, "ТитульныйЛист");
    const QStringList texts = нажать("PrintOneOO");
    EXPECT_EQ(texts, QStringList{"Печатать текущий раздел в Writer (OpenOffice.org)?"});
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(opener.opened()[0], Paths::join(папка(), "План 1 " + РазделЯрлык(РазделТитульныйЛист) + ".odt"));
    EXPECT_NE(content(opener.opened()[0]).indexOf(ЗаголовокРаздела(РазделТитульныйЛист)), -1);
    // No: nothing more.
    EXPECT_EQ(нажать("PrintOneOO", "Нет").size(), 1);
    // Still the one document from the first run.
    EXPECT_EQ(opener.opened().size(), 1);
    // A tab whose section is not added.
    показатьРаздел(*window, "ОбразуемыеУчастки");
    const QStringList refused = нажать("PrintOneOO");
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith("Данный раздел невозможно распечатать"));
    EXPECT_EQ(opener.opened().size(), 1);
}

// Prints two sections, then joins them. The second half depends on the files of the first, and the
// count of opened documents runs on from 2 to 3.
TEST_F(MainWindowPrint, PrintChosenInWriterThroughTheSelectionDialogThenJoin) {
    bool seen = false;
    нажать("PrintOO", "OK", [&](QWidget* w) {
        auto* dialog = qobject_cast<PrintSelectionDialog*>(w);
        if (!dialog)
            return false;
        seen = true;
        modal::screenshot("frmUrDial-sections", dialog);
        // Tick the title sheet and the drawing of plots only.
        modal::click(dialog->кнопка("Otmetit_0"));
        // click() toggles, so the two boxes end up ticked only if the button above has left them
        // clear.
        for (QCheckBox* box : dialog->флажки())
            if (box->text() == РазделЯрлык(РазделТитульныйЛист) || box->text() == РазделЯрлык(РазделЧертежУчастков))
                box->click();
        return modal::click(dialog->кнопка("OKButton"));
    });
    // Without this flag, a dialog that never opened would show up only indirectly, as a wrong
    // number of documents.
    ASSERT_TRUE(seen);
    ASSERT_EQ(opener.opened().size(), 2);
    EXPECT_TRUE(currentPlan().ПечатьЭкземпляров(РазделТитульныйЛист, 1));
    EXPECT_FALSE(currentPlan().ПечатьЭкземпляров(РазделИсходныеДанные, 1));
    // The print flags are stored in the plan file: the plan is marked changed.
    EXPECT_TRUE(currentPlan().ПланИзменен());

    // Join them: the dialog lists both, ticked; OK joins them into one document that opens.
    bool joinSeen = false;
    нажать("wStickOO", "OK", [&](QWidget* w) {
        auto* dialog = qobject_cast<JoinDialog*>(w);
        if (!dialog)
            return false;
        joinSeen = true;
        // The count of two also shows that the join dialog takes up only the sections just
        // printed.
        EXPECT_EQ(dialog->флажки().size(), 2);
        EXPECT_EQ(dialog->width(), ИзТвипов(5880));
        modal::screenshot("frmJoinDial", dialog);
        return modal::click(dialog->кнопка("OKButton"));
    });
    ASSERT_TRUE(joinSeen);
    ASSERT_EQ(opener.opened().size(), 3);
    EXPECT_EQ(QFileInfo(opener.opened()[2]).fileName(), "План 1 Межевой план.odt");
    const QString joined = content(opener.opened()[2]);
    const qsizetype first = joined.indexOf(ЗаголовокРаздела(РазделТитульныйЛист));
    const qsizetype second = joined.indexOf(ЗаголовокРаздела(РазделЧертежУчастков));
    // Both checks are needed: with a missing first heading `first` would be -1, and the order
    // check alone would still pass.
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_NE(joined.indexOf("style:master-page-name=\"j2_"), -1);
}

// Relies on SetUp having removed the output folder and on no printing here; the command must then
// explain itself in one message and open nothing.
TEST_F(MainWindowPrint, JoinWithNothingPrintedSaysSo) {
    const QStringList texts = нажать("wStickOO", "OK");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Не найдено ни одного распечатанного раздела."));
    EXPECT_TRUE(texts[0].contains("\"Печать в Writer...\""));
    EXPECT_TRUE(opener.opened().isEmpty());
}

// The drawing has a template file to open, while the title sheet is made by the program, so the
// same command gives a message and the count stays at 1.
TEST_F(MainWindowPrint, OpenTemplateOfTheDrawingOrSayWhyNot) {
    показатьРаздел(*window, "ЧертежУчастков");
    EXPECT_TRUE(нажать("keyOpenTmp").isEmpty());
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(QFileInfo(opener.opened()[0]).fileName(), "ЧертежУчастков.ott");
    показатьРаздел(*window, "ТитульныйЛист");
    const QStringList texts = нажать("keyOpenTmp", "OK");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("печатная форма создается программой")) << texts[0].toStdString();
    EXPECT_EQ(opener.opened().size(), 1);
}

// Needs both LibreOffice and the keyboard focus, and skips when either is missing. The PDF step
// takes the .doc from the first step as its input.
TEST_F(MainWindowPrint, CtrlPPrintsToWordAndKeyPdfMakesItsPdf) {
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    показатьРаздел(*window, "ТитульныйЛист");
    QStringList texts;
    modal::Watch watch([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return false;
        texts << box->text();
        return modal::click(box, "Да");
    });
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the focused widget only if that belongs to this window; with no focus, or
    // focus elsewhere, it is sent to the window itself.
    QTest::keyClick(focus && focus->window() == window.get() ? focus : window.get(), Qt::Key_P, Qt::ControlModifier);
    // The document may arrive well after the key press, so the test polls for up to 120 seconds,
    // and goes on as soon as one is opened.
    ASSERT_TRUE(modal::waitFor([&] { return !opener.opened().isEmpty(); }, 120000));
    EXPECT_EQ(texts, QStringList{"Печатать текущий раздел?"});
    EXPECT_TRUE(opener.opened()[0].endsWith(".doc"));
    EXPECT_TRUE(QFileInfo(opener.opened()[0]).size() > 0);

    ScriptedFileChooser chooser;
    // The choice is queued before the command that asks for files is triggered.
    chooser.chooseMany({opener.opened()[0]});
    пункт("keyPDF")->trigger();
    const QFileInfo doc(opener.opened()[0]);
    // completeBaseName() drops only the last suffix, so a document "a.b.doc" is expected to give
    // "a.b.pdf" in the same folder.
    EXPECT_TRUE(QFileInfo::exists(doc.path() + "/" + doc.completeBaseName() + ".pdf"));
    EXPECT_EQ(window->statusPanel().panel()->text(), "Преобразовано в формат pdf: 1 из 1");
}
