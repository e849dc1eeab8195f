/*
 * Edits the grid and the fields of a sub-document window through its toolbar, its keys and its
 * cell editor, and checks rows, clipboard text, status line and change mark. A test hands a
 * function to open(), which builds the window, installs a clipboard kept in memory and runs the
 * function. Inside it persons() fills the table with known texts and clears the change flag. The
 * focus and the selection are set before a command, because they decide whether it works on a
 * field, a cell or a block. Questions are answered in advance through prompts, or by planned
 * message boxes where real windows matter.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "SubdocWindowFixture.h"
#include "support/CellEditorMenu.h"
#include "support/GridOnScreen.h"
#include "support/DialogDriver.h"
#include "support/HeldService.h"
#include "support/ModalWindows.h"
#include "support/TableCopies.h"
#include "support/TypedText.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "plan/GridHelpers.h"
#include "platform/Clipboard.h"
#include "platform/widgets/DialogPrompter.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocClipboardCommands.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"

namespace {

// The questions are compared as whole strings, so a change of wording in the program has to be
// made here as well.
const QString кВставитьОдну = QStringLiteral(
    "Вставить одну строку - нажмите \"Да\", вставить одну ячейку со сдвигом вниз содержимого столбца - нажмите "
    "\"Нет\", не выполнять вставку - нажмите \"Отмена\"?");
const QString кВставитьБлок = QStringLiteral(
    "Вставить строки - нажмите \"Да\", вставить ячейки (блок) со сдвигом вниз содержимого столбцов - нажмите \"Нет\", "
    "не выполнять вставку - нажмите \"Отмена\"?");
const QString кУдалитьОдну = QStringLiteral(
    "Удалить одну строку - нажмите \"Да\", удалить одну ячейку со сдвигом вверх содержимого столбца - нажмите "
    "\"Нет\", не выполнять удаление - нажмите \"Отмена\"?");
const QString кОчиститьЯчейки = QStringLiteral("Очистить выделенные ячейки?");
const QString кОчиститьПоля = QStringLiteral("Данное действие невозможно отменить. Очистить поля?");

// The customer's sub-document over a generation-8 plan: a multi-line print field (1) and the
// table of persons (surname, name, patronymic, the identifying text of a nested editor and its
// hidden holder), whose nested-editor cells are painted.
class SubdocEditingTest : public SubdocWindowFixture {
protected:
    SubdocEditingTest() {
        // The print field is added before the section is built, so that the built section includes
        // it. The plan's change flag is cleared last, so that this preparation does not count as
        // an edit.
        env.fixture().addField(РазделТитульныйЛист, "КРЗаказчик", "Текст", "! 3. Сведения о заказчике кадастровых работ");
        env.ОчиститьРедактор();
        env.ПостроитьРаздел();
        env.план().УстановитьПланИзменен(false);
    }
    // Takes the clipboard out of service while `clip` still exists. The service refers to an
    // object of this fixture and must not be left with it afterwards.
    ~SubdocEditingTest() override { clipInstalled.reset(); }

    // An editor of the kind over the customer's field pair, shown, and `look` run on it; the
    // clipboard is kept in memory.
    void open(const char* kind, const std::function<void(SubdocEditorWindow&)>& look) {
        SubdocRequest r;
        r.sRVers = kind;
        r.formname = "Титульный - Сведения о заказчике";
        // qMain is the field for the XML and kMain the one for the print text, the same pair that
        // a nested window is given.
        r.qMain = env.элемент("КРЗаказчикXML");
        r.kMain = env.элемент("КРЗаказчик");
        r.версияXML = 8;
        // The window lives inside open(), so a grid, view or field pointer obtained in `look` must
        // not be used after it returns.
        SubdocEditorWindow w(r, &owner);
        // A failed ASSERT leaves open() without running `look`, while the calling test goes on
        // with its next statement.
        ASSERT_TRUE(w.load());
        w.resize(1000, 800);
        w.show();
        QApplication::setActiveWindow(&w);
        clipInstalled.install(clip);
        QApplication::processEvents();
        look(w);
    }
    static void focus(QWidget* w) {
        // Handling the events here lets the focus change settle before the next key or command.
        w->setFocus();
        QApplication::processEvents();
    }
    // The table of persons with `rows` data rows, cell (r, c) holding "rc", numbered and
    // painted as the window shows it, the document unchanged.
    static TextGrid* persons(SubdocEditorWindow& w, int rows) {
        TextGrid* g = w.Cells(w.описание()->НомерЗакладки("Clients/Person"));
        // Row 0 is the heading, so `rows` data rows need one row more.
        g->setRows(rows + 1);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c < g->cols(); ++c)
                g->setText(r, c, QString::number(r) + QString::number(c));
        // Numbering and paint come after the texts, and the flag is cleared last, so that neither
        // the filling nor the renumbering leaves the document marked.
        w.engine()->ПеренумероватьТаблицы();
        w.установитьИзменен(false);
        return g;
    }
    static GridView* personsView(SubdocEditorWindow& w) {
        // The view on the screen for the table whose cells persons() returns. Keys, focus and
        // mouse go to the view, while texts and colours are checked in the grid.
        return w.editor()->gridOf(w.описание()->НомерЗакладки("Clients/Person"));
    }
    // Both corners belong to the range: (1, 1) to (2, 5) covers two whole rows of the five
    // columns.
    static void select(TextGrid* g, int r1, int c1, int r2, int c2) { ВыделитьДиапазон(*g, r1, c1, r2, c2); }
    static QString shown(SubdocEditorWindow& w) { return w.statusBar()->currentMessage(); }
    static QStringList column(const TextGrid* g, int c) {
        // The heading is left out, so the list has one entry for each data row and its first entry
        // is row 1.
        QStringList texts;
        for (int r = 1; r < g->rows(); ++r)
            texts << g->text(r, c);
        return texts;
    }

    MemoryClipboard clip;
    HeldService<Service<Clipboard>> clipInstalled;
};

// --- Rows ---------------------------------------------------------------------------------------

TEST_F(SubdocEditingTest, EachRowCommandAsksExactlyOneQuestion) {
    // The wording depends on the shape of the selection. One cell or a block offers a choice
    // between rows and cells, while a selection across the full width is about rows alone and asks
    // for Ok or Cancel.
    struct Case {
        const char* what;
        // The corners of the selection, both included. Column 5 is the last one, so a range from 1
        // to 5 counts as whole rows.
        int r1, c1, r2, c2;
        bool insert;
        QString question;
    };
    const Case cases[] = {
        {"insert on one cell", 2, 2, 2, 2, true, кВставитьОдну},
        {"insert over the whole width", 1, 1, 1, 5, true,
         "Вставить строку - нажмите \"Ok\", не выполнять вставку - нажмите \"Отмена\"?"},
        {"insert of two whole rows", 1, 1, 2, 5, true,
         "Вставить строки - нажмите \"Ok\", не выполнять вставку - нажмите \"Отмена\"?"},
        {"insert of a block", 1, 1, 2, 2, true, кВставитьБлок},
        {"delete on one cell", 2, 2, 2, 2, false, кУдалитьОдну},
        {"delete of two whole rows", 1, 1, 2, 5, false,
         "Удалить строки - нажмите \"Ok\", не выполнять удаление - нажмите \"Отмена\"?"},
        {"delete of a block", 2, 1, 3, 3, false,
         "Удалить строки - нажмите \"Да\", удалить ячейки (блок) со сдвигом вверх содержимого столбцов - нажмите "
         "\"Нет\", не выполнять удаление - нажмите \"Отмена\"?"},
    };
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 3);
        // A copy by value, not a pointer, so that each case can compare the whole table with its
        // state before the first command.
        const TextGrid before = *g;
        GridView* view = personsView(w);
        focus(view);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The list is emptied for each case, because the comparison below expects one question
            // and nothing else.
            prompts.clear();
            select(g, c.r1, c.c1, c.r2, c.c2);
            prompts.answer(Answer::Cancel);
            // RowAdd and RowDel on the focused grid.
            w.кнопка(c.insert ? "RowAdd" : "RowDel")->trigger();
            EXPECT_EQ(prompts.texts(), QStringList{c.question});
            EXPECT_TRUE(*g == before) << "Cancel leaves the table as it was";
        }
        EXPECT_FALSE(w.изменен());
    });
}

// Yes inserts a whole row above the selected row 2. Column 1 goes from 11, 21 to 11, an empty
// text, 21, and the numbers in column 0 are counted again.
TEST_F(SubdocEditingTest, InsertingARowMarksTheDocumentAndKeepsTheNestedCellsPainted) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 2);
        w.установитьИзменен(false);
        GridView* view = personsView(w);
        focus(view);
        select(g, 2, 2, 2, 2);
        prompts.answer(Answer::Yes);
        EXPECT_TRUE(view->insertRows());
        ASSERT_EQ(g->rows(), 4);
        EXPECT_EQ(column(g, 0), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(column(g, 1), (QStringList{"11", "", "21"}));
        // Column 4 is the visible nested-editor cell. The loop includes the inserted row, which
        // has to get the colour as well.
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(g->cell(r, 4).backColor, ЦветЯчейкиПоддокумента) << r;
        EXPECT_TRUE(w.изменен());
        EXPECT_TRUE(w.windowTitle().endsWith(" *"));
    });
}

// The table keeps at least one data row here: when the single row is deleted, an empty one is left
// in its place, numbered 1 and with its nested cell painted.
TEST_F(SubdocEditingTest, DeletingTheOnlyRowLeavesAnEmptyRowOne) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 1);
        focus(personsView(w));
        select(g, 1, 1, 1, 1);
        prompts.answer(Answer::Yes);  // one row
        w.кнопка("RowDel")->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{кУдалитьОдну});
        ASSERT_EQ(g->rows(), 2);
        EXPECT_EQ(g->text(1, 0), "1");
        for (int c = 1; c < g->cols(); ++c)
            EXPECT_EQ(g->text(1, c), "") << c;
        EXPECT_EQ(g->cell(1, 4).backColor, ЦветЯчейкиПоддокумента);
        EXPECT_TRUE(w.изменен());
    });
}

// A cell shift takes the nested-editor column and its hidden holder together, from either side.
TEST_F(SubdocEditingTest, ACellShiftKeepsTheNestedTextAndItsHolderInOneRow) {
    struct Case {
        const char* what;
        int col;
        bool insert;
        QStringList visible, holder, name;
    };
    // Column 4 shows the nested text and column 5 holds its document. Deleting at row 2 moves 34
    // and 35 up and leaves the last cells empty, still in three rows. Inserting moves 24 and 25
    // down and needs a fourth row, which is why column 1 gains an empty text at its end.
    const Case cases[] = {
        {"delete on the visible cell", 1 + 3, false, {"14", "34", ""}, {"15", "35", ""}, {"11", "21", "31"}},
        {"delete on the holder", 5, false, {"14", "34", ""}, {"15", "35", ""}, {"11", "21", "31"}},
        {"insert on the visible cell", 4, true, {"14", "", "24", "34"}, {"15", "", "25", "35"}, {"11", "21", "31", ""}},
        {"insert on the holder", 5, true, {"14", "", "24", "34"}, {"15", "", "25", "35"}, {"11", "21", "31", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is opened anew for each case, so each starts from the same three rows.
        open("Clients", [&](SubdocEditorWindow& w) {
            TextGrid* g = persons(w, 3);
            focus(personsView(w));
            select(g, 2, c.col, 2, c.col);
            prompts.answer(Answer::No);  // one cell, shifted
            w.кнопка(c.insert ? "RowAdd" : "RowDel")->trigger();
            EXPECT_EQ(column(g, 4), c.visible);
            EXPECT_EQ(column(g, 5), c.holder);
            EXPECT_EQ(column(g, 1), c.name) << "the other columns stay";
        });
    }
}

// Delete on one cell asks about clearing even when the cell is already empty. The deletion
// question appears for a block whose cells count as empty.
TEST_F(SubdocEditingTest, DeleteClearsOneCellAfterTheQuestionWhetherEmptyOrNot) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 2);
        GridView* view = personsView(w);
        focus(view);
        for (const char* text : {"", "24"}) {
            SCOPED_TRACE(text);
            g->setText(2, 4, text);
            select(g, 2, 4, 2, 4);
            prompts.clear();
            // No comes first and has to leave the text in place with false returned. The Yes that
            // follows clears the cell, which makes two identical questions in the list.
            prompts.answer(Answer::No);
            EXPECT_FALSE(view->deleteRows(true));
            EXPECT_EQ(g->text(2, 4), text);
            prompts.answer(Answer::Yes);
            EXPECT_TRUE(view->deleteRows(true));
            EXPECT_EQ(prompts.texts(), (QStringList{кОчиститьЯчейки, кОчиститьЯчейки}));
            EXPECT_EQ(g->text(2, 4), "");
            // The heading and two data rows are still there: clearing a cell removes no row.
            EXPECT_EQ(g->rows(), 3);
            EXPECT_EQ(g->cell(2, 4).backColor, ЦветЯчейкиПоддокумента) << "the nested cell keeps its paint";
        }
        // A block of empty cells, or of "нет" and "черный", goes to the deletion question.
        g->setText(1, 1, "нет");
        // Written with a capital letter, so the word has to be recognized in this form too.
        g->setText(1, 2, "Черный");
        select(g, 1, 1, 1, 2);
        prompts.clear();
        prompts.answer(Answer::Cancel);
        EXPECT_FALSE(view->deleteRows(true));
        EXPECT_EQ(prompts.texts(), QStringList{"Удалить строки - нажмите \"Да\", удалить ячейки (блок) со сдвигом вверх "
                                               "содержимого столбцов - нажмите \"Нет\", не выполнять удаление - нажмите "
                                               "\"Отмена\"?"});
    });
}

// --- Clearing -----------------------------------------------------------------------------------

TEST_F(SubdocEditingTest, ClearingThePrintValuesOrTheXmlValues) {
    struct Case {
        int mode;
        bool printKept, tableKept;
    };
    // Mode 0 clears the print field and keeps the table; mode 1 does the reverse. One body checks
    // both through the two flags.
    for (const Case c : {Case{0, false, true}, Case{1, true, false}}) {
        SCOPED_TRACE(c.mode);
        open("Clients", [&](SubdocEditorWindow& w) {
            TextGrid* g = persons(w, 5);
            w.документ().setValue(1, "Иванов Иван");
            w.установитьИзменен(false);
            // A known status text is set first, so that a No that touched the status line would be
            // noticed.
            w.statusBar()->showMessage("прежнее");
            prompts.answer(Answer::No);
            EXPECT_FALSE(w.ОчиститьПоля(c.mode));
            EXPECT_EQ(w.документ().value(1), "Иванов Иван");
            EXPECT_EQ(g->rows(), 6);
            EXPECT_EQ(shown(w), "прежнее") << "No changes nothing, not even the status";
            EXPECT_FALSE(w.изменен());

            prompts.answer(Answer::Yes);
            EXPECT_TRUE(w.ОчиститьПоля(c.mode));
            // Entry 1 is the second question, since the No above has used entry 0. value() gives
            // an empty string when there is no such entry, so a missing question fails the
            // comparison without an index error.
            EXPECT_EQ(prompts.texts().value(1), кОчиститьПоля);
            EXPECT_EQ(w.документ().value(1), c.printKept ? "Иванов Иван" : "");
            if (c.tableKept) {
                EXPECT_EQ(g->rows(), 6);
                EXPECT_EQ(g->text(5, 3), "53");
            } else {
                ASSERT_EQ(g->rows(), 2) << "five rows become one empty row";
                EXPECT_EQ(g->text(1, 0), "1");
                EXPECT_EQ(g->text(1, 1), "");
                EXPECT_EQ(g->cell(1, 4).backColor, ЦветЯчейкиПоддокумента);
            }
            EXPECT_EQ(shown(w), "Поля успешно очищены.");
            EXPECT_TRUE(w.изменен());
            EXPECT_TRUE(w.windowTitle().endsWith(" *"));
            // Emptied so that entry 1 is again the second question when the next mode runs.
            prompts.clear();
        });
    }
}

// The toolbar button clears in one go what the two modes clear apart: the print field and the
// table. One question is asked for both.
TEST_F(SubdocEditingTest, TheClearButtonEmptiesTheWholeDocument) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* before = persons(w, 4);
        (void)before;
        w.документ().setValue(1, "Иванов Иван");
        w.установитьИзменен(false);
        prompts.answer(Answer::Yes);
        w.кнопка("Clear")->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{кОчиститьПоля});
        EXPECT_EQ(w.документ().value(1), "");
        // The grid is looked up again and the pointer from before is not used, so the check does
        // not depend on the same grid object surviving the clearing.
        const TextGrid* g = w.Cells(w.описание()->НомерЗакладки("Clients/Person"));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->rows(), 2);
        EXPECT_EQ(g->text(1, 1), "");
        EXPECT_TRUE(w.изменен());
        EXPECT_EQ(shown(w), "Поля успешно очищены.");
    });
}

// --- Clipboard ----------------------------------------------------------------------------------

TEST_F(SubdocEditingTest, CopyingABlockOrOneCellOfIt) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 2);
        g->setText(1, 1, "a"), g->setText(1, 2, "b"), g->setText(1, 3, "c");
        g->setText(2, 1, "d"), g->setText(2, 2, "e"), g->setText(2, 3, "f");
        w.установитьИзменен(false);
        focus(personsView(w));
        select(g, 1, 1, 2, 3);
        prompts.answer(Answer::Yes);
        w.кнопка("Copy")->trigger();
        // Cells are parted by a Tab and rows by a line break, with none after the last row.
        EXPECT_EQ(clip.text(), "a\tb\tc\r\nd\te\tf");
        EXPECT_EQ(shown(w), "Копирование в буфер обмена выполнено.");
        // The same block is still selected. Ctrl+C asks again, and No narrows the copy to the
        // current cell (1, 1).
        prompts.answer(Answer::No);
        QTest::keyClick(personsView(w), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clip.text(), "a") << "No copies the current cell alone, without a line break";
        EXPECT_EQ(prompts.texts().size(), 2);
        // A block dragged with the mouse from «f» back to «a»: «Нет» copies the cell where the
        // selection began.
        GridView* view = personsView(w);
        // The button goes down on (2, 3) and is released on (1, 1), so the selection starts at its
        // lower right corner.
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, onscreen::centreOf(view, 2, 3));
        QTest::mouseMove(view->viewport(), onscreen::centreOf(view, 1, 2));
        QTest::mouseMove(view->viewport(), onscreen::centreOf(view, 1, 1));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, onscreen::centreOf(view, 1, 1));
        QApplication::processEvents();
        // Rows 1 to 2 by columns 1 to 3 make six cells. This is asserted first, because a failed
        // drag would leave the next copy without a block to ask about.
        ASSERT_EQ(view->selectionModel()->selectedIndexes().size(), 6);
        focus(view);
        prompts.answer(Answer::No);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clip.text(), "f");
        EXPECT_EQ(prompts.texts().size(), 3);
        EXPECT_FALSE(w.изменен()) << "a copy changes nothing";
    });
}

TEST_F(SubdocEditingTest, PastingABlockTilesItOverTheSelection) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 4);
        focus(personsView(w));
        w.установитьИзменен(false);
        clip.setText("a\tb\r\nc\td");
        // 4 x 4: twice down and twice across.
        select(g, 1, 1, 4, 4);
        // A single Yes is enough here: the block fits into the selection, so no question about
        // extending it comes up.
        prompts.answer(Answer::Yes);
        w.кнопка("Paste")->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{"Вставить данные в выделенную область?"});
        // Odd rows repeat "a b" and even rows "c d". Column 5 lies outside the selection and keeps
        // its texts from 15 to 45.
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ((QStringList{g->text(r, 1), g->text(r, 2), g->text(r, 3), g->text(r, 4), g->text(r, 5)}),
                      r % 2 ? (QStringList{"a", "b", "a", "b", QString::number(r) + "5"})
                            : (QStringList{"c", "d", "c", "d", QString::number(r) + "5"}))
                << r;
        EXPECT_EQ(shown(w), "Вставка успешно выполнена.");
        EXPECT_TRUE(w.изменен()) << "a paste marks the document";
        EXPECT_TRUE(w.windowTitle().endsWith(" *"));

        // Five wide: written twice across, the fifth column keeps its content.
        g = persons(w, 4);
        // A block two wide fits twice into five columns, 5 / 2 = 2 with one left over, so columns
        // 1 to 4 are written and (1, 5) keeps "15".
        select(g, 1, 1, 4, 5);
        prompts.answer(Answer::Yes);
        QTest::keyClick(personsView(w), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(g->text(1, 5), "15");
        EXPECT_EQ(g->text(4, 4), "d");
        EXPECT_EQ(g->rows(), 5);
    });
}

// Two persons copied from a table of LibreOffice Writer (tests/data/editor), the second one's name
// holding a Tab: Writer's plain text is one cell a line with that Tab kept. Shift+Insert on the
// first cell pastes the HTML's cells into their columns, the Tab one blank; the HTML alone on the
// clipboard pastes the same.
TEST_F(SubdocEditingTest, AWriterTablePastesIntoItsColumns) {
    const auto fixture = [](const char* name) {
        QFile file(QStringLiteral(TESSERA_TEST_DATA_DIR "/editor/") + QString::fromLatin1(name));
        // EXPECT is used because the lambda returns a value: gtest's ASSERT macros work only in
        // functions that return void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return QString::fromUtf8(file.readAll());
    };
    const QString plain = fixture("writer-persons-tab-plain.txt");
    const QString html = fixture("writer-persons-tab.html");
    // Guards the data file. Without exactly one Tab in the plain text the case that this test is
    // about would not arise.
    ASSERT_EQ(plain.count(u'\t'), 1);
    open("Clients", [&](SubdocEditorWindow& w) {
        for (const bool htmlAlone : {false, true}) {
            SCOPED_TRACE(htmlAlone ? "HTML alone" : "text and HTML");
            TextGrid* g = persons(w, 1);
            focus(personsView(w));
            select(g, 1, 1, 1, 1);
            if (htmlAlone)
                clip.setHtmlOnly(html);
            else
                clip.setTextAndHtml(plain, html);
            prompts.clear();
            prompts.answer(Answer::Yes);
            QTest::keyClick(personsView(w), Qt::Key_Insert, Qt::ShiftModifier);
            // The table had one data row before the paste, so the second person also shows that a
            // row was added.
            EXPECT_EQ(column(g, 1), (QStringList{"Иванов", "Петров"}));
            EXPECT_EQ(column(g, 2), (QStringList{"Иван", "Петр Александр"}));
            EXPECT_EQ(column(g, 3), (QStringList{"Иванович", "Сергеевич"}));
            EXPECT_EQ(shown(w), "Вставка успешно выполнена.");
        }
    });
}

// Every table copied in Writer and Calc, and a browser's, pasted into the table of persons with
// Shift+Insert and with Ctrl+V: each value lands in its row and column as the copy holds it (a
// line break or paragraph in a cell one blank, merged cells keeping the columns after them,
// Calc's text kept), and the status says what the copy held that was left out and which rows a
// cell merged over rows left empty.
TEST_F(SubdocEditingTest, TablesFromWriterCalcAndABrowserArriveCellForCell) {
    open("Clients", [&](SubdocEditorWindow& w) {
        // Each copy is pasted with both shortcuts, and each round starts from a single empty row.
        for (const КопияТаблицы& copy : копииТаблиц()) {
            const QString name = QString::fromLatin1(copy.файл);
            for (const bool ctrlV : {false, true}) {
                SCOPED_TRACE(std::string(copy.файл) + (ctrlV ? ", Ctrl+V" : ", Shift+Insert"));
                TextGrid* g = persons(w, 1);
                // The texts that persons() wrote are removed, so that a cell that the paste leaves
                // alone reads as empty and not as "11".
                for (int c = 1; c < g->cols(); ++c)
                    g->setText(1, c, QString());
                focus(personsView(w));
                select(g, 1, 1, 1, 1);
                clip.setTextAndHtml(байтыКопии(name + "-plain.txt"), байтыКопии(name + ".html"));
                prompts.clear();
                prompts.answer(Answer::Yes);
                if (ctrlV)
                    QTest::keyClick(personsView(w), Qt::Key_V, Qt::ControlModifier);
                else
                    QTest::keyClick(personsView(w), Qt::Key_Insert, Qt::ShiftModifier);
                // Each row becomes one string with its five cells parted by "|", so that a failure
                // prints the table as it arrived.
                QStringList rows;
                for (int r = 1; r < g->rows(); ++r) {
                    QStringList cells;
                    for (int c = 1; c <= 5; ++c)
                        cells << g->text(r, c);
                    rows << cells.join(u'|');
                }
                EXPECT_EQ(rows, copy.строки);
                // The status is put together from the success sentence, the words about merged
                // cells worked out from the grid as it now stands, and the note kept with the
                // copy.
                EXPECT_EQ(shown(w), "Вставка успешно выполнена." + словаОбъединений(copy, *g) + copy.примечание);
            }
        }
    });
}

// A Writer table (its text and HTML, or the HTML alone) pasted on one cell with Shift+Insert or
// Ctrl+V, the questions real windows: the pasted block is shown selected, and Ctrl+C right after
// asks whether to copy all of it and puts that block on the clipboard.
TEST_F(SubdocEditingTest, CtrlCRightAfterPastingAWriterTableCopiesThePastedBlock) {
    const QString plain = байтыКопии("writer-persons-tab-plain.txt");
    const QString html = байтыКопии("writer-persons-tab.html");
    DialogPrompter dialogs(QStringLiteral("Тессера: Межевой план"));
    // The holder is declared after the prompter and so releases it before the prompter is
    // destroyed.
    HeldService<Service<Prompter>> dialogsInstalled;
    dialogsInstalled.install(dialogs);
    open("Clients", [&](SubdocEditorWindow& w) {
        for (const bool ctrlV : {false, true}) {
            for (const bool htmlAlone : {false, true}) {
                SCOPED_TRACE(std::string(ctrlV ? "Ctrl+V" : "Shift+Insert") + (htmlAlone ? ", HTML alone" : ""));
                TextGrid* g = persons(w, 1);
                GridView* view = personsView(w);
                QApplication::setActiveWindow(&w);
                focus(view);
                select(g, 1, 1, 1, 1);
                if (htmlAlone)
                    clip.setHtmlOnly(html);
                else
                    clip.setTextAndHtml(plain, html);
                modal::MessageBoxes boxes("subdoc-copy-after-paste");
                // Two answers in order: the first is for the question that the paste asks, the
                // second for the one that the copy asks. The count of texts is checked at the end.
                boxes.planned = {QMessageBox::Yes, QMessageBox::Yes};
                QTest::keyClick(view, ctrlV ? Qt::Key_V : Qt::Key_Insert, ctrlV ? Qt::ControlModifier : Qt::ShiftModifier);
                ASSERT_EQ(column(g, 2), (QStringList{"Иван", "Петр Александр"}));
                // Two rows by three columns. One cell was selected before the paste, so the
                // selection must have grown to the pasted block.
                ASSERT_EQ(view->selectionModel()->selectedIndexes().size(), 6);
                // The window system gives the window back its activation when the question closes.
                QApplication::setActiveWindow(&w);
                QApplication::processEvents();
                // The key goes to the widget that really has the focus after the question has
                // closed. focusWidget() may be null, and then the view takes the key.
                QWidget* focused = QApplication::focusWidget();
                QTest::keyClick(focused ? focused : view, Qt::Key_C, Qt::ControlModifier);
                EXPECT_EQ(clip.text(), "Иванов\tИван\tИванович\r\nПетров\tПетр Александр\tСергеевич");
                ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join('|').toStdString();
                EXPECT_TRUE(boxes.texts().last().startsWith("Скопировать все выделенные ячейки"))
                    << boxes.texts().last().toStdString();
                EXPECT_EQ(shown(w), "Копирование в буфер обмена выполнено.");
            }
        }
    });
}

// A block of three by three is pasted at column 4 of five. Two of its columns fit, so 3, 6 and 9
// are left out after the second question, while the one data row grows to three.
TEST_F(SubdocEditingTest, ABiggerBlockOnOneCellAsksExtendsAndAppendsRows) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 1);
        focus(personsView(w));
        select(g, 1, 4, 1, 4);
        clip.setText("1\t2\t3\r\n4\t5\t6\r\n7\t8\t9");
        prompts.answer(Answer::Yes);  // extend
        prompts.answer(Answer::Yes);  // cut at the last column
        QTest::keyClick(personsView(w), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(prompts.texts().size(), 2);
        EXPECT_TRUE(prompts.texts().value(0).startsWith("Выделенная Вами область меньше вставляемой."));
        EXPECT_EQ(prompts.texts().value(1), "Не хватает столбцов для вставки. Все равно вставить?");
        ASSERT_EQ(g->rows(), 4);
        EXPECT_EQ(column(g, 0), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(column(g, 4), (QStringList{"1", "4", "7"}));
        EXPECT_EQ(column(g, 5), (QStringList{"2", "5", "8"}));
        // The added rows are filled from column 4 on; their other cells stay empty.
        EXPECT_EQ(column(g, 1), (QStringList{"11", "", ""}));
        EXPECT_EQ(g->cell(3, 4).backColor, ЦветЯчейкиПоддокумента) << "appended rows are numbered and painted";
    });
}

// The final line break ends the row "x, y" and does not begin an empty one. The selection is one
// cell, so the Yes is for extending it to the two columns.
TEST_F(SubdocEditingTest, ABlockEndingInALineBreakLeavesTheRowBelowAlone) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 2);
        focus(personsView(w));
        select(g, 1, 1, 1, 1);
        clip.setText("x\ty\r\n");
        prompts.answer(Answer::Yes);
        w.кнопка("Paste")->trigger();
        EXPECT_EQ(g->text(1, 1), "x");
        EXPECT_EQ(g->text(1, 2), "y");
        EXPECT_EQ(g->text(2, 1), "21") << "no empty line is written into the next row";
        EXPECT_EQ(g->rows(), 3);
    });
}

// While a cell is being edited the clipboard text goes into the editor's line and not over grid
// cells. The cell holds "22"; with the caret after the first digit "XY" makes it "2XY2" and leaves
// the caret at 3.
TEST_F(SubdocEditingTest, ThePasteGoesToTheCaretOfTheCellEditor) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 2);
        GridView* view = personsView(w);
        focus(view);
        view->setCurrentGridCell(2, 2);
        view->edit(view->currentIndex());
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->objectName(), "txtEdit");
        editor->setCursorPosition(1);
        clip.setText("XY");
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(editor->text(), "2XY2");
        EXPECT_EQ(editor->cursorPosition(), 3);
        view->setCurrentGridCell(1, 1);  // leaving the cell commits it
        QApplication::processEvents();
        EXPECT_EQ(g->text(2, 2), "2XY2");
        EXPECT_TRUE(w.изменен());
    });
}

// A table of two persons copied in Writer, pasted with «Вставить» of the menu of a right click in
// the first cell being edited: the window's paste asks its size question (a real message box) and
// lays the persons in their rows and columns from that cell, not the whole table into the cell.
TEST_F(SubdocEditingTest, TheCellEditorsMenuPastesAWriterTableCellForCell) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 1);
        GridView* view = personsView(w);
        focus(view);
        view->setCurrentGridCell(1, 1);
        view->edit(view->currentIndex());
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->objectName(), "txtEdit");
        clip.setTextAndHtml(байтыКопии("writer-persons-tab-plain.txt"), байтыКопии("writer-persons-tab.html"));
        // Kept until the end of the function, so that the question of the paste comes up as a real
        // message box for `boxes` to answer.
        const RealDialogs dialogs;
        modal::MessageBoxes boxes("subdoc-cell-editor-menu");
        boxes.planned = {QMessageBox::Yes};
        onscreen::chooseInEditorMenu(editor, "Вставить", "subdoc-cell-editor-menu");
        EXPECT_EQ(boxes.texts(),
                  QStringList{"Выделенная Вами область меньше вставляемой. Расширить выделенную область? \"Да\" - "
                              "расширить, \"Нет\" - вставить только в выделенную область, \"Отмена\" - не вставлять."});
        EXPECT_EQ(column(g, 1), (QStringList{"Иванов", "Петров"}));
        EXPECT_EQ(column(g, 2), (QStringList{"Иван", "Петр Александр"}));
        EXPECT_EQ(column(g, 3), (QStringList{"Иванович", "Сергеевич"}));
        EXPECT_EQ(shown(w), "Вставка успешно выполнена.");
        // The paste was written to the grid, so the cell editor whose menu started it is expected
        // to be closed.
        EXPECT_FALSE(view->floatingEditorOpen());
    });
}

// Return in a cell of a two-decimal column (the persons' names made one for the test) whose text
// the column refuses puts the old text back with the status that names it, and the document,
// unchanged before, shows no «*» again; a good number stays and marks it.
TEST_F(SubdocEditingTest, ReturnOnARefusedTextLeavesTheDocumentUnchanged) {
    struct Case {
        const char* typed;
        const char* kept;
        bool marked;
    };
    // persons() puts "12" into cell (1, 2). "12abc" and "12 34" are refused and give way to that
    // "12". "13,5" is accepted and written with a point and two decimals as "13.50".
    const Case cases[] = {{"12abc", "12", false}, {"12 34", "12", false}, {"13,5", "13.50", true}};
    open("Clients", [&](SubdocEditorWindow& w) {
        const int n = w.описание()->НомерЗакладки("Clients/Person");
        // columnsOf() is given the table number without its thousands, hence the remainder by
        // 1000.
        const PlanDescriptions::Columns columns = w.описание()->columnsOf(n % 1000);
        ASSERT_GE(columns.count, 2);
        // The columns are counted from `first`, so first + 1 is the second one, shown as grid
        // column 2. The count asserted above makes sure that it exists.
        w.описание()->установитьГрафу(columns.first + 1, ОписаниеПоддокумента::iNmM, QStringLiteral("0.00"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            TextGrid* g = persons(w, 1);
            ASSERT_FALSE(w.изменен());
            GridView* view = personsView(w);
            focus(view);
            if (QApplication::focusWidget() != view)
                GTEST_SKIP() << "the platform gives no focus";
            view->setCurrentGridCell(1, 2);
            view->edit(view->currentIndex());
            auto* edit = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            typeText(edit, QString::fromUtf8(c.typed));
            // The typed text is in the grid and the title is marked even before Return. A refusal
            // therefore has to undo both, not just close the editor.
            ASSERT_EQ(g->text(1, 2), QString::fromUtf8(c.typed));
            ASSERT_TRUE(w.windowTitle().endsWith(" *"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(g->text(1, 2), QString::fromUtf8(c.kept));
            EXPECT_EQ(w.изменен(), c.marked);
            EXPECT_EQ(w.windowTitle().endsWith(" *"), c.marked) << w.windowTitle().toStdString();
            // The status must name the refused text as it was typed, which the user can no longer
            // see in the cell.
            if (!c.marked) {
                EXPECT_TRUE(shown(w).startsWith(QStringLiteral("Значение «%1»").arg(QString::fromUtf8(c.typed))))
                    << shown(w).toStdString();
            }
            w.УбратьКомбо();
        }
    });
}

TEST_F(SubdocEditingTest, MovingThroughATableDoesNotMarkTheDocument) {
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 3);
        GridView* view = personsView(w);
        w.установитьИзменен(false);
        focus(view);
        view->setCurrentGridCell(1, 1);
        // One cell per key, the path goes down, right, down, left and up: from row 1 to 2, to 3
        // and back to 2.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
            QTest::keyClick(view, key);
        // Shows that the keys really moved the current row. Otherwise an unmarked document would
        // prove nothing.
        EXPECT_NE(g->row, 1);
        EXPECT_FALSE(w.изменен());
        EXPECT_FALSE(w.windowTitle().endsWith(" *"));
    });
}

// Runs one single-line field through a series of pastes and copies, each starting from the text or
// clipboard that the step before left.
TEST_F(SubdocEditingTest, FieldsTakeThePasteAtTheirCaret) {
    open("Document", [&](SubdocEditorWindow& w) {
        auto* number = qobject_cast<QLineEdit*>(w.Элемент(w.описание()->НомерЗакладки("Document/Number"), 0));
        ASSERT_NE(number, nullptr);
        number->setText("abcdef");
        focus(number);
        ASSERT_EQ(QApplication::focusWidget(), number);
        // Two characters from position 2 are "cd". The paste replaces them, so "abcdef" becomes
        // "abXYef" with the caret at 4, behind the pasted text.
        number->setSelection(2, 2);
        clip.setText("XY");
        QTest::keyClick(number, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(number->text(), "abXYef");
        EXPECT_EQ(number->cursorPosition(), 4);
        // The document has the new text at once, without the field being left first.
        EXPECT_EQ(w.документ().value(w.описание()->НомерЗакладки("Document/Number")), "abXYef");
        EXPECT_EQ(shown(w), "Вставка успешно выполнена.");
        EXPECT_TRUE(w.изменен());

        // Two lines into a single-line field: one blank between them; the clipboard keeps them.
        number->clear();
        clip.setText("12\r\n34");
        QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(number->text(), "12 34");
        EXPECT_EQ(clip.text(), "12\r\n34");

        // Copy: the selected text of the field.
        number->setSelection(0, 2);
        QTest::keyClick(number, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clip.text(), "12");

        // The tab strip copies the caption of its tab.
        focus(w.editor()->tabBar());
        // The focus on the tab strip decides what the Copy button takes, so the caption is copied
        // and not the field edited before.
        w.кнопка("Copy")->trigger();
        EXPECT_EQ(clip.text(), w.editor()->tabBar()->tabText(w.editor()->tabBar()->currentIndex()));

        // An empty clipboard pastes nothing.
        clip.clear();
        focus(number);
        w.кнопка("Paste")->trigger();
        EXPECT_EQ(shown(w), "Буфер обмена пуст. Вставка не выполнена.");
        // The field still holds the text of the earlier paste: an empty clipboard changes the
        // status line and nothing else.
        EXPECT_EQ(number->text(), "12 34");
    });
}

// Field 1 of this kind is a multi-line editor. QPlainTextEdit works with "\\n" inside, while the
// document is expected to keep the break as "\\r\\n", the way it stood on the clipboard.
TEST_F(SubdocEditingTest, AMultiLineFieldKeepsThePastedLineBreaks) {
    open("Clients", [&](SubdocEditorWindow& w) {
        auto* memo = qobject_cast<QPlainTextEdit*>(w.Элемент(1, 0));
        ASSERT_NE(memo, nullptr);
        focus(memo);
        clip.setText("Иванов\r\nИван");
        w.кнопка("Paste")->trigger();
        EXPECT_EQ(w.документ().value(1), "Иванов\r\nИван");
        EXPECT_TRUE(w.изменен());
    });
}

TEST_F(SubdocEditingTest, APasswordNeverGoesToTheClipboard) {
    // The settings are shown by the opener and not by open(), so the checks run in showHook and
    // the clipboard has to be installed there.
    SubdocRequest r;
    r.rejim = true;
    r.formname = "Настройки";
    // Set by the hook and checked at the end. If no window came up, none of the checks inside
    // would run and the test would pass without it.
    bool looked = false;
    showHook.hold([&](SubdocEditorWindow& w) {
        looked = true;
        clipInstalled.install(clip);
        QApplication::setActiveWindow(&w);
        const int n = w.описание()->НомерЗакладки("МППароль");
        // The last tab is brought to the front, so that the password field is visible and can take
        // the focus.
        w.editor()->tabBar()->setCurrentIndex(w.editor()->tabBar()->count() - 1);
        QApplication::processEvents();
        auto* password = qobject_cast<QLineEdit*>(w.Элемент(n, 0));
        ASSERT_NE(password, nullptr);
        password->setText("секрет");
        focus(password);
        ASSERT_EQ(QApplication::focusWidget(), password);
        password->selectAll();
        // A known text is put on the clipboard first. That it is still there shows that the copy
        // neither wrote the password nor emptied the clipboard.
        clip.setText("прежнее");
        QTest::keyClick(password, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clip.text(), "прежнее");
        EXPECT_EQ(shown(w), "Копирование в буфер обмена не выполнено.");
    });
    SubdocEditorOpener::open(r);
    EXPECT_TRUE(looked);
}

// A push button has no text to copy, so the command reports failure in the status line and leaves
// the clipboard's content alone.
TEST_F(SubdocEditingTest, CopyFromAControlWithoutTextReportsFailure) {
    open("Clients", [&](SubdocEditorWindow& w) {
        clip.setText("прежнее");
        // A hidden widget cannot receive the focus, so the button is shown before focus() is
        // called on it.
        w.okButton()->show();
        focus(w.okButton());
        w.буферОбмена()->Копировать();
        EXPECT_EQ(shown(w), "Копирование в буфер обмена не выполнено.");
        EXPECT_EQ(clip.text(), "прежнее");
    });
}

}  // namespace

namespace {

TEST_F(SubdocEditingTest, ScreenshotAfterAPaste) {
    const QString dir = qEnvironmentVariable("TESSERA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "TESSERA_SCREENSHOT_DIR is not set";
    open("Clients", [&](SubdocEditorWindow& w) {
        TextGrid* g = persons(w, 1);
        focus(personsView(w));
        select(g, 1, 1, 1, 1);
        // Three rows of three cells; the last line ends in a Tab, so its third cell is empty. The
        // block is bigger than the one selected cell, and the Yes below lets the selection be
        // extended.
        clip.setText("Иванов\tИван\tИванович\r\nПетрова\tАнна\tСергеевна\r\nСидоров\tПётр\t");
        prompts.answer(Answer::Yes);
        w.кнопка("Paste")->trigger();
        // The pasted cells are painted before the window is grabbed for the picture.
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(dir + "/subdoc-after-paste.png"));
    });
}

}  // namespace
