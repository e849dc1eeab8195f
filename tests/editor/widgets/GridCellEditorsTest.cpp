#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include "app/Globals.h"
#include "editor/widgets/CellEditorDelegate.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/TextGridModel.h"
#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/DrawingStyles.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ColourChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/CellClicks.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"

namespace {

// One table over the fixture's description records: a text column, a list column of limit
// 20, a point-symbol column, a colour column, a list of files ("dVibrat") and a column of an
// editor code no rule knows; the grid shown in a window of its own.
class GridCellEditors : public testing::Test {
protected:
    void SetUp() override {
        d = f.addField(РазделЧертежУчастков, "ЧУТочки", "Таблица", {}, "5");
        f.addColumns("ЧУТочки", {{.key = "Т", .caption = "Текст"},
                                 {.key = "С", .caption = "Список", .editor = "10", .maxLength = "20"},
                                 {.key = "Ф", .caption = "Тип точки", .editor = "1"},
                                 {.key = "Ц", .caption = "Цвет точки", .editor = "3"},
                                 {.key = "П", .caption = "Путь к файлу", .editor = "10", .classifier = "dVibrat"},
                                 {.key = "Н", .caption = "Прочее", .editor = "77"}});
        attachments = f.addField(РазделСодержание, "СДПриложения", "Таблица");
        f.addColumns("СДПриложения", {{.key = "СДПИмя", .caption = "Приложение"}});
        limited = f.addField(РазделСодержание, "СДПределы", "Таблица");
        f.addColumns("СДПределы", {{.key = "СДТекст", .caption = "Текст", .maxLength = "4"},
                                   {.key = "СДСписок", .caption = "Список", .editor = "10", .maxLength = "4"}});
        make(d, 7);
    }
    void make(int field, int cols) {
        n = field;
        plan.createGrid(n, 3, cols);
        for (int c = 1; c < cols; ++c) {
            plan.grid(n)->setText(0, c, f.ГрафНадпись(f.НомерНачальныйТаблицы(f.ЗаклИмя(field)).value() + c - 1));
            plan.grid(n)->setColWidth(c, 1500);
        }
        QList<CellEditorDelegate::Column> columns;
        const PlanDescriptions::Columns records = f.columnsOf(field);
        for (int c = records.first; c < records.first + records.count; ++c)
            columns.append({static_cast<int>(ЧислоОписания(f.ГрафРедактор(c))),
                            static_cast<int>(ЧислоОписания(f.ГрафМаксДлина(c))), f.ГрафСправочник(c), c});
        view = std::make_unique<GridView>(plan, n);
        auto* delegate = new CellEditorDelegate(columns, nullptr, view.get());
        delegate->setContext(&plan, &f, n);
        view->setCellEditors(delegate, &f);
        view->resize(900, 200);
        view->show();
        view->activateWindow();
        active = QTest::qWaitForWindowActive(view.get(), modal::kAMomentMs);
        plan.УстановитьПланИзменен(false);
    }
    TextGrid& grid() { return *plan.grid(n); }
    // Enters a cell as a click does and gives the editor laid over it.
    QWidget* enter(int row, int col) {
        view->setFocus();
        view->setCurrentGridCell(row, col);
        view->edit(view->currentIndex());
        return view->indexWidget(view->currentIndex());
    }
    QWidget* editorAt(int row, int col) { return view->indexWidget(view->gridModel()->index(row - 1, col - 1)); }
    static QWidget* typingTarget(QWidget* editor) {
        auto* box = qobject_cast<QComboBox*>(editor);
        return box && box->lineEdit() ? box->lineEdit() : editor;
    }

    ScriptedPrompter prompter;
    TemporarySettings settings;
    FixtureDescriptions f;
    PlanDocument plan;
    std::unique_ptr<GridView> view;
    int d = -1, attachments = -1, limited = -1, n = -1;
    bool active = false;
};

}  // namespace

TEST_F(GridCellEditors, AListOfLimitTwentyKeepsTwentyWithTheCaretAtTheEnd) {
    auto* box = qobject_cast<QComboBox*>(enter(1, 2));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), "CmT");
    box->setEditText(QString(21, u'я'));
    EXPECT_EQ(grid().text(1, 2), QString(20, u'я'));
    EXPECT_EQ(box->currentText(), QString(20, u'я'));
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 20);

    // A longer text (an import, a plan file) is not cut as the cell is entered.
    view->closeFloatingEditor();
    grid().setText(2, 2, QString(25, u'б'));
    enter(2, 2);
    EXPECT_EQ(grid().text(2, 2), QString(25, u'б'));
}

TEST_F(GridCellEditors, TypedTextReachesTheCellAtOnceAndMovingMarksNothing) {
    QWidget* edit = enter(1, 1);
    ASSERT_NE(qobject_cast<QLineEdit*>(edit), nullptr);
    EXPECT_FALSE(plan.ПланИзменен()) << "entering a cell is no change";
    QTest::keyClicks(edit, "abc");
    EXPECT_EQ(grid().text(1, 1), "abc");
    EXPECT_TRUE(plan.ПланИзменен());
    plan.УстановитьПланИзменен(false);
    view->closeFloatingEditor();
    view->setCurrentGridCell(2, 3);
    view->setCurrentGridCell(1, 2);
    EXPECT_FALSE(plan.ПланИзменен()) << "moving the current cell changes nothing";
}

TEST_F(GridCellEditors, EnterAppendsAfterTheLastCellDownThereDoesNothing) {
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    // The last working column: the grid's last column.
    QWidget* edit = enter(2, 6);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(typingTarget(edit), Qt::Key_Down);
    EXPECT_EQ(grid().rows(), 3);
    EXPECT_EQ(std::make_pair(grid().row, grid().col), std::make_pair(2, 6));

    view->closeFloatingEditor();
    QWidget* text = enter(2, 1);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(std::make_pair(grid().row, grid().col), std::make_pair(2, 2)) << "Enter: the next column";

    view->closeFloatingEditor();
    edit = enter(2, 6);
    QTest::keyClick(typingTarget(edit), Qt::Key_Return);
    // The code-77 column is a point box: Enter goes on like Tab, to column 1 of the same row.
    EXPECT_EQ(std::make_pair(grid().row, grid().col), std::make_pair(2, 1));

    // Enter in the grid itself after the last cell appends a numbered row.
    view->closeFloatingEditor();
    view->setCurrentGridCell(2, 6);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_EQ(grid().rows(), 4);
    EXPECT_EQ(grid().text(3, 0), "3");
    EXPECT_EQ(std::make_pair(grid().row, grid().col), std::make_pair(3, 1));
}

TEST_F(GridCellEditors, EnterInTheLastTextCellAppendsARow) {
    make(attachments, 2);
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    QWidget* edit = enter(2, 1);
    ASSERT_NE(qobject_cast<QLineEdit*>(edit), nullptr);
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(grid().rows(), 4);
    EXPECT_EQ(std::make_pair(grid().row, grid().col), std::make_pair(3, 1));
    EXPECT_NE(editorAt(3, 1), nullptr) << "the new row's editor is laid";
}

TEST_F(GridCellEditors, TabInAnImageComboInTheLastCellGoesToColumnOneOfThatRow) {
    make(d, 4);  // the symbol column is the last one
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    QWidget* box = enter(2, 3);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), "ICm1");
    QTest::keyClick(typingTarget(box), Qt::Key_Tab);
    EXPECT_EQ(std::make_pair(grid().row, grid().col), std::make_pair(2, 1));
}

TEST_F(GridCellEditors, AskingItems) {
    ScriptedColourChooser colours;
    // The palette cancelled: the editor over the same cell again, the cell unchanged.
    auto* box = qobject_cast<QComboBox*>(enter(1, 4));
    ASSERT_NE(box, nullptr);
    colours.cancel();
    box->setCurrentIndex(box->count() - 1);
    emit box->activated(box->count() - 1);
    // The chooser runs once the combo's own event is over.
    QApplication::processEvents();
    EXPECT_EQ(colours.requests(), 1);
    box = qobject_cast<QComboBox*>(editorAt(1, 4));
    ASSERT_NE(box, nullptr) << "the editor is laid over the cell again";
    EXPECT_EQ(grid().text(1, 4), "");
    // A colour chosen: its number, the cell painted, the next cell.
    colours.choose(255);
    emit box->activated(box->count() - 1);
    QApplication::processEvents();
    EXPECT_EQ(grid().text(1, 4), "255");
    EXPECT_EQ(grid().cell(1, 4).backColor, 255);
    EXPECT_EQ(grid().cell(1, 4).foreColor, 0xFFFFFF);
    EXPECT_EQ(grid().col, 5);

    // A radius with a decimal comma is kept as typed.
    view->closeFloatingEditor();
    box = qobject_cast<QComboBox*>(enter(1, 3));
    ASSERT_NE(box, nullptr);
    prompter.type(QString("2,5"));
    emit box->activated(box->count() - 1);
    QApplication::processEvents();
    EXPECT_EQ(grid().text(1, 3), "2,5");
    EXPECT_EQ(prompter.shown().last().text, "Введите радиус окружности в метрах:");
}

// Regression: hiding an editor always wrote it, over a paste or a row command; and a scroll
// dropped a style choice not yet written.
TEST_F(GridCellEditors, HidingWritesAChoiceButNeverOverAChangedCell) {
    auto* box = qobject_cast<QComboBox*>(enter(1, 4));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(2);
    const QString chosen = box->currentText();
    view->closeFloatingEditor();
    EXPECT_EQ(grid().text(1, 4), chosen);
    EXPECT_GT(grid().cell(1, 4).backColor, 0);

    box = qobject_cast<QComboBox*>(enter(2, 4));
    box->setCurrentIndex(3);
    grid().setText(2, 4, "вставлено");
    view->closeFloatingEditor();
    EXPECT_EQ(grid().text(2, 4), "вставлено");
}

TEST_F(GridCellEditors, AnUnknownEditorCodeLosesNothing) {
    grid().setText(1, 6, "своё");
    QWidget* box = enter(1, 6);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), "CmU2");
    view->closeFloatingEditor();
    EXPECT_EQ(grid().text(1, 6), "своё");
}

TEST_F(GridCellEditors, TheAttachmentsOfGenerationsTwoAndThreeGetNoEditor) {
    make(attachments, 2);
    for (int v : {2, 3}) {
        f.setVersion(v);
        EXPECT_EQ(enter(1, 1), nullptr) << v;
    }
    f.setVersion(4);
    EXPECT_NE(enter(1, 1), nullptr);
}

TEST_F(GridCellEditors, ThreeFilesGoIntoTheCellAndNewRowsOrIntoOneCell) {
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(ПапкаПрограммы());
    QTemporaryDir dir;
    QStringList files;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) {
        files << dir.path() + "/" + name;
        ASSERT_TRUE(TextFile::writeAll(files.last(), "x"));
    }
    ScriptedFileChooser chooser;
    for (int v : {8, 3}) {
        SCOPED_TRACE(v);
        f.setVersion(v);
        make(d, 7);
        auto* box = qobject_cast<QComboBox*>(enter(1, 5));
        ASSERT_NE(box, nullptr);
        box->addItem("Выбрать файл…");
        chooser.chooseMany(files);
        box->setCurrentIndex(box->count() - 1);
        emit box->activated(box->count() - 1);
        QApplication::processEvents();
        if (v == 8) {
            EXPECT_EQ(grid().text(1, 5), files[0]);
            ASSERT_EQ(grid().rows(), 5);
            EXPECT_EQ(grid().text(3, 5), files[1]);
            EXPECT_EQ(grid().text(4, 5), files[2]);
            EXPECT_EQ(grid().text(4, 0), "4");
        } else {
            EXPECT_EQ(grid().text(1, 5), files.join("|"));
            EXPECT_EQ(grid().rows(), 3);
        }
        EXPECT_EQ(editorAt(1, 5), nullptr) << "the editor is closed";
    }
}

TEST_F(GridCellEditors, RowCommandsOfTheGrid) {
    for (int r = 1; r <= 2; ++r)
        grid().setText(r, 1, QString::number(r));
    view->setCurrentGridCell(1, 1);
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(view->insertRows());
    ASSERT_EQ(grid().rows(), 4);
    EXPECT_EQ(grid().text(2, 1), "1");
    view->setCurrentGridCell(1, 1);
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(view->deleteRows(false));
    EXPECT_EQ(grid().rows(), 3);
    EXPECT_EQ(grid().text(1, 1), "1");
    EXPECT_EQ(view->currentIndex().row(), 0);
}

// The Insert key over three selected rows of the whole width inserts them at once: the grid's
// model is reset once, numbered rows and all, rather than once for each row.
TEST_F(GridCellEditors, InsertOverSeveralRowsResetsTheModelOnce) {
    grid().setRows(5);
    for (int r = 1; r <= 4; ++r)
        grid().setText(r, 1, QString::number(r));
    view->setFocus();
    view->setCurrentGridCell(2, 1);
    grid().rowSel = 4;
    grid().colSel = grid().cols() - 1;
    QSignalSpy resets(view->gridModel(), &QAbstractItemModel::modelReset);
    QSignalSpy headers(view->gridModel(), &QAbstractItemModel::headerDataChanged);
    prompter.answer(Answer::Ok);
    QTest::keyClick(view.get(), Qt::Key_Insert);
    EXPECT_EQ(prompter.texts(), QStringList{"Вставить строки - нажмите \"Ok\", не выполнять вставку - нажмите \"Отмена\"?"});
    ASSERT_EQ(grid().rows(), 8);
    EXPECT_EQ(grid().text(1, 1), "1");
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(grid().text(r, 1), "") << r;
    EXPECT_EQ(grid().text(5, 1), "2");
    EXPECT_EQ(grid().text(7, 1), "4");
    EXPECT_EQ(grid().text(7, 0), "7");
    EXPECT_EQ(view->gridModel()->rowCount(), 7);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(headers.count(), 0) << "the new row numbers come with the reset";
}

// A text longer than the column's limit (an import, a calculation, a plan file) survives
// entering its cell and leaving it with an arrow key; the limit only stops further typing.
TEST_F(GridCellEditors, ALongerTextIsKeptByEnteringAndLeavingItsCell) {
    make(limited, 3);
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    const QString longer = QStringLiteral("77.1 зона первая");
    for (int col : {1, 2}) {
        SCOPED_TRACE(col == 1 ? "text editor" : "list editor");
        view->closeFloatingEditor();
        grid().setText(1, col, longer);
        plan.УстановитьПланИзменен(false);
        QWidget* editor = enter(1, col);
        ASSERT_NE(editor, nullptr);
        QWidget* target = typingTarget(editor);
        EXPECT_EQ(grid().text(1, col), longer) << "entering cuts nothing";
        // A key in the cell, then an arrow key out of it.
        QTest::keyClick(target, Qt::Key_End);
        QTest::keyClick(target, Qt::Key_Down);
        EXPECT_EQ(grid().text(1, col), longer);
        EXPECT_FALSE(plan.ПланИзменен()) << "an editor left as it was writes nothing";
        EXPECT_NE(std::make_pair(grid().row, grid().col), std::make_pair(1, col)) << "the arrow left the cell";

        // Further typing is stopped; deleting shortens, and the freed place takes no more.
        view->closeFloatingEditor();
        editor = enter(1, col);
        target = typingTarget(editor);
        QTest::keyClick(target, Qt::Key_End);
        QTest::keyClicks(target, "x");
        EXPECT_EQ(grid().text(1, col), longer);
        QTest::keyClick(target, Qt::Key_Home);
        QTest::keyClick(target, Qt::Key_Right);
        QTest::keyClick(target, Qt::Key_Backspace);
        auto* line = qobject_cast<QLineEdit*>(target);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->cursorPosition(), 0) << "the caret stays where the user works";
        QTest::keyClicks(target, "y");
        EXPECT_EQ(grid().text(1, col), longer.mid(1));
        EXPECT_TRUE(plan.ПланИзменен());
        QTest::keyClick(target, Qt::Key_Down);
        EXPECT_EQ(grid().text(1, col), longer.mid(1)) << "leaving cuts nothing either";

        // A short text takes up to the limit.
        view->closeFloatingEditor();
        grid().setText(2, col, QString());
        editor = enter(2, col);
        QTest::keyClicks(typingTarget(editor), "abcdef");
        EXPECT_EQ(grid().text(2, col), "abcd");
    }
}

namespace {

namespace grid_cell_editors_test {

// Clicks of the mouse on a cell until its editor is laid: the first makes it current, the second
// lays its editor (hidden over a column of no width).
QWidget* clickTwice(GridView& view, int row, int col) {
    return onscreen::clickForEditor(&view, view.gridModel()->index(row - 1, col - 1));
}

}  // namespace grid_cell_editors_test

// A text column whose description gives it no width (a column the layout keeps for the program)
// takes no typing even where the grid shows it; its neighbour does.
TEST_F(GridCellEditors, TheEditorOfAColumnOfNoWidthIsDisabled) {
    const int hidden = f.addField(РазделСодержание, "СДСкрытые", "Таблица");
    f.addColumns("СДСкрытые", {{.key = "СДВидна", .caption = "Видна"}, {.key = "СДСкрыта", .caption = "Скрыта", .width = "0"}});
    make(hidden, 3);
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    for (const auto& [col, enabled] : {std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(col);
        view->closeFloatingEditor();
        QWidget* editor = grid_cell_editors_test::clickTwice(*view, 1, col);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->isEnabled(), enabled);
    }
}

// The drop-down of a style column narrower than its items is as wide as its longest item.
TEST_F(GridCellEditors, TheListOfANarrowStyleColumnShowsItsItemsWhole) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    const int symbol = 3, colour = 4;
    for (const int col : {symbol, colour}) {
        SCOPED_TRACE(col);
        grid().setColWidth(col, 300);
        view->applyColumnWidths();
        view->closeFloatingEditor();
        auto* box = qobject_cast<QComboBox*>(grid_cell_editors_test::clickTwice(*view, 1, col));
        ASSERT_NE(box, nullptr);
        ASSERT_LT(box->width(), box->view()->sizeHintForColumn(0));
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(modal::waitFor([&] { return list->isVisible(); }));
        EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
        if (col == symbol && !qEnvironmentVariable("TESSERA_SCREENSHOTS").isEmpty())
            list->window()->grab().save(qEnvironmentVariable("TESSERA_SCREENSHOTS") + "/narrow-style-column-list.png");
        box->hidePopup();
    }
}

}  // namespace
