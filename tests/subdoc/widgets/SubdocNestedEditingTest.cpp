/*
 * Opens a sub-document window, triggers a command that puts a second editor or an address dialog
 * over it, and checks what comes back into the parent. The answer to the second window is prepared
 * first, through onNested, showHook, addressOpener or a modal driver, and the command is triggered
 * after that. The nested window takes its destination from its request: a grid row, or a pair of
 * fields holding XML and display text. On saving it writes both halves there, and the tests then
 * read the parent's values, change flag and title. The scripted answers in prompts stand in for
 * the user's replies.
 */
#include <QAction>
#include <QTimer>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "SubdocWindowFixture.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocBrowseButtons.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "subdoc/widgets/SubdocNestedEditing.h"
#include "subdoc/widgets/SubdocNestedOwner.h"

#include "address/widgets/AddressDialog.h"

// Nested editing in the sub-document editor: a nested editor over the parent window as its
// owner, for a row of a grid and for a field pair; the address dialog of address fields.
namespace {

using О = ОписаниеПоддокумента;

class NestedEditingTest : public SubdocWindowFixture {
protected:
    // The caller owns the window, which lives as long as the returned pointer. The reopening test
    // relies on this: it lets the first window go at the end of a block before it opens the same
    // kind again.
    std::unique_ptr<SubdocEditorWindow> parent(const QString& kind, const QString& title) { return openWindow(kind, title); }
};

// Numbers come from the description of the given window, so a number looked up in the parent must
// not be used in the nested window or the other way round. The tests read a result of 0 or more as
// a key that is present.
int id(SubdocEditorWindow& w, const QString& key) { return w.описание()->НомерЗакладки(key); }

// The floating cell editor over column 1 of a row of the grid, with the focus, as a click into
// the cell gives it; nothing when it does not come up.
QWidget* редакторЯчейки(SubdocEditorWindow& p, int table, int row) {
    // The number may belong to an element without a grid view. The function then returns nullptr,
    // which the callers assert on.
    GridView* view = p.editor()->gridOf(table);
    if (!view)
        return nullptr;
    // Qt gives a widget the keyboard focus only while its window is the active one, so the
    // activation has to come before setFocus().
    QApplication::setActiveWindow(&p);
    view->setFocus();
    view->setCurrentGridCell(row, 1);
    // Moving to the cell may already have opened the editor. edit() is called only when the
    // focused widget is not the one named txtEdit, so that an open editor is not asked for a
    // second time.
    if (!p.focusWidget() || p.focusWidget()->objectName() != u"txtEdit")
        view->edit(view->currentIndex());
    QWidget* editor = p.focusWidget();
    // The focus widget was read again after edit(), because opening the editor moves the focus
    // into it. A widget of another name means that the editor did not come up.
    return editor && editor->objectName() == u"txtEdit" ? editor : nullptr;
}

// Fills a nested Document so that it saves.
void fillDocument(SubdocEditorWindow& w, const QString& print) {
    PlanDocument& doc = w.документ();
    // Field 1 is the print text. For a row it is expected back in the visible cell, while the
    // other values travel in the XML of the column beside it.
    doc.setValue(1, print);
    // The value is a caption with its code in brackets. The saved XML is expected to hold the code
    // alone, as <Code_Document>558101010000</Code_Document>.
    doc.setValue(id(w, "Document/Code_Document"),
                 "Запрос о предоставлении сведений, внесенных в государственный кадастр недвижимости (558101010000)");
    doc.setValue(id(w, "Document/Number"), "17");
    doc.setValue(id(w, "Document/Date"), "01.02.2020");
}

// Takes one nested document through its whole life: filled and saved into a row, carried along by
// the parent's own save, then opened again and cancelled. Row 2 is used and row 1 stays empty, so
// that a write into the wrong row shows.
TEST_F(NestedEditingTest, ADocumentNestedInAnEncumbranceRowFillsTheRowAndMarksTheParent) {
    auto encumbrance = parent("Encumbrance", "Части - Обременение");
    SubdocEditorWindow& p = *encumbrance;
    const int table = id(p, "Encumbrance/Documents");
    p.документ().setValue(id(p, "Encumbrance/Name"), "Сервитут");
    p.документ().setValue(id(p, "Encumbrance/Type"), "Частный сервитут");
    p.документ().setValue(1, "Сервитут прохода");
    ASSERT_EQ(p.windowTitle(), "Части - Обременение *");
    TextGrid* rows = p.Cells(table);
    ASSERT_NE(rows, nullptr);
    // Three rows are the heading row 0 and the data rows 1 and 2.
    rows->setRows(3);
    // The current cell and the end of the selection are set to the same place, so the selection is
    // the single cell (2, 1).
    rows->row = rows->rowSel = 2;
    rows->col = rows->colSel = 1;
    // FGIndex names the grid that the editing command falls back on when no control has the focus.
    // It is set by hand because the grid has not been entered on the screen.
    p.engine()->FGIndex = table;
    p.установитьИзменен(false);
    // The flag has just been cleared, so this one edit is what marks the title again. The nested
    // window is thus opened over a parent whose caption ends in " *", the case in which finding
    // the owner by caption could go wrong.
    p.документ().setValue(id(p, "Encumbrance/Name"), "Сервитут прохода");
    ASSERT_TRUE(p.windowTitle().endsWith(" *"));

    onNested([&](SubdocEditorWindow& w) {
        EXPECT_EQ(w.request().sRVers, "Document");
        EXPECT_EQ(w.windowTitle(), "Обременение - Документы, на основании которых возникает обременение - строка 2 - "
                                   "! Документ - основание для внесения сведений");
        // The request carries the way back: rowMain is the row and kMain the table that the save
        // writes to.
        EXPECT_EQ(w.request().rowMain, 2);
        EXPECT_EQ(w.request().kMain, table);
        // The nested window finds its owner by the parent's caption without " *".
        ASSERT_NE(w.описание()->владелец, nullptr);
        EXPECT_FALSE(w.описание()->владелец->главноеОкно());
        EXPECT_EQ(w.описание()->владелец->заголовок(), "Части - Обременение");
        // Field 1 of the nested window is named after the place it came from: the parent's table
        // key Encumbrance/Documents followed by Document/XMLText.
        EXPECT_EQ(w.описание()->ЗаклИмя(1), "NotXML_NotXML_Encumbrance/Documents/Document/XMLText");
        fillDocument(w, "Договор № 17 от 01.02.2020");
        EXPECT_TRUE(w.сохранить(true)) << prompts.texts().join('\n').toStdString()
                                       << protocols.join('\n').toStdString();
    });
    // keyRed while the floating cell editor of the nested-editor column has the focus.
    ASSERT_NE(редакторЯчейки(p, table, 2), nullptr);
    p.кнопка("keyRed")->trigger();
    // When trigger() returns, the nested window has been shown, filled and saved, so the grid can
    // be read at once.
    EXPECT_EQ(nestedShown, 1);
    EXPECT_EQ(rows->text(2, 1), "Договор № 17 от 01.02.2020");
    // Column 2 holds the XML of the nested document and column 1 its display text. The two belong
    // together and have to change in the same row.
    EXPECT_TRUE(rows->text(2, 2).startsWith("<Document><Code_Document>558101010000</Code_Document>"))
        << rows->text(2, 2).toStdString();
    EXPECT_EQ(rows->text(1, 1), "");
    EXPECT_TRUE(p.изменен());
    EXPECT_EQ(p.windowTitle(), "Части - Обременение *");

    // Saved, the parent's own save carries the nested document in its XML.
    ASSERT_TRUE(p.сохранить(false)) << prompts.texts().join('\n').toStdString() << protocols.join('\n').toStdString();
    // The number 17 was typed two levels down. Finding it in the plan's own field shows that the
    // parent's save took the XML out of the row and put it into its own.
    EXPECT_TRUE(env.план().value(env.элемент("КРЗаказчикXML")).contains("<Number>17</Number>"))
        << env.план().value(env.элемент("КРЗаказчикXML")).toStdString();

    // Opened again from the row, the nested window shows what the row keeps; cancelled, the
    // row and the parent stay as they were.
    p.установитьИзменен(false);
    // The parent's flag was cleared just before, so a mark found later could come only from this
    // second visit. The lambda changes the number from 17 to 18 and queues No before close(), so
    // 18 must not reach the row.
    onNested([&](SubdocEditorWindow& w) {
        EXPECT_EQ(w.документ().value(id(w, "Document/Number")), "17");
        w.документ().setValue(id(w, "Document/Number"), "18");
        prompts.answer(Answer::No);
        w.close();
    });
    // No active control counts as the grid entered last.
    if (QWidget* focus = p.focusWidget())
        focus->clearFocus();
    ASSERT_EQ(p.focusWidget(), nullptr);
    // With no focused widget the command has to find its place from FGIndex and the grid's current
    // row, which still point at row 2 of the documents table.
    p.вложенное().Редактирование(false);
    EXPECT_EQ(nestedShown, 2);
    EXPECT_FALSE(p.изменен());
    EXPECT_TRUE(rows->text(2, 2).contains("<Number>17</Number>"));
    EXPECT_EQ(rows->text(2, 1), "Договор № 17 от 01.02.2020");
}

// Nesting over a pair of fields instead of a row: one field keeps the XML and its partner, whose
// key ends in /XMLText, the text to show. In the request qMain is the XML field, kMain the text
// field and rowMain is -1, since there is no row.
TEST_F(NestedEditingTest, AFieldButtonOpensTheNestedKindOverTheFieldPairAndItsSaveFillsBoth) {
    auto declarant = parent("Declarant03", "Заявление - Заявитель");
    SubdocEditorWindow& p = *declarant;
    const int field = id(p, "Declarant/GKN1:Person/Person2:Document");
    const int display = id(p, "Declarant/GKN1:Person/Person2:Document/XMLText");
    ASSERT_GE(display, 0);
    p.установитьИзменен(false);
    onNested([&](SubdocEditorWindow& w) {
        EXPECT_EQ(w.request().sRVers, "DocumentD03");
        // The first half of the caption is read from the live tab strip, so the expectation
        // follows whatever the parent shows on tab 0.
        EXPECT_EQ(w.windowTitle(), p.editor()->tabBar()->tabText(0) + " - ! Документ, удостоверяющий личность");
        EXPECT_EQ(w.request().qMain, field);
        EXPECT_EQ(w.request().kMain, display);
        EXPECT_EQ(w.request().rowMain, -1);
        // The request also carries a code prefix as a filter. The code entered below,
        // 008001001000, begins with it.
        EXPECT_EQ(w.request().filtrDoc, "008001");
        w.документ().setValue(1, "Паспорт 45 00 123456");
        w.документ().setValue(id(w, "Document/Person2:CodeDocument"),
                              "Паспорт гражданина Российской Федерации (008001001000)");
        w.документ().setValue(id(w, "Document/Person2:Number"), "123456");
        w.документ().setValue(id(w, "Document/Person2:Date"), "01.02.2010");
        w.документ().setValue(id(w, "Document/Person2:IssueOrgan"), "ОВД района");
        EXPECT_TRUE(w.сохранить(true)) << prompts.texts().join('\n').toStdString()
                                       << protocols.join('\n').toStdString();
    });
    // Part 3 of an element is its browse button, as the cast confirms, while part 0 is the input
    // itself.
    auto* button = qobject_cast<QPushButton*>(p.Элемент(field, 3));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(nestedShown, 1);
    EXPECT_EQ(p.документ().value(display), "Паспорт 45 00 123456");
    EXPECT_TRUE(p.документ().value(field).contains("008001001000")) << p.документ().value(field).toStdString();
    EXPECT_TRUE(p.изменен());
    EXPECT_TRUE(p.windowTitle().endsWith(" *"));
    // keyRed's fields are reset after the command.
    EXPECT_EQ(p.вложенное().ТекущееПоле, -1);
    EXPECT_EQ(p.вложенное().ТекущееПолеТекста, -1);
}

// Goes three windows deep: the declarant, its agent, and the agent's document. The window in the
// middle is changed first, so its title carries the marker at the moment when the third window
// looks for its owner.
TEST_F(NestedEditingTest, ANestedWindowOwnsItsOwnNestedWindowByItsCaptionWithoutTheMarker) {
    auto declarant = parent("Declarant03", "Заявление - Заявитель");
    SubdocEditorWindow& p = *declarant;
    const int agent = id(p, "Declarant/GKN1:Person/GKN1:Agent");
    QString secondCaption, thirdOwner;
    // This hook sees the windows of both nested levels and tells them apart by sRVers. It is
    // entered a second time while its first call is still running, because the click inside it
    // opens the third window.
    showHook.hold([&](SubdocEditorWindow& w) {
        w.setProtocolViewer([](const QString&) {});
        if (w.request().sRVers == u"Agent") {
            // The edit puts " *" on the title. Without it the comparison at the end could not show
            // that the owner's caption leaves the marker out.
            w.документ().setValue(id(w, "Agent/tns:FamilyName"), "Петров");
            secondCaption = w.windowTitle();
            EXPECT_TRUE(secondCaption.endsWith(" *"));
            const int document = id(w, "Agent/Person2:Document");
            // A failed ASSERT inside the lambda returns from the lambda alone, and the test body
            // goes on after the click. The expectations at the end therefore also catch a hook
            // that stopped here.
            ASSERT_GE(document, 0);
            qobject_cast<QPushButton*>(w.Элемент(document, 3))->click();
            // The answer is queued after the inner click has returned, so it is there for the
            // closing of the changed agent window. No keeps the family name out of the parent.
            prompts.answer(Answer::No);
            w.close();
        } else {
            thirdOwner = w.описание()->владелец->заголовок();
        }
    });
    qobject_cast<QPushButton*>(p.Элемент(agent, 3))->click();
    EXPECT_FALSE(secondCaption.isEmpty());
    // The owner is recorded without the marker and the window's title with it, so adding " *" back
    // has to give the same text.
    EXPECT_EQ(thirdOwner + " *", secondCaption);
    EXPECT_FALSE(p.изменен()) << "nothing was saved into the parent";
}

// Follows the prefix on its way out and back: the field keeps <Org2:Location>, the dialog is
// handed <Location>, and the answer gets its Org2 prefix again. The same button is clicked twice,
// first with a cancelled dialog and then with an accepted one.
TEST_F(NestedEditingTest, AnAddressFieldWritesTheDialogsXmlWithItsPrefixAndTheTextWithoutTheComma) {
    auto declarant = parent("Declarant03", "Заявление - Заявитель");
    SubdocEditorWindow& p = *declarant;
    // The organization's fields are used only after ОПФ1 is switched to item 1. The tests on the
    // person's fields work without this choice.
    p.выбратьПункт("ОПФ1", 1);
    const int field = id(p, "Declarant/GKN1:Organization/Org2:Location");
    const int display = id(p, "Declarant/GKN1:Organization/Org2:Location/XMLText");
    p.документ().setValue(field, "<Org2:Location><Region>50</Region></Org2:Location>");
    p.установитьИзменен(false);
    QList<AddressRequest> asked;
    // The lambda refers to this variable and returns whatever it holds at the time of the click.
    // Empty, it stands for a cancelled dialog; the assignment further down turns the second click
    // into an accepted one.
    std::optional<AddressResult> answer;
    addressOpener.hold([&](const AddressRequest& r, QWidget*) {
        asked << r;
        return answer;
    });
    auto* button = qobject_cast<QPushButton*>(p.Элемент(field, 3));
    ASSERT_NE(button, nullptr);
    button->click();  // cancelled
    ASSERT_EQ(asked.size(), 1);
    // Mode 3 goes with an address field. The test of an address column expects 4.
    EXPECT_EQ(asked[0].mode, 3);
    EXPECT_EQ(asked[0].value, "<Location><Region>50</Region></Location>");
    EXPECT_EQ(asked[0].opener, ОткрывательАдреса::РедакторПоддокумента);
    EXPECT_EQ(p.документ().value(field), "<Org2:Location><Region>50</Region></Org2:Location>");
    EXPECT_FALSE(p.изменен());

    // The display text ends in ",, ". One comma with its blank is taken off and the comma before
    // it stays, so the field shows "Московская обл, г Химки,".
    answer = AddressResult{"Московская обл, г Химки,, ", "<Location><Region>50</Region><City Name=\"Химки\"/></Location>", ""};
    button->click();
    // The prefix goes on the opening and closing tags of the root element; the elements inside
    // stay without one.
    EXPECT_EQ(p.документ().value(field),
              "<Org2:Location><Region>50</Region><City Name=\"Химки\"/></Org2:Location>");
    EXPECT_EQ(p.документ().value(display), "Московская обл, г Химки,");
    EXPECT_TRUE(p.изменен());
}

// No opener is held here, so the program's own dialog comes up and is rejected by the driver. The
// field and the change flag must then be as they were before the click.
TEST_F(NestedEditingTest, TheProgramsAddressDialogOpensOverTheWindowAndItsCancelChangesNothing) {
    auto declarant = parent("Declarant03", "Заявление - Заявитель");
    SubdocEditorWindow& p = *declarant;
    const int field = id(p, "Declarant/GKN1:Person/Person2:Location");
    p.документ().setValue(field, "<Person2:Location><Note>дом</Note></Person2:Location>");
    p.установитьИзменен(false);
    QString shownOver;
    // The handler has to be in place before the click, because it is the handler that ends the
    // modal dialog.
    modal::Driver driver;
    driver.on<AddressDialog>([&](AddressDialog& dialog) {
        // A dialog without a parent leaves an empty string, so the expectation below fails with a
        // readable message instead of the test crashing on a null pointer.
        shownOver = dialog.parentWidget() ? dialog.parentWidget()->objectName() : QString();
        dialog.reject();
        return true;
    });
    qobject_cast<QPushButton*>(p.Элемент(field, 3))->click();
    EXPECT_EQ(shownOver, "frmMDMulti");
    EXPECT_EQ(p.документ().value(field), "<Person2:Location><Note>дом</Note></Person2:Location>");
    EXPECT_FALSE(p.изменен());
}

// In a grid the address takes two cells of one row: column 2 holds the XML and column 1 the
// visible text. The command finds the row through FGIndex and rows->row, since the focus is
// cleared. The final comma and blank are dropped, so "д 1, " arrives as "д 1".
TEST_F(NestedEditingTest, AnAddressColumnWritesTheHolderAndTheVisibleCellOfTheRow) {
    auto realty = parent("ObjectRealty2017", "Объект - Сведения");
    SubdocEditorWindow& p = *realty;
    const int table = id(p, "ObjectRealty/AddressHouses");
    TextGrid* rows = p.Cells(table);
    ASSERT_NE(rows, nullptr);
    // The holder is filled beforehand so that the test can see the old XML handed to the dialog as
    // its starting value.
    rows->setText(1, 2, "<Address><Note>старый</Note></Address>");
    rows->row = rows->rowSel = 1;
    p.engine()->FGIndex = table;
    p.установитьИзменен(false);
    if (QWidget* focus = p.focusWidget())
        focus->clearFocus();
    QList<AddressRequest> asked;
    addressOpener.hold([&](const AddressRequest& r, QWidget*) {
        asked << r;
        return std::optional<AddressResult>(AddressResult{"г Москва, ул Тверская, д 1, ", "<Address><Note>новый</Note></Address>", ""});
    });
    p.вложенное().Редактирование(false);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].mode, 4);
    // The root element has no prefix in a column, so the value goes to the dialog and comes back
    // just as it is written.
    EXPECT_EQ(asked[0].value, "<Address><Note>старый</Note></Address>");
    EXPECT_EQ(rows->text(1, 2), "<Address><Note>новый</Note></Address>");
    EXPECT_EQ(rows->text(1, 1), "г Москва, ул Тверская, д 1");
    EXPECT_TRUE(p.изменен());
    // The counter is for nested sub-document windows; the address request goes through the opener
    // and must not raise it.
    EXPECT_EQ(nestedShown, 0);
}

// Opens the same parcel twice under different statement types and asks each nested window whether
// its description holds chAddressOwner. The key is expected only for the second type, so the
// choice must depend on a value of the parent.
TEST_F(NestedEditingTest, ANestedParcelOffersTheOwnersAddressOnlyForACadastralErrorCorrection) {
    auto statement = parent("StatementGKN", "Заявление");
    SubdocEditorWindow& p = *statement;
    const int parcel = id(p, "StatementGKN/Statement/StatementGKU/GKUIS/Parcel");
    ASSERT_GE(parcel, 0);
    QList<bool> offered;
    onNested([&](SubdocEditorWindow& w) {
        offered << (w.описание()->НомерЗакладки("Parcel/chAddressOwner") >= 0);
        w.close();
    });
    for (const char* type : {"Учет изменений объекта недвижимости", "Исправление кадастровой ошибки"}) {
        // The type is written into the parent before the nested window opens, since what that
        // window offers is read as soon as it is shown.
        p.документ().setValue(id(p, "StatementGKN/Type"), type);
        p.обзор().ОбзорЗначения(parcel);
    }
    // The list follows the order of the loop: false for the change of records, true for the
    // correction of the error.
    EXPECT_EQ(offered, (QList<bool>{false, true}));
    // The global has to be 0 once both nested windows have closed.
    EXPECT_EQ(ВыборДиалога, 0);
}

// A stored document with two nested rows, opened again: every row of the nested-editor column is
// painted, so that the double click on row 2 opens its nested editor. The opening used to leave
// the rows read unpainted (the layout paints row 1 only), and the double click did nothing.
TEST_F(NestedEditingTest, AReopenedDocumentOpensTheNestedEditorOfItsSecondRowOnADoubleClick) {
    {
        // The window belongs to the inner block and is destroyed at its end. The second window
        // therefore has to read both rows from what was saved, not from a grid still in memory.
        auto encumbrance = parent("Encumbrance", "Части - Обременение");
        SubdocEditorWindow& p = *encumbrance;
        const int table = id(p, "Encumbrance/Documents");
        p.документ().setValue(id(p, "Encumbrance/Name"), "Сервитут");
        p.документ().setValue(id(p, "Encumbrance/Type"), "Частный сервитут");
        p.документ().setValue(1, "Сервитут прохода");
        TextGrid* rows = p.Cells(table);
        ASSERT_NE(rows, nullptr);
        rows->setRows(3);
        p.engine()->FGIndex = table;
        // The numbers are 16 + row, so row 1 gets 17 and row 2 gets 18, and a mix-up of the rows
        // shows in the text.
        for (int row : {1, 2}) {
            rows->row = rows->rowSel = row;
            rows->col = rows->colSel = 1;
            onNested([&](SubdocEditorWindow& w) {
                fillDocument(w, QString("Договор № %1").arg(16 + row));
                // fillDocument has written 17 for either row. This line gives row 2 its own 18,
                // which is checked after the reopening.
                w.документ().setValue(id(w, "Document/Number"), QString::number(16 + row));
                EXPECT_TRUE(w.сохранить(true)) << prompts.texts().join('\n').toStdString();
            });
            // Without a focused control the command goes by FGIndex and the row set at the top of
            // the loop.
            if (QWidget* focus = p.focusWidget())
                focus->clearFocus();
            p.вложенное().Редактирование(false);
        }
        // An ASSERT, because the second half of the test makes sense only with both rows stored.
        ASSERT_EQ(nestedShown, 2);
        ASSERT_TRUE(p.сохранить(false)) << prompts.texts().join('\n').toStdString() << protocols.join('\n').toStdString();
    }

    auto reopened = parent("Encumbrance", "Части - Обременение");
    SubdocEditorWindow& p = *reopened;
    const int table = id(p, "Encumbrance/Documents");
    TextGrid* rows = p.Cells(table);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->rows(), 3);
    EXPECT_EQ(rows->text(2, 1), "Договор № 18");
    EXPECT_EQ(rows->cell(1, 1).backColor, ЦветЯчейкиПоддокумента);
    EXPECT_EQ(rows->cell(2, 1).backColor, ЦветЯчейкиПоддокумента);
    // Reading and painting the rows while the window opens must not count as a change by the user.
    EXPECT_FALSE(p.изменен());

    onNested([&](SubdocEditorWindow& w) {
        EXPECT_EQ(w.request().rowMain, 2);
        EXPECT_EQ(w.документ().value(id(w, "Document/Number")), "18");
        w.close();
    });
    QWidget* editor = редакторЯчейки(p, table, 2);
    ASSERT_NE(editor, nullptr);
    // The double click is sent to the floating editor and not to the grid, since that editor is
    // the widget that has the focus in the cell.
    QTest::mouseDClick(editor, Qt::LeftButton);
    // Events are run before the counter is read, so that work posted by the double click is
    // finished.
    QApplication::processEvents();
    // The counter runs on from the first window: two openings while the rows were filled and one
    // now.
    EXPECT_EQ(nestedShown, 3);
    EXPECT_FALSE(p.изменен());
}

// Two ways to have nothing to edit: keyRed pressed in a plain field stays silent, while the
// command itself, called with no grid to fall back on, shows one message.
TEST_F(NestedEditingTest, WithoutAnEditorTheCommandSaysSo) {
    auto encumbrance = parent("Encumbrance", "Части - Обременение");
    SubdocEditorWindow& p = *encumbrance;
    // keyRed with the focus in a plain field: that field has no browse action.
    auto* name = p.Элемент(id(p, "Encumbrance/CadastralNumber_Restriction"), 0);
    ASSERT_NE(name, nullptr);
    QApplication::setActiveWindow(&p);
    name->setFocus();
    p.кнопка("keyRed")->trigger();
    EXPECT_TRUE(prompts.texts().isEmpty());
    // Nothing edited, no grid: the message.
    p.engine()->FGIndex = 0;
    // Called directly this time and not through the action. The plain field still has the focus,
    // yet a message is expected, so the silence above belongs to the keyRed path.
    p.вложенное().Редактирование(false);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(prompts.texts()[0], "Извините, но для данного показателя редактирование не предусмотрено.");
    EXPECT_EQ(nestedShown, 0);
}

}  // namespace

#include <QScreen>

namespace {

// With TESSERA_SCREENSHOT_DIR set: a nested Document over an Encumbrance, as pictures.
TEST_F(NestedEditingTest, Screenshots) {
    const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TESSERA_SCREENSHOT_DIR is not set";
    auto encumbrance = parent("Encumbrance", "Части - Обременение");
    SubdocEditorWindow& p = *encumbrance;
    p.move(0, 0);
    p.документ().setValue(1, "Сервитут прохода");
    p.документ().setValue(id(p, "Encumbrance/Name"), "Сервитут прохода к участку");
    const int table = id(p, "Encumbrance/Documents");
    p.Cells(table)->setText(1, 1, "Договор № 17 от 01.02.2020");
    p.Cells(table)->setRows(3);
    // Row 2 is made current while the text stands in row 1, so the nested window opens over an
    // empty row.
    p.Cells(table)->row = 2;
    p.engine()->FGIndex = table;
    if (QWidget* focus = p.focusWidget())
        focus->clearFocus();
    onNested([&](SubdocEditorWindow& w) {
        w.resize(900, 620);
        // The parent sits at (0, 0); this offset leaves part of it in view behind the nested
        // window in the picture of the screen.
        w.move(180, 140);
        fillDocument(w, "Соглашение об установлении сервитута");
        // Pending paint and layout events are handled first, so that the picture shows the filled
        // fields.
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(dir + "/nested-document.png"));
        // grabWindow(0) takes the whole screen and so shows both windows. primaryScreen() may be
        // null, and then this picture is left out.
        if (QScreen* screen = QApplication::primaryScreen()) {
            EXPECT_TRUE(screen->grabWindow(0).save(dir + "/nested-document-over-encumbrance.png"));
        }
        // The filled document is given up on closing, so the last picture shows the parent without
        // it.
        prompts.answer(Answer::No);
        w.close();
    });
    p.вложенное().Редактирование(false);
    QApplication::processEvents();
    EXPECT_TRUE(p.grab().save(dir + "/encumbrance.png"));
}

}  // namespace
