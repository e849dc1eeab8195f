/*
 * Drives symbol insertion and undo through real editor windows and checks the text, caret, cell
 * contents and modified flag afterwards. The shared fixture class opens one window, and its tests
 * aim the insertion either by focusing a field or by selecting a block in the persons' grid.
 * Symbols arrive by a direct call to the inserter or through the keySim command, whose dialog is
 * replaced by a scripted one. Questions about filling several cells are answered in advance
 * through the scripted prompter.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "SubdocWindowFixture.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "subdoc/widgets/SubdocPrintDialogs.h"
#include "subdoc/widgets/SubdocSymbols.h"

// Symbols and undo in the sub-document editor.
namespace {

class SymbolsTest : public SubdocWindowFixture {
protected:
    SymbolsTest() {
        window = openWindow("Clients", "Титульный - Заказчики");
        persons = window->описание()->НомерЗакладки("Clients/Person");
        // The cast yields null if bookmark 1 is not shown as a line edit, hence the assertion at
        // the start of the first test.
        text = qobject_cast<QLineEdit*>(window->Элемент(1, 0));
    }

    TextGrid& grid() { return *window->Cells(persons); }
    // Selects rows r1..r2 and columns c1..c2 of the persons' grid from (r1, c1).
    void select(int r1, int c1, int r2, int c2) {
        TextGrid& g = grid();
        // Grows the grid to at least three rows but never shrinks it, so rows 1 and 2 can be
        // selected.
        g.setRows(std::max(g.rows(), 3));
        g.row = r1;
        g.col = c1;
        g.rowSel = r2;
        g.colSel = c2;
        // Names the grid the engine treats as the last one used; a symbol can go there even while
        // a text field has the focus.
        window->engine()->FGIndex = persons;
    }
    QString shown() { return window->statusBar()->currentMessage(); }

    std::unique_ptr<SubdocEditorWindow> window;
    int persons = -1;
    QLineEdit* text = nullptr;
};

TEST_F(SymbolsTest, TheSymbolReplacesTheSelectionOfAFieldAndMarksTheDocument) {
    ASSERT_NE(text, nullptr);
    window->документ().setValue(1, "abcdef");
    // Cleared after the setup so that the flag checked below can only come from the insertion.
    window->установитьИзменен(false);
    text->setFocus();
    // Selects "de" in "abcdef"; the six characters of "<sqrt>" replace it, leaving the caret at 3
    // + 6 = 9.
    text->setSelection(3, 2);
    window->символы().ВставитьСИМВ("<sqrt>");
    EXPECT_EQ(text->text(), "abc<sqrt>f");
    EXPECT_EQ(text->cursorPosition(), 9);
    EXPECT_FALSE(text->hasSelectedText());
    EXPECT_EQ(window->документ().value(1), "abc<sqrt>f");
    EXPECT_TRUE(window->изменен());
    EXPECT_EQ(shown(), "Вставка успешно выполнена.");

    // Undo is the field's own.
    window->кнопка("Undo")->trigger();
    EXPECT_EQ(text->text(), "abcdef");
    EXPECT_EQ(window->документ().value(1), "abcdef");
    // Puts the caret at the end, so that the typed letter gives "abcdefg" wherever undo left it.
    text->end(false);
    QTest::keyClicks(text, "g");
    EXPECT_EQ(window->документ().value(1), "abcdefg");
    window->кнопка("Undo")->trigger();
    EXPECT_EQ(window->документ().value(1), "abcdef");
}

TEST_F(SymbolsTest, GridSelectionsAskAndYesFillsEveryCellNoOnlyTheCurrentOne) {
    for (Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c) {
                grid().setText(r, c, "x");
                // A picture other than -1 lets the Yes pass show that filling a cell also resets
                // its picture.
                grid().setPicture(r, c, 1);
            }
        window->установитьИзменен(false);
        // Selected from bottom right to top left.
        select(2, 3, 1, 1);
        window->editor()->gridOf(persons)->setFocus();
        // Drops the question of the previous pass, as the check below expects exactly one.
        prompts.clear();
        prompts.answer(answer);
        window->символы().ВставитьСИМВ("±");
        EXPECT_EQ(prompts.texts(), QStringList{"Вставить символ в выделенные ячейки?"});
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c) {
                // The selection started at (2, 3), yet the cell that counts as current is the top
                // left one. Under No it becomes "±x": the symbol goes before the old text instead
                // of replacing it.
                const bool current = r == 1 && c == 1;
                EXPECT_EQ(grid().text(r, c), answer == Answer::Yes ? "±" : current ? "±x" : "x") << r << c;
                if (answer == Answer::Yes) {
                    EXPECT_EQ(grid().cell(r, c).picture, -1);
                }
            }
        // The selection was set with row 2 and colSel 1; the insertion leaves its corners in
        // ascending order.
        EXPECT_EQ(grid().row, 1);
        EXPECT_EQ(grid().colSel, 3);
        EXPECT_TRUE(window->изменен());
    }
}

TEST_F(SymbolsTest, ATextFieldWhileTheLastGridShowsSeveralCellsFillsTheGrid) {
    window->документ().setValue(1, "поле");
    select(1, 1, 2, 2);
    text->setFocus();
    prompts.answer(Answer::Yes);
    window->символы().ВставитьСИМВ("°");
    EXPECT_EQ(window->документ().value(1), "поле");
    EXPECT_EQ(grid().text(2, 2), "°");
    EXPECT_EQ(grid().text(1, 1), "°");
    // A single cell: the field's caret takes it.
    select(1, 1, 1, 1);
    text->setFocus();
    text->setCursorPosition(2);
    window->символы().ВставитьСИМВ("°");
    EXPECT_EQ(window->документ().value(1), "по°ле");
}

// The symbol callback must be set before the dialog is asked, since calling an empty std::function
// throws. An empty optional stands for a cancelled dialog.
struct FakeDialogs : ДиалогиПечати {
    std::function<std::optional<QString>()> symbol;
    std::optional<QString> выбратьСимвол(QWidget*) override { return symbol(); }
    std::optional<QString> выбратьШрифт(const QString&, QWidget*) override { return std::nullopt; }
};

TEST_F(SymbolsTest, KeySimAsksTheDialogAndKeepsTheCaretOfACombo) {
    text->setFocus();
    // Has to run before the fake dialogs are installed, while the command still reports itself
    // unavailable.
    window->кнопка("keySim")->trigger();
    EXPECT_EQ(shown(), "Команда \"Вставить символ\" пока недоступна.");

    FakeDialogs dialogs;
    printDialogs.install(dialogs);
    {
        // A list field of another kind: its text box loses the selection to the dialog.
        SubdocRequest r = window->request();
        r.sRVers = "Encumbrance";
        SubdocEditorWindow encumbrance(r, &owner);
        ASSERT_TRUE(encumbrance.load());
        encumbrance.show();
        // Keyboard focus takes effect only in the active window, so this one is activated before
        // the combo is focused.
        QApplication::setActiveWindow(&encumbrance);
        const int type = encumbrance.описание()->НомерЗакладки("Encumbrance/Type");
        auto* combo = qobject_cast<QComboBox*>(encumbrance.Элемент(type, 0));
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->isEditable());
        combo->setEditText("abcdef");
        combo->setFocus();
        combo->lineEdit()->setSelection(1, 2);
        dialogs.symbol = [&]() -> std::optional<QString> {
            // Moving the caret to 6 drops the selection of "bc". The result is still "a<s>def"
            // with the caret at 1 + 3 = 4, so the selection has to be remembered before the dialog
            // opens.
            combo->lineEdit()->setCursorPosition(6);  // the dialog took the selection
            return QString("<s>");
        };
        encumbrance.кнопка("keySim")->trigger();
        EXPECT_EQ(combo->currentText(), "a<s>def");
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), 4);
        EXPECT_EQ(encumbrance.документ().value(type), "a<s>def");
        // Hands activation back so that the first window's field can take the focus again.
        QApplication::setActiveWindow(window.get());
    }
    // A cancelled dialog inserts nothing.
    window->документ().setValue(1, "abc");
    text->setFocus();
    text->setCursorPosition(1);
    // Also replaces the callback that refers to the combo, which no longer exists after the block
    // above.
    dialogs.symbol = [] { return std::nullopt; };
    window->кнопка("keySim")->trigger();
    EXPECT_EQ(window->документ().value(1), "abc");
    // The caret is not set again: "a§bc" shows that the cancelled dialog left it at 1.
    dialogs.symbol = [] { return QString("§"); };
    window->кнопка("keySim")->trigger();
    EXPECT_EQ(window->документ().value(1), "a§bc");
}

}  // namespace
