/*
 * Drives the "keyCopyXML" command in a real main window, checking how the XML document of one
 * table row is copied into another. A test puts focus on a field and runs the command; the
 * document chooser is answered by a handler registered beforehand, questions go to a scripted
 * prompter, and the resulting decision ends in a recording editor. That editor writes the copy
 * into the current plan's grid, so the checks can compare both the decision and the cells. The
 * plan is reached through currentPlan() and outlives the window, which is why setup and teardown
 * both reset its changed flag.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include "MainWindowOnScreen.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorOpeners.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/EditCommand.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/frmInsertXml.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/Buttons.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"

namespace {

// The sub-document editor as the edit command sees it: remembers what it was asked and
// writes the copy into the row as the real editor does on OK.
class RecordingSubdocEditor final : public РедакторПоддокумента {
public:
    bool открыть(const РешениеРедактирования& decision, bool itsCopy) override {
        decisions.append(decision);
        copies.append(itsCopy);
        // Records are kept even when nothing is written: the grid must exist, the row must lie
        // below header row 0, and the decision must carry a text.
        if (TextGrid* grid = currentPlan().grid(decision.kMain); grid && decision.rowMain > 0 && decision.текстКопии) {
            // "Договор, № 5 от 10.03.2015" gives columns 1 and 2. With "Договор" alone, value(1)
            // yields an empty string rather than failing, so column 2 is cleared.
            const QStringList parts = decision.описаниеКопии.split(", ");
            grid->setText(decision.rowMain, 1, parts.value(0));
            grid->setText(decision.rowMain, 2, parts.value(1));
            grid->setText(decision.rowMain, 3, *decision.текстКопии);
        }
        return true;
    }
    // Parallel to copies: the same index in both lists belongs to the same call.
    QList<РешениеРедактирования> decisions;
    QList<bool> copies;
};

// Answers the document chooser once it is shown: the texts it lists, then OK on the given
// entry or Cancel.
void answerChooser(modal::Driver& driver, QStringList& listed, std::optional<int> choose) {
    // The handler keeps a reference to listed, so the list must outlive the driver; the tests
    // declare it first for that reason. The choice is held by value.
    driver.on<frmInsertXml>([&listed, choose](frmInsertXml& dialog) {
        for (int i = 0; i < dialog.doc()->count(); ++i)
            listed.append(dialog.doc()->itemText(i));
        if (choose) {
            dialog.doc()->setCurrentIndex(*choose);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the signal is raised by hand.
            emit dialog.doc()->activated(*choose);
        }
        buttonWithText(dialog, choose ? "ОК" : "Отмена")->click();
        return true;
    });
}

class DocumentCopyCommandTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the window is constructed, so that the value is already there for any code
        // that reads it during construction.
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        active = показатьАктивным(*window);
        window->editCommand().setSubDocumentEditor(&editor);
        показать("ИсходныеДанные");
        documents = НомерЭлемента(1, НомерЗакладки("ИДДокументы"));
        TextGrid* grid = currentPlan().grid(documents);
        ASSERT_NE(grid, nullptr);
        // Row 1 is a complete source, row 2 stays empty as the usual target, and row 3 has a name
        // but only "-" as its XML.
        grid->setRows(4);
        grid->setText(1, 1, "Договор");
        grid->setText(1, 2, "№ 5 от 10.03.2015");
        grid->setText(1, 3, "<Document><CodeDocument>555001000000</CodeDocument><ENTER><Number>5</Number></Document>");
        grid->setText(3, 1, "Выписка");
        grid->setText(3, 2, "-");
        grid->setText(3, 3, "-");
        // Comes after the filling, so that a later check of the flag reflects the command and not
        // this preparation.
        currentPlan().УстановитьПланИзменен(false);
    }
    void TearDown() override {
        // The window goes first, while the editor it was given a pointer to is still alive. The
        // member order guarantees the same, since window is declared after editor.
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }

    void показать(const QString& section) { показатьРаздел(*window, section); }
    // The user stands on a row of the documents table and presses "Копировать из...".
    void copyIntoRow(int row) {
        // A failed assertion here leaves only this helper; the calling test goes on.
        GridView* view = window->sectionEditor()->gridOf(documents);
        ASSERT_NE(view, nullptr);
        currentPlan().grid(documents)->row = row;
        view->setFocus();
        // Lets pending focus events be handled before the command looks for the field in focus.
        QApplication::processEvents();
        window->commandTable().button("keyCopyXML")->trigger();
    }
    TextGrid& grid() { return *currentPlan().grid(documents); }

    TemporarySettings settings;
    ScriptedPrompter prompts;
    RecordingSubdocEditor editor;
    std::unique_ptr<MainWindow> window;
    int documents = -1;
    // Result of activating the window in SetUp. The command finds its target through keyboard
    // focus, so every test skips itself when this is false.
    bool active = false;
};

TEST_F(DocumentCopyCommandTest, ARowOfTheSourceDocumentsIsCopiedIntoAnotherRowThroughTheChooserAndTheEditor) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    ASSERT_TRUE(window->commands().зарегистрирована("keyCopyXML"));
    QStringList listed;
    modal::Driver driver;
    // Must be registered before the command starts, because the chooser opens and is answered
    // while copyIntoRow is still running.
    answerChooser(driver, listed, 0);
    copyIntoRow(2);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
    // Row 3's "-" counts as empty in a candidate; the target row is never offered.
    EXPECT_EQ(listed, QStringList{"Договор, № 5 от 10.03.2015"});
    ASSERT_EQ(editor.decisions.size(), 1);
    const РешениеРедактирования& d = editor.decisions.first();
    EXPECT_TRUE(editor.copies.first());
    EXPECT_EQ(d.редактор, Редактор::ПоддокументСтроки);
    EXPECT_EQ(d.kMain, documents);
    EXPECT_EQ(d.rowMain, 2);
    EXPECT_EQ(d.sRVers, "InputData/Documents/Document08");
    // The copy loses the <ENTER> marker that stands before <Number> in the source, while row 1
    // itself keeps it, as checked further down.
    EXPECT_EQ(d.текстКопии, std::optional<QString>("<Document><CodeDocument>555001000000</CodeDocument><Number>5</Number></Document>"));
    EXPECT_EQ(d.описаниеКопии, "Договор, № 5 от 10.03.2015");
    EXPECT_EQ(d.ячейкиКопии.value("ИДДНаимДокумента"), "Договор");
    EXPECT_EQ(d.ячейкиКопии.value("ИДДРеквДокумента"), "№ 5 от 10.03.2015");
    EXPECT_EQ(grid().text(2, 1), "Договор");
    EXPECT_EQ(grid().text(2, 3), *d.текстКопии);
    EXPECT_EQ(grid().text(1, 3), "<Document><CodeDocument>555001000000</CodeDocument><ENTER><Number>5</Number></Document>");
    // Once the command is over, no current field or row may remain set; -1 stands for none in
    // both.
    EXPECT_EQ(window->editCommand().ТекущееПоле, -1);
    EXPECT_EQ(window->editCommand().ТекущаяСтрока, -1);
}

TEST_F(DocumentCopyCommandTest, AFilledRowAsksFirstAndCancelAnywhereLeavesThePlanAsItWas) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    // The filled target row (its "-" XML counts as filled): Cancel on the question.
    prompts.answer(Answer::Cancel);
    copyIntoRow(3);
    EXPECT_EQ(prompts.texts(), QStringList{"Заменять сведения электронного документа в данной строке?"});
    // Cancel in the chooser.
    QStringList listed;
    modal::Driver driver;
    answerChooser(driver, listed, std::nullopt);
    copyIntoRow(2);
    // One entry proves that the chooser really opened, so the second cancel happened there and not
    // earlier. Row 2 is empty, so no question comes before it.
    EXPECT_EQ(listed.size(), 1);
    EXPECT_TRUE(editor.decisions.isEmpty());
    EXPECT_FALSE(currentPlan().ПланИзменен());
    EXPECT_EQ(grid().text(2, 1), "");
    EXPECT_EQ(grid().text(3, 1), "Выписка");
}

TEST_F(DocumentCopyCommandTest, TheHeaderRowStandsForRowOneAndTheEditingWritesThere) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    // Row 1 is emptied so that it can be the target without a replacement question, and row 2
    // becomes the only source. Its second column stays blank, which is why the chooser lists
    // "Договор" with no comma.
    grid().setText(1, 1, "");
    grid().setText(1, 2, "");
    grid().setText(1, 3, "");
    grid().setText(2, 1, "Договор");
    grid().setText(2, 3, "<Document/>");
    const QString header = grid().text(0, 1);
    QStringList listed;
    modal::Driver driver;
    answerChooser(driver, listed, 0);
    copyIntoRow(0);
    EXPECT_EQ(listed, QStringList{"Договор"});
    ASSERT_EQ(editor.decisions.size(), 1);
    EXPECT_EQ(editor.decisions.first().rowMain, 1);
    // The header text was saved before the copy; writing to row 0 instead of row 1 would show up
    // here.
    EXPECT_EQ(grid().text(0, 1), header);
    EXPECT_EQ(grid().text(1, 3), "<Document/>");
    EXPECT_EQ(grid().text(1, 1), "Договор");
}

TEST_F(DocumentCopyCommandTest, WithoutAFieldInFocusOrWithAFieldOfNoDocumentItSaysSo) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    window->planNameBox()->setFocus();
    QApplication::processEvents();
    // Run by name through the command registry rather than by the button, with focus in the plan
    // name box, which is no field of the section.
    window->commands().выполнить("keyCopyXML");
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().text, "Сначала выберите показатель для копирования.");
    EXPECT_EQ(prompts.shown().first().icon, MessageIcon::Warning);

    // A plain field of a repeatable section: the message and the hint about the other tabs.
    prompts.clear();
    показать("ОбразуемыеУчастки");
    QWidget* area = window->sectionEditor()->Элемент(НомерЭлемента(1, НомерЗакладки("ОУПлощадьЗемУч")));
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = window->sectionEditor()->pageScrollBar();
    // A widget can take focus only while visible, so the page is scrolled step by step until the
    // field appears; the maximum ends the loop if it never does.
    while (!area->isVisible() && bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
    // A disabled widget would ignore setFocus, and the command would then not see this field.
    area->setEnabled(true);
    area->setFocus();
    QApplication::processEvents();
    window->commands().выполнить("keyCopyXML");
    ASSERT_EQ(prompts.shown().size(), 1) << prompts.texts().join('\n').toStdString();
    EXPECT_EQ(prompts.shown().first().text,
              "Поле не содержит сведений электронного документа!\r\nЕсли Вы хотите скопировать сведения, содержащиеся на "
              "другой вкладке данного раздела, нажмите кнопку \"Копировать из другой вкладки...\".");
    EXPECT_TRUE(editor.decisions.isEmpty());
}

}  // namespace
