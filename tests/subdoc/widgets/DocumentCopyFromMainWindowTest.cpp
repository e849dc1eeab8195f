/*
 * Drives the main window's copy command from start to finish on the plan shared through
 * currentPlan(). Row 1 is filled by opening the sub-document editor directly, with a held show
 * hook that types the fields and saves. Then keyCopyXML is triggered with row 2 current: a modal
 * driver answers the chooser, and a second hook inspects and saves the copy. Both handlers have to
 * be in place before the trigger, because they run inside it. They only collect what they see into
 * locals, which are compared with the grid afterwards.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"

#include "mainwindow/widgets/MainWindowOnScreen.h"

#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/EditCommand.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/frmInsertXml.h"
#include "model/DescriptionTables.h"
#include "plan/CurrentDescriptions.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/PlanSubdocEditor.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"

#include "support/Screenshots.h"

// A new user's trial: a document entered in the first row of the source documents is copied
// into the second row with "Копировать из..." of the main window: the chooser lists it, the
// sub-document editor opens on the copy, and OK writes it into the row.
namespace {

TEST(DocumentCopyFromTheMainWindow, ARowOfTheSourceDocumentsIsCopiedIntoAnotherRow) {
    TemporarySettings settings;
    ScriptedPrompter prompts;
    MainWindow window;
    // The grid must take the keyboard focus later, which needs an active window, so a platform
    // that cannot give one skips the test.
    if (!показатьАктивным(window, 1200, 850))
        GTEST_SKIP() << "the platform gives the window no focus";
    РедакторПоддокументовПлана editor(&window);
    window.editCommand().setSubDocumentEditor(&editor);
    показатьРаздел(window, "ИсходныеДанные");

    // The first row, entered in the document's editor.
    const int table = НомерЗакладки("ИДДокументы");
    const int documents = НомерЭлемента(1, table);
    TextGrid* grid = currentPlan().grid(documents);
    ASSERT_NE(grid, nullptr);
    // Row 0 is the caption row, so 3 rows leave row 1 as the source and row 2 as the empty target.
    grid->setRows(3);
    SubdocRequest first;
    first.sRVers = "InputData/Documents/Document08";
    first.formname = "Исходные данные - Перечень документов - строка 1 - Наименование документа";
    first.qMain = table;
    first.kMain = documents;
    first.rowMain = 1;
    first.версияXML = 8;
    QString firstProtocol;
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
    showHook.hold([&](SubdocEditorWindow& w) {
        w.setProtocolViewer([&](const QString& text) { firstProtocol += text; });
        ОписаниеПоддокумента& d = *w.описание();
        // Fields 1 and 2 are the print-only texts and land in columns 1 and 2 of the row; the
        // fields looked up by path are saved together as XML in column 3.
        w.документ().setValue(1, "Договор");
        w.документ().setValue(2, "№ 5 от 10.03.2015");
        // The list's text carries its code in brackets, and only the code reaches the XML: this
        // becomes <CodeDocument>555001000000</CodeDocument>.
        w.документ().setValue(d.НомерЗакладки("InputData/Documents/Document/CodeDocument"), "Квитанция (555001000000)");
        w.документ().setValue(d.НомерЗакладки("InputData/Documents/Document/Name"), "Договор");
        w.документ().setValue(d.НомерЗакладки("InputData/Documents/Document/Number"), "5");
        w.документ().setValue(d.НомерЗакладки("InputData/Documents/Document/Date"), "10.03.2015");
        EXPECT_TRUE(w.сохранить(true)) << prompts.texts().join('\n').toStdString();
    });
    PlanSubdocOwner owner(currentPlan(), currentDescriptions(), window.windowTitle());
    ASSERT_TRUE(SubdocEditorOpener::open(first, owner, &window));
    EXPECT_TRUE(firstProtocol.isEmpty()) << firstProtocol.toStdString();
    const QString document = grid->text(1, 3);
    // Checking the start of the XML also proves it is not empty, so the later comparisons of row 2
    // with it mean something.
    ASSERT_TRUE(document.startsWith("<Document><CodeDocument>555001000000</CodeDocument>")) << document.toStdString();
    // Entering row 1 changed the plan; with the flag lowered here, ПланИзменен() at the end can
    // only be true because of the copy.
    currentPlan().УстановитьПланИзменен(false);

    // The user stands on row 2 and presses "Копировать из...".
    GridView* view = window.sectionEditor()->gridOf(documents);
    ASSERT_NE(view, nullptr);
    grid->row = 2;
    view->setFocus();
    QApplication::processEvents();
    QStringList listed;
    QString details;
    modal::Driver driver;
    driver.on<frmInsertXml>([&](frmInsertXml& chooser) {
        frmInsertXml* dialog = &chooser;
        for (int i = 0; i < dialog->doc()->count(); ++i)
            listed.append(dialog->doc()->itemText(i));
        dialog->doc()->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so
        // it is emitted by hand before the details label is read.
        emit dialog->doc()->activated(0);
        details = dialog->lRazdel()->text();
        if (!screenshotFolder().isEmpty()) {
            EXPECT_TRUE(dialog->grab().save(screenshotFolder() + "/copy-chooser.png"));
        }
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == "ОК")
                b->click();
        return true;
    });
    QString title;
    bool unsaved = false;
    QString protocol;
    showHook.hold([&](SubdocEditorWindow& w) {
        w.setProtocolViewer([&](const QString& text) { protocol += text; });
        ОписаниеПоддокумента& d = *w.описание();
        // Title and unsaved state are taken on arrival, before the save below can alter them.
        title = w.windowTitle();
        unsaved = w.изменен();
        EXPECT_EQ(w.документ().value(d.НомерЗакладки("InputData/Documents/Document/Number")), "5");
        // The print-only fields start from the copied row's own cells.
        EXPECT_EQ(w.документ().value(1), "Договор");
        EXPECT_EQ(w.документ().value(2), "№ 5 от 10.03.2015");
        if (!screenshotFolder().isEmpty()) {
            // The window is shown only for the picture; the checks and the save work without it.
            w.resize(900, 600);
            w.show();
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(screenshotFolder() + "/copy-editor.png"));
        }
        EXPECT_TRUE(w.сохранить(true)) << prompts.texts().join('\n').toStdString();
    });
    window.commandTable().button("keyCopyXML")->trigger();
    showHook.reset();

    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
    EXPECT_TRUE(protocol.isEmpty()) << protocol.toStdString();
    // One entry, from the filled row 1: its columns 1 and 2 joined by a comma. The empty row 2 is
    // not offered.
    EXPECT_EQ(listed, QStringList{"Договор, № 5 от 10.03.2015"});
    EXPECT_TRUE(details.contains("Строка: 1")) << details.toStdString();
    EXPECT_TRUE(title.contains("строка 2")) << title.toStdString();
    EXPECT_TRUE(unsaved) << "a copy opens marked unsaved";
    EXPECT_EQ(grid->text(2, 1), "Договор");
    EXPECT_EQ(grid->text(2, 2), "№ 5 от 10.03.2015");
    // The XML must match the source exactly, and row 1 must come through the copy unchanged.
    EXPECT_EQ(grid->text(2, 3), document);
    EXPECT_EQ(grid->text(1, 3), document);
    EXPECT_TRUE(currentPlan().ПланИзменен());
    if (!screenshotFolder().isEmpty()) {
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(screenshotFolder() + "/copy-main-window.png"));
    }
}

}  // namespace
