/*
 * Runs a live section editor over an in-memory plan and checks both directions: input given to the
 * controls arrives in the plan, and values set in the plan show in the controls. The fixture joins
 * plan, descriptions, engine, editor and instance commands, then builds a new plan, so a test
 * starts on the title sheet. Controls are looked up by element number and part. The plan's grids
 * keep headings in row 0 and column 0 while the Qt model starts at the first data cell, so plan
 * cell (1, 2) is model index (0, 1). Layout tests resize the window to force or prevent scrolling.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QStyleOptionViewItem>

#include <memory>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>

#include "editor/ElementFamilies.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/TextGridModel.h"
#include "model/SectionTable.h"
#include "plan/PlanBuilder.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "support/SampleDescriptions.h"

namespace {

// Sends one key press for each character straight to the widget. The key code is 0 and the
// character travels as the event's text, which is what a Qt line edit inserts, so Cyrillic needs
// no keyboard layout and the widget needs no focus. An empty text sends nothing.
void typeInto(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

// Qt gives the wheel angle in eighths of a degree, so 120 is one notch of a common mouse and a
// negative delta turns the wheel towards the user. The pixel delta stays empty, leaving the angle
// as the sole measure of the step. sendEvent delivers at once, so the effect can be checked on the
// next line.
void turnWheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Sets up a shown editor with a fresh plan for each test. The engine works on the fixture's own
// plan and descriptions, so a test may change either directly and look at the result in the
// editor, or the other way round.
class SectionEditorTest : public testing::Test {
protected:
    // The editor is sized and shown before the plan is built. Qt reports a child as visible when
    // its ancestors are shown too, so without show() the isVisible checks of the tests would fail
    // for controls that are on the page.
    SectionEditorTest() : engine(plan, descriptions), editor(engine), commands(engine) {
        SettingsStore::setValue("User", "QNewPart", "0");
        editor.resize(900, 700);
        editor.show();
        engine.ПостроитьНовыйПлан();
    }
    // Gives the index that выбратьВкладку takes, or -1 when no tab has the caption. The whole
    // caption must match, so "Образуемые" does not find "Образуемые (31)".
    int tabOf(const QString& caption) const {
        for (int i = 0; i < engine.tabs().size(); ++i)
            if (engine.tabs()[i].caption == caption)
                return i;
        return -1;
    }

    // Members are built in this order and destroyed in reverse. The temporary settings come first
    // so that they are in place before anything else is made. The plan and the descriptions must
    // precede the engine, and the engine must precede the editor and the commands, because each is
    // constructed from the ones before it.
    TemporarySettings settings;
    ScriptedPrompter prompter;
    RecordingStatusSink status;
    SampleDescriptions descriptions;
    PlanDocument plan;
    SectionEditorEngine engine;
    SectionEditor editor;
    SectionInstanceCommands commands;
};

}  // namespace

// The second argument of Элемент picks a part of the element: left out it gives the value control,
// 1 the caption label, 2 the hint under the field and 3 the button. A part or instance without a
// control gives a null pointer.
TEST_F(SectionEditorTest, ANewPlanShowsTheTabsAndTheTitleSheet) {
    QTabBar* tabs = editor.tabBar();
    ASSERT_EQ(tabs->count(), ЧислоРазделов);
    for (int s = 0; s < ЧислоРазделов; ++s)
        EXPECT_EQ(tabs->tabText(s), РазделЯрлык(s));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(editor.page()->title(), "Общие сведения о кадастровых работах");
    EXPECT_EQ(editor.pageScrollBar()->maximum(), 0) << "the title sheet fits the page";

    auto* text = qobject_cast<QLineEdit*>(editor.Элемент(descriptions.titleText));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->objectName(), "Text1");
    EXPECT_EQ(qobject_cast<QLabel*>(editor.Элемент(descriptions.titleText, 1))->text(),
              "! * Заказчик кадастровых работ");
    EXPECT_TRUE(editor.Элемент(descriptions.titleText, 2)->isVisible()) << "the hint under the field";
    EXPECT_GT(editor.Элемент(descriptions.titleText, 2)->y(), text->y());
    // Value column right of the caption column.
    EXPECT_GT(text->x(), editor.Элемент(descriptions.titleText, 1)->x());
    // Only the title sheet's controls exist so far.
    EXPECT_EQ(editor.Элемент(descriptions.parcelNumber + 1000), nullptr);
}

// The title sheet of the sample descriptions holds one element of each kind, so a single page is
// enough. The casts check the widget class as well: a control of the wrong class becomes a null
// pointer.
TEST_F(SectionEditorTest, ControlsOfEveryKind) {
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(editor.Элемент(descriptions.titleMemo)), nullptr);
    EXPECT_NE(qobject_cast<QComboBox*>(editor.Элемент(descriptions.titleCombo)), nullptr);
    auto* date = qobject_cast<QDateEdit*>(editor.Элемент(descriptions.titleDate));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->date(), QDate::currentDate());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(editor.Элемент(descriptions.titleYes))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(editor.Элемент(descriptions.titleNo))->isChecked());
    EXPECT_EQ(qobject_cast<QPushButton*>(editor.Элемент(descriptions.titleBrowse, 3))->text(), "Обзор...");
    // "Исправить": a hidden value box, an empty caption and the button "Заполнить".
    EXPECT_FALSE(editor.Элемент(descriptions.titleFill)->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(editor.Элемент(descriptions.titleFill, 1))->text(), "");
    EXPECT_EQ(qobject_cast<QPushButton*>(editor.Элемент(descriptions.titleFill, 3))->text(), "Заполнить");
    EXPECT_TRUE(editor.Элемент(descriptions.titleFill, 3)->isVisible());
    // "ТекстН": a hidden single-line box.
    EXPECT_EQ(editor.Элемент(descriptions.titleHidden)->objectName(), "Text1");
    EXPECT_FALSE(editor.Элемент(descriptions.titleHidden)->isVisible());
    // A caption element's value is its label, moved into the value column.
    EXPECT_EQ(editor.Элемент(descriptions.titleCaption), editor.Элемент(descriptions.titleCaption, 1));
    // A rule is a line and a calculated element has no control at all, so its lookup gives null.
    // The text field has a value, a caption and a hint but no button, hence null for parts 3 and
    // 4.
    EXPECT_EQ(editor.Элемент(descriptions.titleRule)->objectName(), "Line1");
    EXPECT_EQ(editor.Элемент(descriptions.titleCalc), nullptr);
    EXPECT_EQ(editor.Элемент(descriptions.titleText, 3), nullptr);
    EXPECT_EQ(editor.Элемент(descriptions.titleText, 4), nullptr);

    // The plan's heading row and column become the headers of the Qt model and are left out of its
    // cells. Section 0 of the horizontal header is therefore the plan's column 1, and section 0 of
    // the vertical header is row 1, captioned "1".
    GridView* grid = editor.gridOf(descriptions.titleTable);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->objectName(), "FG1");
    EXPECT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Наименование");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "1");
}

// Filling the list must not choose an entry: the box and the plan both stay empty until the index
// is set. Entry 1 is listed with its code, as "02 - Уточнение границ", while choosing entry 0 puts
// "Образование участка" into the plan, without a code.
TEST_F(SectionEditorTest, AListFieldListsItsClassifierAndStartsEmpty) {
    auto* combo = qobject_cast<QComboBox*>(editor.Элемент(descriptions.titleCombo));
    // Two entries: no search item before them.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "02 - Уточнение границ");
    EXPECT_EQ(combo->currentText(), "");
    EXPECT_EQ(plan.value(descriptions.titleCombo), "");
    combo->setCurrentIndex(0);
    EXPECT_EQ(plan.value(descriptions.titleCombo), "Образование участка");
}

// ЭлементНомер is the way back from a widget to its element. The value control and the caption
// label give the same number, for tables and check boxes too. A null pointer, or a widget that
// belongs to no element such as the tab strip, gives -1.
TEST_F(SectionEditorTest, TheElementNumbersOfControls) {
    EXPECT_EQ(editor.Элемент(-1), nullptr);
    for (int n : {descriptions.titleText, descriptions.titleTable, descriptions.titleYes}) {
        EXPECT_EQ(ЭлементНомер(editor.Элемент(n)), n);
        EXPECT_EQ(ЭлементНомер(editor.Элемент(n, 1)), n);
    }
    EXPECT_EQ(ЭлементНомер(nullptr), -1);
    EXPECT_EQ(ЭлементНомер(editor.tabBar()), -1);
}

TEST_F(SectionEditorTest, ValuesTypedIntoTheControlsReachThePlan) {
    // Building the plan and filling the controls must not count as an edit. Without this check the
    // changed flag tested after the typing could be left over from the set-up.
    ASSERT_FALSE(plan.ПланИзменен());
    typeInto(editor.Элемент(descriptions.titleText), "Иванов");
    EXPECT_EQ(plan.value(descriptions.titleText), "Иванов");
    EXPECT_TRUE(plan.ПланИзменен());

    // Qt separates the lines of a memo with a line feed, while the plan keeps carriage return plus
    // line feed. The editor converts on the way in, and the next test checks the way back.
    auto* memo = qobject_cast<QPlainTextEdit*>(editor.Элемент(descriptions.titleMemo));
    memo->setPlainText("строка 1\nстрока 2");
    EXPECT_EQ(plan.value(descriptions.titleMemo), "строка 1\r\nстрока 2");

    // The list field is editable: the typed text is not one of its entries, and it still reaches
    // the plan exactly as typed, without being completed to the entry it begins.
    auto* combo = qobject_cast<QComboBox*>(editor.Элемент(descriptions.titleCombo));
    typeInto(combo->lineEdit(), "Образование");
    EXPECT_EQ(plan.value(descriptions.titleCombo), "Образование");

    // Dates are kept as text in the order day, month, year with leading zeros: 5 March 2024
    // becomes "05.03.2024".
    qobject_cast<QDateEdit*>(editor.Элемент(descriptions.titleDate))->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(plan.value(descriptions.titleDate), "05.03.2024");

    qobject_cast<QCheckBox*>(editor.Элемент(descriptions.titleNo))->click();
    EXPECT_TRUE(plan.checked(descriptions.titleNo));

    // Model index (0, 1) is the first data row and the second data column, which the plan
    // addresses as row 1, column 2.
    GridView* grid = editor.gridOf(descriptions.titleTable);
    grid->model()->setData(grid->model()->index(0, 1), "№ 12", Qt::EditRole);
    EXPECT_EQ(plan.grid(descriptions.titleTable)->text(1, 2), "№ 12");
}

// Changes are made on the plan alone and read from the widgets right away, with no layout call and
// no turn of the event loop between them. A change of the plan therefore has to notify the editor
// synchronously.
TEST_F(SectionEditorTest, ThePlansValuesReachTheControls) {
    plan.setValue(descriptions.titleText, "Петров");
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor.Элемент(descriptions.titleText))->text(), "Петров");
    plan.setValue(descriptions.titleMemo, "а\r\nб");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(editor.Элемент(descriptions.titleMemo))->toPlainText(), "а\nб");
    plan.setChecked(descriptions.titleYes, false);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(editor.Элемент(descriptions.titleYes))->isChecked());
    plan.grid(descriptions.titleTable)->setText(1, 1, "Выписка");
    GridView* grid = editor.gridOf(descriptions.titleTable);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Выписка");
    // The plan's row count includes the heading row, so five rows in the plan are four in the
    // model.
    plan.grid(descriptions.titleTable)->setRows(5);
    EXPECT_EQ(grid->model()->rowCount(), 4);
}

// Element numbers grow by 1000 for each instance after the first: instance 31 starts at 30 * 1000
// = 30000 and instance 30 at 29000. From instance 31 on, the controls carry the names of the
// second arrays, "Text2" and "FG2", and their Index property holds the element number without the
// 30000.
TEST_F(SectionEditorTest, Instance31LivesInTheSecondArrays) {
    engine.выбратьВкладку(tabOf("Образуемые"));
    // The section starts without instances, so 31 additions end with number 31, which is also the
    // tab left current. A failed addition stops the test, since the numbers below would then name
    // other controls.
    for (int i = 0; i < 31; ++i) {
        QString name;
        ASSERT_TRUE(commands.ДобавитьРаздел(name, true));
    }
    EXPECT_EQ(editor.tabBar()->tabText(editor.tabBar()->currentIndex()), "Образуемые (31)");
    QWidget* number = editor.Элемент(30000 + descriptions.parcelNumber);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->objectName(), "Text2");
    EXPECT_EQ(number->property("Index").toInt(), descriptions.parcelNumber);
    EXPECT_EQ(ЭлементНомер(number), 30000 + descriptions.parcelNumber);
    EXPECT_TRUE(number->isVisible());
    // The instance left is off the page.
    EXPECT_FALSE(editor.Элемент(29000 + descriptions.parcelNumber)->isVisible());
    EXPECT_EQ(editor.gridOf(30000 + descriptions.parcelPoints)->objectName(), "FG2");
}

// A section without an instance still shows its page, with fields and captions disabled and the
// table's fixed text inactive. The pointer taken before the addition is used again after it, so
// the addition has to enable the existing control and not replace it.
TEST_F(SectionEditorTest, AnAbsentSectionShowsItsFieldsDisabled) {
    engine.выбратьВкладку(tabOf("Образуемые"));
    QWidget* number = editor.Элемент(descriptions.parcelNumber);
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->isVisible());
    EXPECT_FALSE(number->isEnabled());
    EXPECT_FALSE(editor.Элемент(descriptions.parcelNumber, 1)->isEnabled());
    EXPECT_FALSE(editor.gridOf(descriptions.parcelPoints)->gridModel()->fixedTextActive());
    EXPECT_FALSE(editor.Элемент(descriptions.titleText)->isVisible()) << "the title sheet is off the page";
    QString name;
    commands.ДобавитьРаздел(name, true);
    EXPECT_TRUE(number->isEnabled());
    EXPECT_TRUE(editor.gridOf(descriptions.parcelPoints)->gridModel()->fixedTextActive());
}

// A command that adds an instance without laying the page out (as the export adds the section
// «XML»): the page shown is laid out for it once the command is done, and no other page is; the
// layout is no edit of the plan. The addition of a section, which lays the page out itself, gets
// no second layout.
TEST_F(SectionEditorTest, ThePageShownIsLaidOutAgainWhenItsInstanceIsAdded) {
    const int shown = РазделОбразуемыеУчастки;
    const struct {
        const char* name;
        int gained;       // the section whose instance 1 the command adds
        bool byAddition;  // through «Добавить раздел»
        int layouts;      // of the page, once the command is done
    } cases[] = {
        {"the section shown, added by the model", shown, false, 1},
        {"another section", РазделИзмененныеУчастки, false, 0},
        {"the section shown, by the addition command", shown, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new plan drops the instance added by the case before. The two assertions on
        // ЭкземплярыРазделов confirm this, as a leftover instance would enable the field before
        // the command runs.
        engine.ПостроитьНовыйПлан();
        engine.выбратьВкладку(tabOf("Образуемые"));
        ASSERT_FALSE(plan.ЭкземплярыРазделов(shown, 1));
        ASSERT_FALSE(plan.ЭкземплярыРазделов(c.gained, 1));
        QWidget* number = editor.Элемент(descriptions.parcelNumber);
        ASSERT_TRUE(number->isVisible());
        ASSERT_FALSE(number->isEnabled());
        int layouts = 0;
        // The follower is called for each layout of the page and counts it through a reference to
        // the local variable, so it has to be taken off before that variable ends with the loop
        // pass.
        editor.setLayoutFollower([&layouts] { ++layouts; });
        if (c.byAddition) {
            QString name;
            ASSERT_TRUE(commands.ДобавитьРаздел(name, true));
        } else {
            plan.УстановитьЧислоЭкземпляров(c.gained, 1);
            plan.УстановитьЭкземпляр(c.gained, 1, true);
        }
        // The changed flag is taken after the command, which may set it, and before the pending
        // events run. The later comparison thus covers just what the layout does.
        const bool changed = plan.ПланИзменен();
        // Setting the count back to zero leaves out layouts made inside the command itself. What
        // processEvents adds is the delayed layout: one when the model gained the shown section's
        // instance, none for another section or after the addition command.
        layouts = 0;
        QApplication::processEvents();
        editor.setLayoutFollower({});
        EXPECT_EQ(layouts, c.layouts);
        // Fields become usable in the first and third cases, where the shown section gained its
        // instance. In the second case the page stays disabled, since another section got the
        // instance.
        EXPECT_EQ(number->isEnabled(), c.gained == shown);
        EXPECT_EQ(editor.Элемент(descriptions.parcelNumber, 1)->isEnabled(), c.gained == shown);
        EXPECT_EQ(editor.gridOf(descriptions.parcelPoints)->gridModel()->fixedTextActive(), c.gained == shown);
        EXPECT_EQ(plan.ПланИзменен(), changed) << "a layout is no edit";
        EXPECT_EQ(engine.текущийРаздел(), shown);
    }
}

// The scroll bar counts elements, not pixels. At value 2 the title caption and the first text
// field are hidden, not just moved out of sight, and the memo heads the page. The low window is
// needed to give the bar a range, as the sheet fits at full height.
TEST_F(SectionEditorTest, ScrollingByWholeElements) {
    editor.resize(900, 260);
    QScrollBar* scroll = editor.pageScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    QWidget* caption = editor.Элемент(descriptions.titleCaption);
    EXPECT_TRUE(caption->isVisible());
    scroll->setValue(2);
    EXPECT_FALSE(caption->isVisible());
    EXPECT_FALSE(editor.Элемент(descriptions.titleText)->isVisible());
    // The memo moves up to the page's top margin. Positions are laid out in twips, 15 to a pixel
    // here, so the margin of 300 twips is 300 / 15 = 20 pixels.
    QWidget* memo = editor.Элемент(descriptions.titleMemo);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_GE(engine.ПоследнийЭлементСтраницы, descriptions.titleMemo);
    // The first shown row starts at the top of the page (300 twips).
    EXPECT_EQ(memo->y(), 20);
}

// Where a wheel step goes depends on the widget under it: a field or the tab strip scrolls the
// page by one element, a list field ignores it so that its value is not changed by accident, and a
// table moves its current row.
TEST_F(SectionEditorTest, TheWheelScrollsThePageOrMovesTheGridRow) {
    editor.resize(900, 260);
    QApplication::setActiveWindow(&editor);
    QScrollBar* scroll = editor.pageScrollBar();
    QWidget* text = editor.Элемент(descriptions.titleText);
    text->setFocus();
    // Focus cannot be relied on with each Qt platform plugin. The checks below depend on it, so
    // the test is skipped and not failed when the field did not get it.
    if (QApplication::focusWidget() != text)
        GTEST_SKIP() << "the offscreen platform gave no keyboard focus";
    turnWheel(text, -120);
    EXPECT_EQ(scroll->value(), 1);
    EXPECT_EQ(QApplication::focusWidget(), editor.tabBar()) << "the wheel takes the focus to the tab strip";
    // A list field takes no wheel step.
    editor.Элемент(descriptions.titleCombo)->setFocus();
    turnWheel(editor.Элемент(descriptions.titleCombo), -120);
    EXPECT_EQ(scroll->value(), 1);
    editor.tabBar()->setFocus();
    turnWheel(editor.tabBar(), 120);
    EXPECT_EQ(scroll->value(), 0);

    // Back at full height the table is on the page again. Four rows in the plan are the heading
    // and data rows 1 to 3, so from row 1 one notch down leads to 2, further notches stop at 3,
    // and one notch up returns to 2.
    editor.resize(900, 700);
    GridView* grid = editor.gridOf(descriptions.titleTable);
    plan.grid(descriptions.titleTable)->setRows(4);
    grid->setCurrentGridCell(1, 1);
    grid->setFocus();
    turnWheel(grid->viewport(), -120);
    EXPECT_EQ(plan.grid(descriptions.titleTable)->row, 2);
    turnWheel(grid->viewport(), -240);
    turnWheel(grid->viewport(), -120);
    EXPECT_EQ(plan.grid(descriptions.titleTable)->row, 3) << "the last row stays";
    turnWheel(grid->viewport(), 120);
    EXPECT_EQ(plan.grid(descriptions.titleTable)->row, 2);
}

// The spinner acts on the table whose number is in FGIndex, set when a cell of it becomes current.
// The high window keeps the table on the page even at its largest size.
TEST_F(SectionEditorTest, TheRowSpinnerChangesTheVisibleRowsOfTheTableEnteredLast) {
    editor.resize(900, 1400);
    GridView* grid = editor.gridOf(descriptions.titleTable);
    grid->setCurrentGridCell(1, 1);
    ASSERT_EQ(engine.FGIndex, descriptions.titleTable);
    const int before = grid->height();
    QScrollBar* spinner = editor.rowSpinner();
    // One step takes the table to 5 visible rows and makes it 21 pixels higher, the height of one
    // row.
    spinner->setValue(spinner->value() + 1);  // the down arrow adds a row
    EXPECT_EQ(descriptions.ЗаклРазмер(descriptions.titleTable), "5");
    EXPECT_EQ(grid->height(), before + 21);
    // The size is held between 3 and 25 rows. Thirty steps up from 5 would give 35 and stop at 25;
    // thirty down from there would give -5 and stop at 3. The value is read again before each
    // step, so the loops do not rely on where the editor leaves the bar.
    for (int i = 0; i < 30; ++i)
        spinner->setValue(spinner->value() + 1);
    EXPECT_EQ(descriptions.ЗаклРазмер(descriptions.titleTable), "25");
    for (int i = 0; i < 30; ++i)
        spinner->setValue(spinner->value() - 1);
    EXPECT_EQ(descriptions.ЗаклРазмер(descriptions.titleTable), "3");
    // With the table off the page the spinner only records its value.
    engine.выбратьВкладку(tabOf("Содержание"));
    ASSERT_FALSE(grid->isVisible());
    spinner->setValue(spinner->value() + 1);
    EXPECT_EQ(descriptions.ЗаклРазмер(descriptions.titleTable), "3");
}

// Widths are in twips, so a tolerance of 15 is one pixel. The description gives the first data
// column 45 percent and the heading column 10. Column 1 of the plan's grid is entry 0 of
// ГрафШирина and section 0 of the Qt header.
TEST_F(SectionEditorTest, GridColumnsTakeTheirShareOfThePage) {
    GridView* grid = editor.gridOf(descriptions.titleTable);
    const TextGrid* cells = plan.grid(descriptions.titleTable);
    const double width = editor.gridWidthOf(descriptions.titleTable);
    EXPECT_EQ(width, editor.ТекущаяШиринаТаблицы());
    // Built from the window's width, laid out in whole pixels: within a pixel's worth.
    EXPECT_NEAR(cells->colWidth(1), width * 0.45, 15);
    EXPECT_NEAR(cells->colWidth(0), width * 0.10, 15);
    // The user's widths survive a resize as shares of the grid.
    const_cast<TextGrid*>(cells)->setColWidth(1, static_cast<int>(width * 0.30));
    // The resize turns the width set by hand into a share: 30 percent of the old grid becomes 30
    // percent of the wider one, and ГрафШирина(0) changes from "45" to "30" to match.
    editor.resize(1200, 700);
    const double wider = editor.gridWidthOf(descriptions.titleTable);
    EXPECT_GT(wider, width);
    EXPECT_NEAR(cells->colWidth(1), wider * 0.30, 1);
    EXPECT_EQ(descriptions.ГрафШирина(0), "30");
    EXPECT_NEAR(grid->horizontalHeader()->sectionSize(0), cells->colWidth(1) / 15.0, 1);
}

// The column width and the described share are both spoilt first, to 100 twips and "70". Getting
// 45 percent back in both places shows a real restore, not values that merely stayed as they were.
TEST_F(SectionEditorTest, WithoutTheWidthOptionEveryPassRestoresTheDescription) {
    plan.setChecked(descriptions.widthOption, false);
    TextGrid* cells = plan.grid(descriptions.titleTable);
    const double width = editor.gridWidthOf(descriptions.titleTable);
    cells->setColWidth(1, 100);
    descriptions.УстановитьГрафШирина(0, "70");
    bool byDescription = false;
    editor.ШиринаГраф(9000, byDescription, false);
    EXPECT_TRUE(byDescription) << "the caller's variable learns the description pass";
    EXPECT_EQ(descriptions.ГрафШирина(0), "45");
    EXPECT_EQ(editor.gridWidthOf(descriptions.titleTable), width) << "the grid keeps its width";
    EXPECT_NEAR(cells->colWidth(1), width * 0.45, 1);
    EXPECT_NEAR(cells->colWidth(0), width * 0.10, 1);
}

// The counterpart of the test before: with the option on, a width set by hand survives a new
// layout. It is not turned into a share either, so the description stays at "45" until a resize.
TEST_F(SectionEditorTest, WithTheWidthOptionALayoutWithoutAResizeChangesNoColumn) {
    ASSERT_TRUE(plan.checked(descriptions.widthOption));
    TextGrid* cells = plan.grid(descriptions.titleTable);
    cells->setColWidth(1, 777);
    engine.ПоказатьПоказанный();
    EXPECT_EQ(cells->colWidth(1), 777);
    EXPECT_EQ(descriptions.ГрафШирина(0), "45");
}

TEST_F(SectionEditorTest, AMinimisedWindowIsNotLaidOut) {
    editor.resize(900, 260);
    ASSERT_GT(editor.pageScrollBar()->maximum(), 0);
    // The scroll bar still takes its new value while the window is minimised, but the page does
    // not follow. A layout at value 1 would take the first element off and move the field, so an
    // unchanged rectangle shows that none ran. isVisibleTo asks whether the field itself was
    // hidden, apart from the state of the window.
    QWidget* text = editor.Элемент(descriptions.titleText);
    const QRect before = text->geometry();
    editor.setWindowState(Qt::WindowMinimized);
    if (!editor.isMinimized())
        GTEST_SKIP() << "the platform does not minimise windows";
    editor.pageScrollBar()->setValue(1);
    ASSERT_EQ(editor.pageScrollBar()->value(), 1);
    EXPECT_EQ(text->geometry(), before);
    EXPECT_TRUE(text->isVisibleTo(&editor));
}

// Both cells get the same picture number, so the difference comes from the kind of column: column
// 4 shows its style as an image, while column 1 holds plain text and ignores the picture.
TEST_F(SectionEditorTest, StyleCellsShowTheirPictures) {
    engine.выбратьВкладку(tabOf("Образуемые"));
    GridView* grid = editor.gridOf(descriptions.parcelPoints);
    ASSERT_NE(grid, nullptr);
    TextGrid* cells = plan.grid(descriptions.parcelPoints);
    cells->setText(1, 4, "окружн.");
    cells->setPicture(1, 4, 2);
    cells->setPicture(1, 1, 2);
    EXPECT_FALSE(grid->model()->index(0, 3).data(Qt::DecorationRole).value<QImage>().isNull());
    EXPECT_FALSE(grid->model()->index(0, 0).data(Qt::DecorationRole).isValid()) << "a text column shows none";
}

TEST_F(SectionEditorTest, FloatingCellEditorsByTheColumnsEditor) {
    engine.выбратьВкладку(tabOf("Образуемые"));
    GridView* grid = editor.gridOf(descriptions.parcelPoints);
    ASSERT_NE(grid, nullptr);
    // The delegate is called directly, without opening an editor in the view, so the test owns the
    // widgets it gets back. The unique pointers release them before the fixture destroys the grid,
    // whose viewport is their parent.
    QAbstractItemDelegate* delegate = grid->itemDelegate();
    const QStyleOptionViewItem option;

    const QModelIndex text = grid->model()->index(0, 0);
    std::unique_ptr<QWidget> txtEdit(delegate->createEditor(grid->viewport(), option, text));
    EXPECT_EQ(txtEdit->objectName(), "txtEdit");
    qobject_cast<QLineEdit*>(txtEdit.get())->setText("н1");
    delegate->setModelData(txtEdit.get(), grid->model(), text);
    EXPECT_EQ(plan.grid(descriptions.parcelPoints)->text(1, 1), "н1");

    // The symbol column gets a list in place of a text box, with "нет" first and "радиус..." last.
    // Entry 1 is an ordinary style, and its text is what setModelData writes to plan cell (1, 4).
    const QModelIndex symbol = grid->model()->index(0, 3);
    std::unique_ptr<QWidget> styles(delegate->createEditor(grid->viewport(), option, symbol));
    auto* combo = qobject_cast<QComboBox*>(styles.get());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->objectName(), "ICm1");
    EXPECT_EQ(combo->itemText(0), "нет");
    EXPECT_EQ(combo->itemText(combo->count() - 1), "радиус...");
    combo->setCurrentIndex(1);
    delegate->setModelData(combo, grid->model(), symbol);
    EXPECT_EQ(plan.grid(descriptions.parcelPoints)->text(1, 4), combo->itemText(1));
}
