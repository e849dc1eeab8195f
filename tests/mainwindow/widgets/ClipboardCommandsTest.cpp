#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cmath>

#include "app/NumberText.h"
#include "app/widgets/ChoiceDialog.h"
#include "calc/AccuracyFormulas.h"
#include "calc/ContourList.h"
#include "editor/GridCellEditing.h"
#include "export/SchemaModel.h"
#include "export/ValueText.h"
#include "support/DecimalReadings.h"
#include "support/DialogDriver.h"
#include "support/GridOnScreen.h"
#include "support/HeldService.h"
#include "support/ModalWindows.h"
#include "calc/ListChoice.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/ClipboardCommands.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/TableCopies.h"

namespace {

// The main window on the formed plot's tab, the clipboard kept in memory.
class ClipboardInWindow : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        window = std::make_unique<MainWindow>();
        window->resize(1200, 800);
        window->show();
        clipInstalled.install(clip);
        commands = window->findChild<ClipboardCommands*>();
        ASSERT_NE(commands, nullptr);
        SectionEditorEngine& engine = window->editorEngine();
        engine.выбратьВкладку(engine.последняяВкладкаРаздела("ОбразуемыеУчастки"));
        if (!currentPlan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 1)) {
            QString name;
            ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
        }
        QApplication::processEvents();
        currentPlan().УстановитьПланИзменен(false);
    }
    void TearDown() override {
        clipInstalled.reset();
        window.reset();
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }
    template <typename T>
    T* control(const QString& key) {
        const int d = НомерЗакладки(key);
        EXPECT_GE(d, 0) << key.toStdString();
        return qobject_cast<T*>(window->sectionEditor()->Элемент(НомерЭлемента(1, d), 0));
    }
    static void focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        if (QApplication::focusWidget() != w && !(w->focusProxy() && QApplication::focusWidget() == w->focusProxy()))
            QApplication::setActiveWindow(w->window()), w->setFocus(), QApplication::processEvents();
    }
    bool run(const QString& key) { return window->commands().выполнить(key); }
    // The point table emptied to one row, its first cell current, and the clipboard's text (with
    // the HTML a word processor puts beside it; the HTML alone for a null text) pasted with
    // Shift+Insert, a question answered Yes.
    void pasteIntoEmptyTable(GridView* view, const QString& text, const QString& html = {}, bool ctrlV = false) {
        TextGrid* grid = view->grid();
        grid->setRows(2);
        for (int col = 1; col < grid->cols(); ++col)
            grid->setText(1, col, QString());
        grid->row = grid->rowSel = 1;
        grid->col = grid->colSel = 1;
        focus(view);
        if (text.isNull())
            clip.setHtmlOnly(html);
        else
            clip.setTextAndHtml(text, html);
        prompter.clear();
        prompter.answer(Answer::Yes);
        if (ctrlV)
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    }
    // The formed plot's point table with the focus; none where the platform gives no focus.
    GridView* focusedPointTable() {
        GridView* view = control<GridView>("ОУТочкиЗемУч");
        EXPECT_NE(view, nullptr);
        if (view)
            focus(view);
        return view && QApplication::focusWidget() == view ? view : nullptr;
    }

    std::unique_ptr<MainWindow> window;
    MemoryClipboard clip;
    HeldService<Service<Clipboard>> clipInstalled;
    ClipboardCommands* commands = nullptr;
    ScriptedPrompter prompter;
};

}  // namespace

TEST_F(ClipboardInWindow, CommandsAreRegistered) {
    for (const char* key : {"Copy", "Paste", "PasteKey", "keyCopyFrom"})
        EXPECT_TRUE(window->commands().зарегистрирована(key)) << key;
    // The calculations choose from a list in the choice dialog.
    EXPECT_TRUE(выборИзСписка().доступен());
}

TEST_F(ClipboardInWindow, TheTabStripCopiesItsCaption) {
    QTabBar* tabs = window->tabBar();
    focus(tabs);
    if (QApplication::focusWidget() != tabs)
        GTEST_SKIP() << "the platform gives no focus";
    run("Copy");
    EXPECT_EQ(clip.text(), tabs->tabText(tabs->currentIndex()));
    EXPECT_EQ(window->statusPanel().currentStatus(), "Копирование в буфер обмена выполнено.");
    // Paste there takes nothing.
    run("Paste");
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка не выполнена.");
}

TEST_F(ClipboardInWindow, TwoLinesIntoASingleLineFieldJoinedClipboardKept) {
    auto* box = control<QLineEdit>("ОУНомерЗемУч");
    ASSERT_NE(box, nullptr);
    focus(box);
    if (QApplication::focusWidget() != box)
        GTEST_SKIP() << "the platform gives no focus";
    box->setText("abcdef");
    box->setSelection(1, 3);
    clip.setText("x\r\ny");
    run("PasteKey");
    EXPECT_EQ(box->text(), "ax yef");
    EXPECT_EQ(box->cursorPosition(), 4);
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(clip.text(), QStringLiteral("x\r\ny"));
    EXPECT_EQ(currentPlan().value(ЭлементНомер(box)), "ax yef");
    EXPECT_TRUE(currentPlan().ПланИзменен());
    clip.clear();
    run("Paste");
    EXPECT_EQ(window->statusPanel().currentStatus(), "Буфер обмена пуст. Вставка не выполнена.");
}

// A paste the box does not take is not called a success: a field filled through its window
// (read-only) keeps its text and the status says the paste was not done; a box whose length
// takes part of the text says so.
TEST_F(ClipboardInWindow, APasteTheFieldDoesNotTakeSaysSo) {
    auto* box = control<QLineEdit>("ОУНомерЗемУч");
    ASSERT_NE(box, nullptr);
    focus(box);
    if (QApplication::focusWidget() != box)
        GTEST_SKIP() << "the platform gives no focus";
    // A box that takes no typing (as one filled through its window): its text stays.
    box->setText(":ЗУ9");
    box->setReadOnly(true);
    clip.setText("г. Москва, ул. Тверская, д. 8");
    run("Paste");
    EXPECT_EQ(box->text(), ":ЗУ9");
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка не выполнена: поле не принимает вставляемый текст.");
    // A box whose length takes part of the text.
    box->setReadOnly(false);
    box->setText("");
    box->setMaxLength(4);
    clip.setText(":ЗУ12345");
    run("Paste");
    EXPECT_EQ(box->text(), ":ЗУ1");
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка выполнена не полностью: поле приняло не весь текст.");
    clip.setText(":ЗУ2");
    box->selectAll();
    run("Paste");
    EXPECT_EQ(box->text(), ":ЗУ2");
    EXPECT_EQ(currentPlan().value(ЭлементНомер(box)), ":ЗУ2");
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка успешно выполнена.");
}

// A file box (the template of the title page, chosen with «Обзор...») takes no paste: its text
// stays and the status says which button fills it, as a refused paste into any field says why.
TEST_F(ClipboardInWindow, AFileBoxRefusesAPasteSayingWhichButtonFillsIt) {
    SectionEditorEngine& engine = window->editorEngine();
    engine.выбратьВкладку(engine.последняяВкладкаРаздела("ТитульныйЛист"));
    QApplication::processEvents();
    auto* box = control<QLineEdit>("ШБТитульный");
    ASSERT_NE(box, nullptr);
    box->show();
    focus(box);
    if (QApplication::focusWidget() != box)
        GTEST_SKIP() << "the platform gives no focus";
    const QString before = box->text();
    clip.setText("/home/engineer/Шаблоны/титульный.odt");
    for (const char* key : {"Paste", "PasteKey"}) {
        SCOPED_TRACE(key);
        run(key);
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(window->statusPanel().currentStatus(),
                  "Вставка не выполнена: значение этого поля задается кнопкой «Обзор...».");
    }
}

TEST_F(ClipboardInWindow, ABlockPastedIntoThePointTableAndCopiedBack) {
    GridView* view = control<GridView>("ОУТочкиЗемУч");
    ASSERT_NE(view, nullptr);
    focus(view);
    if (QApplication::focusWidget() != view)
        GTEST_SKIP() << "the platform gives no focus";
    TextGrid* grid = view->grid();
    grid->row = grid->rowSel = 1;
    grid->col = grid->colSel = 1;
    clip.setText("н1\t100.00\t200.00\r\nн2\t110.00\t210.00\r\nн3\t120.00\t220.00\r\n");
    prompter.answer(Answer::Yes);
    run("Paste");
    EXPECT_EQ(grid->text(3, 3), "220.00");
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка выполнена.");
    EXPECT_TRUE(currentPlan().ПланИзменен());
    QApplication::processEvents();
    if (const QByteArray folder = qgetenv("TESSERA_SCREENSHOTS"); !folder.isEmpty())
        window->grab().save(QString::fromLocal8Bit(folder) + "/pasted-point-table.png");
    // The block back.
    focus(view);
    grid->row = 1;
    grid->col = 1;
    grid->rowSel = 3;
    grid->colSel = 3;
    prompter.answer(Answer::Yes);
    run("Copy");
    EXPECT_EQ(clip.text(), QStringLiteral("н1\t100.00\t200.00\r\nн2\t110.00\t210.00\r\nн3\t120.00\t220.00"));
}

TEST_F(ClipboardInWindow, ASymbolGoesIntoTheFocusedFieldNotTheLastGrid) {
    GridView* view = control<GridView>("ОУТочкиЗемУч");
    ASSERT_NE(view, nullptr);
    window->editorEngine().FGIndex = view->elementNumber();
    TextGrid* grid = view->grid();
    grid->row = 1;
    grid->col = 1;
    grid->rowSel = 1;
    grid->colSel = 2;
    auto* box = control<QLineEdit>("ОУНомерЗемУч");
    focus(box);
    if (QApplication::focusWidget() != box)
        GTEST_SKIP() << "the platform gives no focus";
    box->setText("ab");
    box->setCursorPosition(1);
    commands->ВставитьСИМВ("<sqrt>");
    EXPECT_EQ(box->text(), "a<sqrt>b");
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(grid->text(1, 1), "");
}

TEST_F(ClipboardInWindow, ASymbolReplacesTheRememberedComboSelection) {
    QComboBox* combo = nullptr;
    for (QComboBox* c : window->sectionEditor()->findChildren<QComboBox*>())
        if (c->isVisible() && c->isEditable() && ЭлементНомер(c) >= 0) {
            combo = c;
            break;
        }
    if (!combo)
        GTEST_SKIP() << "no list field on the page";
    focus(combo);
    if (!combo->hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    combo->setEditText("один два");
    commands->КомбоНачалоВыделения = 5;
    commands->КомбоДлинаВыделения = 3;
    commands->ВставитьСИМВ("<deg>");
    EXPECT_EQ(combo->currentText(), "один <deg>");
}

TEST_F(ClipboardInWindow, CopyFromWithOneInstanceNamesTheSection) {
    focus(window->tabBar());
    if (QApplication::focusWidget() != window->tabBar())
        GTEST_SKIP() << "the platform gives no focus";
    if (currentPlan().existingInstances(РазделОбразуемыеУчастки).size() != 1)
        GTEST_SKIP() << "a second instance exists";
    run("keyCopyFrom");
    EXPECT_EQ(prompter.texts(),
              QStringList{"Копирование не выполнено, так как не найдены другие вкладки раздела \"Образуемые\"."});
}

TEST_F(ClipboardInWindow, CopyFromOpensTheChoiceDialog) {
    SectionEditorEngine& engine = window->editorEngine();
    QString name;
    ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
    QApplication::processEvents();
    focus(window->tabBar());
    if (QApplication::focusWidget() != window->tabBar())
        GTEST_SKIP() << "the platform gives no focus";
    QString caption;
    QStringList entries;
    modal::Driver driver;
    driver.on<FrmInput>([&](FrmInput& dialog) {
        caption = dialog.windowTitle();
        for (int i = 0; i < dialog.list()->count(); ++i)
            entries << dialog.list()->itemText(i);
        if (const QByteArray folder = qgetenv("TESSERA_SCREENSHOTS"); !folder.isEmpty())
            dialog.grab().save(QString::fromLocal8Bit(folder) + "/frmInput.png");
        dialog.cancelButton()->click();
        return true;
    });
    run("keyCopyFrom");
    EXPECT_EQ(caption, "Копировать все поля из раздела...");
    EXPECT_FALSE(entries.isEmpty());
    EXPECT_EQ(window->statusPanel().currentStatus(), "Копирование отменено.");
}

TEST_F(ClipboardInWindow, TheSecondFormedPlotTabCopiesItsNumberedCaption) {
    SectionEditorEngine& engine = window->editorEngine();
    QString name;
    ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
    QApplication::processEvents();
    const int last = engine.последняяВкладкаРаздела("ОбразуемыеУчастки");
    engine.выбратьВкладку(last);
    QApplication::processEvents();
    focus(window->tabBar());
    if (QApplication::focusWidget() != window->tabBar())
        GTEST_SKIP() << "the platform gives no focus";
    run("Copy");
    EXPECT_EQ(clip.text(), QStringLiteral("Образуемые (%1)").arg(engine.tabs()[last].instance));
}

TEST_F(ClipboardInWindow, ADateFieldCopiesDayMonthYearAndTakesOnlyADate) {
    SectionEditorEngine& engine = window->editorEngine();
    engine.выбратьВкладку(engine.последняяВкладкаРаздела("ТитульныйЛист"));
    QApplication::processEvents();
    const int d = НомерЗакладки("КИДата");
    ASSERT_GE(d, 0);
    auto* date = qobject_cast<QDateEdit*>(window->sectionEditor()->Элемент(НомерЭлемента(1, d), 0));
    ASSERT_NE(date, nullptr);
    // The field lies below the first screen of the page.
    date->show();
    focus(date);
    if (!date->hasFocus())
        GTEST_SKIP() << "the platform gives no focus: "
                     << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
                     << " visible " << date->isVisible();
    date->setDate(QDate(2024, 3, 7));
    run("Copy");
    EXPECT_EQ(clip.text(), QStringLiteral("07.03.2024"));
    clip.setText("не дата");
    run("Paste");
    EXPECT_EQ(date->date(), QDate(2024, 3, 7));
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка не выполнена: в буфере обмена не дата в виде ДД.ММ.ГГГГ.");
    clip.setText("01.12.2025");
    run("Paste");
    EXPECT_EQ(date->date(), QDate(2025, 12, 1));
    EXPECT_EQ(currentPlan().value(НомерЭлемента(1, d)), "01.12.2025");
}

// Points copied from a Windows program (CR LF), a Linux editor or terminal (LF) or an old Mac
// program (CR) paste alike through Shift+Insert: five points, five rows, every column in place.
TEST_F(ClipboardInWindow, FivePointsPasteAsFiveRowsWhateverTheirLineEnds) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    const QStringList points{"н1\t465123.45\t1234567.89\t0.10\tМеталлический штырь",
                             "н2\t465133.45\t1234567.89\t0.10\tМеталлический штырь",
                             "н3\t465133.45\t1234577.89\t0.10\tМеталлический штырь",
                             "н4\t465123.45\t1234577.89\t0.10\tМеталлический штырь",
                             "н5\t465123.45\t1234567.89\t0.10\tМеталлический штырь"};
    QList<QStringList> expected;
    for (const QString& point : points)
        expected << point.split('\t');
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(QString(end).toLatin1().toHex().toStdString());
        TextGrid* grid = view->grid();
        pasteIntoEmptyTable(view, points.join(QString::fromLatin1(end)) + QString::fromLatin1(end));
        EXPECT_EQ(prompter.texts(), QStringList{"Выделенная Вами область меньше вставляемой. Расширить выделенную "
                                                "область? \"Да\" - расширить, \"Нет\" - вставить только в выделенную "
                                                "область, \"Отмена\" - не вставлять."});
        ASSERT_EQ(grid->rows(), 6);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(grid->text(r + 1, c + 1), expected[r][c]) << r << ' ' << c;
        EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка выполнена.");
    }
}

// One text, one stored number: typed into a point table's X cell (the cell's leave step), pasted
// into it alone or in a block, written into the XML, and, as a point's Mt, in the area error and
// its formula (F9): each way gives the number the same text typed gives.
TEST_F(ClipboardInWindow, OneTextGivesOneNumberWhicheverWayItComes) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    TextGrid* grid = view->grid();
    SectionEditorEngine& engine = window->editorEngine();
    const int n = view->elementNumber();
    SchemaNode decimal;
    decimal.found = true;
    decimal.baseType = "decimal";
    decimal.fractionDigits = 2;
    for (const DecimalReading& reading : decimalReadings()) {
        SCOPED_TRACE(reading.text.toStdString());
        // Typed: the cell's leave step.
        grid->setRows(2);
        grid->row = grid->rowSel = 1;
        grid->col = grid->colSel = 2;
        grid->setText(1, 2, reading.text);
        ЯчейкиТаблицы::ПокинутьЯчейку(engine.plan(), engine.descriptions(), n);
        EXPECT_EQ(grid->text(1, 2), reading.stored) << "typed";
        // Pasted into the one cell, then as a block of X and Y.
        grid->setText(1, 2, QString());
        clip.setText(reading.text);
        run("Paste");
        EXPECT_EQ(grid->text(1, 2), reading.stored) << "pasted";
        grid->col = grid->colSel = 2;
        clip.setText(reading.text + '\t' + reading.text + "\r\n");
        prompter.answer(Answer::Yes);
        run("Paste");
        EXPECT_EQ(grid->text(1, 2), reading.stored) << "pasted block";
        EXPECT_EQ(grid->text(1, 3), reading.stored) << "pasted block";
        // Exported.
        EXPECT_EQ(decimalForXml(reading.text, 2), reading.stored) << "exported";
        EXPECT_EQ(valueForXml(reading.text, decimal, false), reading.stored) << "exported";
        // F9 reads a coordinate the table holds as the same number.
        EXPECT_EQ(ФиксированныйОтНуля(ЧислоСЗапятой(reading.text), 2), reading.stored) << "F9";
        // As a mean square error: the area's error and the formula take the Mt the table shows.
        const double value = ЧислоСЗапятой(reading.text);
        if (std::abs(value) < 100) {
            EXPECT_EQ(ФиксированныйОтНуля(ОкруглитьПогрешностьТочек(value), 2), reading.stored) << "F9";
            EXPECT_TRUE(ФормулаТочек(value, true).endsWith(")=" + reading.stored)) << ФормулаТочек(value, true).toStdString();
        }
    }
}

namespace {

// The bytes LibreOffice Calc put on the clipboard (tests/data/editor, see its README), as text.
QString clipboardFixture(const char* name) {
    QFile file(QStringLiteral(TESSERA_TEST_DATA_DIR "/editor/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// The data rows of a grid, their cells from column 1 to `lastColumn` joined by «|».
QStringList gridRows(const TextGrid& grid, int lastColumn) {
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= lastColumn; ++c)
            cells << grid.text(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

}  // namespace

// Six points copied from LibreOffice Calc and pasted with Shift+Insert: in Calc's quoted form a
// fixing holds a line break (н2, н5) or a Tab (н3) inside its quotes; in its plain form Calc wrote
// blanks there. Either way every point keeps its own row, its X, Y and Mt in their columns, and
// the line break or Tab inside a cell becomes one blank.
TEST_F(ClipboardInWindow, SpreadsheetCellsWithLineBreaksKeepEveryPointInItsRow) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    const QStringList places{"н1|465123.45|1234567.89|0.10", "н2|465133.45|1234567.89|0.10",
                             "н3|465133.45|1234577.89|0.10", "н4|465123.45|1234577.89|0.10",
                             "н5|465123.45|1234567.89|0.10", "н6|465113.45|1234567.89|0.10"};
    struct Case {
        const char* fixture;
        QStringList fixings;
    };
    const Case cases[] = {
        {"calc-points-quoted.txt",
         {"Металлический штырь", "Металлический штырь", "Штырь с табуляцией", "Штырь \"М12\"", "\"М12\" шуруп",
          "Металлический штырь"}},
        {"calc-points-plain.txt",
         {"Металлический штырь", "Металлический штырь", "Штырь с табуляцией", "Штырь \"М12\"", "\"М12\" шуруп",
          "Металлический штырь"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TextGrid* grid = view->grid();
        pasteIntoEmptyTable(view, clipboardFixture(c.fixture));
        QStringList expected;
        for (int i = 0; i < places.size(); ++i)
            expected << places[i] + u'|' + c.fixings[i];
        EXPECT_EQ(gridRows(*grid, 5), expected);
        EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка выполнена.");
    }
    // One cell of two lines, copied alone from Calc, into one cell: its words stay apart.
    TextGrid* grid = view->grid();
    grid->row = grid->rowSel = 2;
    grid->col = grid->colSel = 5;
    focus(view);
    clip.setText(clipboardFixture("calc-one-cell-quoted.txt"));
    prompter.clear();
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(grid->text(2, 5), "Металлический штырь");
}

// The point whose fixing held a Tab inside its quotes in Calc's copy, copied again by the program
// (Ctrl+C over its row) and pasted (Shift+Insert) into another row: the row is as many cells as
// the table's, and the fixing arrives whole, not cut at the Tab with the cells after it moved.
TEST_F(ClipboardInWindow, ACellWithATabFromASpreadsheetCopiesAndPastesBackWhole) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    TextGrid* grid = view->grid();
    pasteIntoEmptyTable(view, clipboardFixture("calc-points-quoted.txt"));
    ASSERT_EQ(grid->text(3, 5), "Штырь с табуляцией");
    const QString row3 = gridRows(*grid, grid->cols() - 1).value(2);

    // Row 3 selected whole and copied by the program.
    grid->row = 3;
    grid->col = 1;
    grid->rowSel = 3;
    grid->colSel = grid->cols() - 1;
    focus(view);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QString copied = clip.text().value_or(QString());
    EXPECT_EQ(copied.count(u'\t'), grid->cols() - 2) << copied.toStdString();

    // Pasted into a new last row.
    grid->setRows(grid->rows() + 1);
    const int last = grid->rows() - 1;
    grid->row = grid->rowSel = last;
    grid->col = grid->colSel = 1;
    focus(view);
    prompter.clear();
    prompter.answer(Answer::Yes);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(gridRows(*grid, grid->cols() - 1).value(last - 1), row3);
    EXPECT_EQ(grid->text(last, 5), "Штырь с табуляцией");
}

// A table of three points copied in LibreOffice Writer and pasted with Shift+Insert: Writer's plain
// text holds one cell a line, the table itself is the HTML beside it. Its cells go into their
// columns (a cell of two paragraphs on one line); the plain text alone is pasted as the one
// column it is, and the status says so.
TEST_F(ClipboardInWindow, AWriterTablePastesIntoItsColumns) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    const QString plain = clipboardFixture("writer-points-plain.txt");
    ASSERT_FALSE(plain.contains(u'\t'));
    TextGrid* grid = view->grid();
    pasteIntoEmptyTable(view, plain, clipboardFixture("writer-points.html"));
    EXPECT_EQ(gridRows(*grid, 5),
              (QStringList{"н1|465123.45|1234567.89|0.10|Металлический штырь",
                           "н2|465133.45|1234567.89|0.10|Металлический штырь", "н3|465133.45|1234577.89|0.10|Штырь"}));
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка выполнена.");

    pasteIntoEmptyTable(view, plain);
    EXPECT_EQ(grid->text(1, 1), "н1");
    EXPECT_EQ(grid->text(2, 1), "465123,45");
    EXPECT_EQ(grid->text(1, 2), "");
    EXPECT_EQ(window->statusPanel().currentStatus(),
              "Вставка выполнена. В тексте буфера обмена нет знаков табуляции: он вставлен в один столбец, строка "
              "текста в строку таблицы.");
}

// The same table with a Tab typed in н2's fixing, copied in Writer: its plain text holds that one
// Tab, its lines still the table's cells one by one. Shift+Insert pastes the HTML's cells into
// their columns, the Tab one blank; a clipboard that holds the HTML alone is read the same way,
// and one whose HTML has no text says so.
TEST_F(ClipboardInWindow, AWriterTableWithATabInACellPastesIntoItsColumns) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    const QString plain = clipboardFixture("writer-points-tab-plain.txt");
    const QString html = clipboardFixture("writer-points-tab.html");
    ASSERT_EQ(plain.count(u'\t'), 1);
    const QStringList table{"н1|465123.45|1234567.89|0.10|Металлический штырь",
                            "н2|465133.45|1234567.89|0.10|Металлический штырь", "н3|465133.45|1234577.89|0.10|Штырь"};
    TextGrid* grid = view->grid();
    pasteIntoEmptyTable(view, plain, html);
    EXPECT_EQ(gridRows(*grid, 5), table);
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка выполнена.");

    pasteIntoEmptyTable(view, QString(), html);
    EXPECT_EQ(gridRows(*grid, 5), table);
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка выполнена.");

    clip.setHtmlOnly("<html><body><p><img src=\"plan.png\"/></p></body></html>");
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(gridRows(*grid, 5), table);
    EXPECT_EQ(window->statusPanel().currentStatus(), "В буфере обмена только HTML без текста. Вставка не выполнена.");
    if (!screenshotFolder().isEmpty())
        window->grab().save(screenshotFolder() + "/paste-html-without-text.png");
}

namespace {

// A row of a copy as the point table keeps it: X, Y and Mt (columns 2 to 4) take numbers only,
// stored with a point and two decimals; another text there is refused and the cell stays empty.
QString какВТаблицеТочек(const QString& row, QStringList& refused) {
    QStringList cells = row.split(u'|');
    for (int i = 1; i <= 3 && i < cells.size(); ++i) {
        if (cells[i].isEmpty())
            continue;
        bool ok = false;
        const double number = QString(cells[i]).remove(u' ').remove(QChar(0xA0)).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            refused << cells[i];
        cells[i] = ok ? QString::number(number, 'f', 2) : QString();
    }
    return cells.join(u'|');
}

}  // namespace

// Every table copied in Writer and Calc, and a browser's, pasted into the formed plot's point
// table with Shift+Insert and with Ctrl+V: each value lands in its row and column (a line break or
// paragraph in a cell one blank, merged cells keeping the columns after them), Calc's text is kept
// with its numbers, and the status says what the copy held that was left out (the text around the
// table, the second table), which heading words the number columns refused, and which rows a cell
// merged over rows left empty.
TEST_F(ClipboardInWindow, TablesFromWriterCalcAndABrowserArriveCellForCell) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    TextGrid* grid = view->grid();
    for (const КопияТаблицы& copy : копииТаблиц()) {
        const QString name = QString::fromLatin1(copy.файл);
        const QString plain = байтыКопии(name + "-plain.txt");
        const QString html = байтыКопии(name + ".html");
        ASSERT_FALSE(plain.isEmpty()) << copy.файл;
        ASSERT_FALSE(html.isEmpty()) << copy.файл;
        QStringList expected, refused;
        for (const QString& row : copy.строки)
            expected << какВТаблицеТочек(row, refused);
        for (const bool ctrlV : {false, true}) {
            SCOPED_TRACE(std::string(copy.файл) + (ctrlV ? ", Ctrl+V" : ", Shift+Insert"));
            pasteIntoEmptyTable(view, plain, html, ctrlV);
            EXPECT_EQ(gridRows(*grid, 5), expected);
            const QString status = window->statusPanel().currentStatus();
            EXPECT_TRUE(status.startsWith("Вставка выполнена.")) << status.toStdString();
            EXPECT_TRUE(status.endsWith(copy.примечание.isEmpty() ? QStringLiteral(".") : copy.примечание))
                << status.toStdString();
            EXPECT_TRUE(status.contains(словаОбъединений(copy, *grid))) << status.toStdString();
            if (!refused.isEmpty())
                EXPECT_TRUE(status.contains(u'«' + refused.first() + u'»')) << status.toStdString();
            else
                EXPECT_FALSE(status.contains("Не вставлено")) << status.toStdString();
            if (!screenshotFolder().isEmpty() && !ctrlV)
                window->grab().save(screenshotFolder() + "/paste-" + name + ".png");
        }
    }
}

// X and Y copied from Calc in the Russian format («465 143,45», the groups set apart by U+00A0)
// and pasted with Ctrl+V are stored whole, as the coordinate import reads them, not 465.00.
TEST_F(ClipboardInWindow, GroupedNumbersFromARussianSpreadsheetArriveWhole) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    const QString copied = clipboardFixture("calc-grouped-ru.txt");
    ASSERT_TRUE(copied.contains(QChar(0x00A0)));
    TextGrid* grid = view->grid();
    grid->row = grid->rowSel = 1;
    grid->col = grid->colSel = 1;
    clip.setText(copied);
    prompter.answer(Answer::Yes);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(gridRows(*grid, 3), (QStringList{"н1|465143.45|1234567.89", "н2|465153.45|1234577.89"}));
}

// A point list from a text editor whose first line is the contour's marker alone («:ЗУ1(2)»,
// no Tab), LF after each line, pasted with Shift+Insert: the block is as wide as its widest
// line, so every coordinate arrives.
TEST_F(ClipboardInWindow, AMarkerLineFirstLeavesEveryCoordinateInTheBlock) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    TextGrid* grid = view->grid();
    grid->row = grid->rowSel = 1;
    grid->col = grid->colSel = 1;
    clip.setText(":ЗУ1(2)\nн1\t465123.45\t1234567.89\t0.10\nн2\t465133.45\t1234567.89\t0.10\n");
    prompter.answer(Answer::Yes);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(gridRows(*grid, 4),
              (QStringList{":ЗУ1(2)|||", "н1|465123.45|1234567.89|0.10", "н2|465133.45|1234567.89|0.10"}));
    EXPECT_EQ(window->statusPanel().currentStatus(), "Вставка выполнена.");
}

// One bound and one reading for X, typed (keys into the cell's editor, then Enter) and pasted
// (Shift+Insert): a text that is no number, or a number beyond a thousand million metres, is
// refused and the status says why (the bound named); typed or pasted alone, the cell keeps what it
// held; in a block that writes the rest of the row, the cell is left empty. An exponent reads as
// the same number by all ways.
TEST_F(ClipboardInWindow, TypedAndPastedCoordinatesFollowOneRule) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    TextGrid* grid = view->grid();
    struct Case {
        const char* text;
        const char* stored;  // nothing: refused
        const char* why = "не является числом";
    };
    const char* beyond = "больше допустимого по модулю (1 000 000 000)";
    const Case cases[] = {
        {"465abc", nullptr},
        {"1000000000.005", nullptr, beyond},
        {"-1000000000.01", nullptr, beyond},
        {"1e308", nullptr},
        {"12 34", nullptr},
        {"1000000000", "1000000000.00"},
        {"1,5E3", "1500.00"},
        {"-2.5e2", "-250.00"},
    };
    const QString caption = grid->text(0, 2).simplified();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QString stored = c.stored ? QString::fromUtf8(c.stored) : QStringLiteral("7.00");
        // Typed.
        view->closeFloatingEditor();
        grid->setText(1, 2, QStringLiteral("7.00"));
        focus(view);
        view->setCurrentGridCell(1, 2);
        view->edit(view->currentIndex());
        auto* edit = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(grid->text(1, 2), stored) << "typed";
        if (!c.stored) {
            EXPECT_EQ(window->statusPanel().currentStatus(),
                      QString("Значение «%1» %2 и в графу «%3» не записано.").arg(text, c.why, caption));
        }
        // Pasted into the one cell, and in a block.
        view->closeFloatingEditor();
        grid->setText(1, 2, QStringLiteral("7.00"));
        focus(view);
        grid->row = grid->rowSel = 1;
        grid->col = grid->colSel = 2;
        clip.setText(text);
        QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(grid->text(1, 2), stored) << "pasted";
        grid->setText(1, 2, QStringLiteral("7.00"));
        grid->row = grid->rowSel = 1;
        grid->col = grid->colSel = 1;
        clip.setText("н1\t" + text + "\t1234567.89\r\n");
        prompter.answer(Answer::Yes);
        QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(grid->text(1, 2), c.stored ? stored : QString()) << "pasted block";
        EXPECT_EQ(grid->text(1, 3), "1234567.89");
        if (!c.stored) {
            EXPECT_EQ(window->statusPanel().currentStatus(),
                      QString("Вставка выполнена. Не вставлено, так как %1: строка 1, графа «%2»: «%3» (ячейка "
                              "оставлена пустой).")
                          .arg(c.why, caption, text));
        }
    }
}

// A number an older paste left with an exponent goes out in the decimal form the schema takes.
TEST(ExportedNumbers, AnExponentGoesOutAsADecimal) {
    SchemaNode decimal;
    decimal.found = true;
    decimal.baseType = "decimal";
    decimal.fractionDigits = 2;
    EXPECT_EQ(valueForXml("1E9", decimal, false), "1000000000");
    EXPECT_EQ(valueForXml("1,5E3", decimal, false), "1500");
    EXPECT_EQ(valueForXml("465\u202F143,455", decimal, false), "465143.46");
    EXPECT_EQ(valueForXml("465abc", decimal, false), "465abc");
}

// Ctrl+C right after a block paste whose size question the user answered in the real message
// box: the grid has the focus back, so the copy takes its cells.
TEST_F(ClipboardInWindow, CopyRightAfterAPasteThatAskedTakesTheGridsCells) {
    GridView* view = focusedPointTable();
    if (!view)
        GTEST_SKIP() << "the platform gives no focus";
    RealDialogs dialogs;
    TextGrid* grid = view->grid();
    grid->row = grid->rowSel = 1;
    grid->col = grid->colSel = 1;
    clip.setText("н1\t10.00\nн2\t20.00\n");
    {
        modal::Driver driver;
        driver.on<QMessageBox>([](QMessageBox& box) {
            EXPECT_TRUE(modal::click(&box, "Да"));
            return true;
        });
        QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_TRUE(driver.done());
    }
    QApplication::processEvents();
    EXPECT_EQ(grid->text(2, 2), "20.00");
    modal::Driver driver;
    driver.on<QMessageBox>([](QMessageBox& box) {
        EXPECT_TRUE(modal::click(&box, "Да"));
        return true;
    });
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(window->statusPanel().currentStatus(), "Копирование в буфер обмена выполнено.");
    EXPECT_EQ(clip.text(), QStringLiteral("н1\t10.00\r\nн2\t20.00"));
}

namespace {

// «Нет» in the copy question over a block the engineer selected with the mouse copies the cell
// where the selection began, whether the block was dragged from it or Shift+clicked from it.
TEST_F(ClipboardInWindow, NoInTheCopyQuestionCopiesTheCellWhereTheSelectionBegan) {
    for (const bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "drag" : "Shift+click");
        GridView* view = focusedPointTable();
        if (!view)
            GTEST_SKIP() << "the platform gives no focus";
        RealDialogs dialogs;
        TextGrid* grid = view->grid();
        grid->setRows(std::max(grid->rows(), 4));
        const char* texts[][2] = {{"н1", "10.00"}, {"н2", "20.00"}, {"н3", "30.00"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                grid->setText(r + 1, c + 1, QString::fromUtf8(texts[r][c]));
        QWidget* viewport = view->viewport();
        // From «н1» (row 1, column 1) to «30.00» (row 3, column 2).
        if (drag) {
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onscreen::centreOf(view, 1, 1));
            QTest::mouseMove(viewport, onscreen::centreOf(view, 2, 2));
            QTest::mouseMove(viewport, onscreen::centreOf(view, 3, 2));
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onscreen::centreOf(view, 3, 2));
        } else {
            ASSERT_NE(onscreen::clickCell(view, 1, 1), nullptr);
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, onscreen::centreOf(view, 3, 2));
        }
        QApplication::processEvents();
        ASSERT_EQ(view->selectionModel()->selectedIndexes().size(), 6);
        ASSERT_EQ(QApplication::focusWidget(), view);
        QString question;
        modal::Driver driver;
        driver.on<QMessageBox>([&](QMessageBox& box) {
            question = box.text();
            EXPECT_TRUE(modal::click(&box, "Нет"));
            return true;
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(driver.done());
        EXPECT_TRUE(question.startsWith("Скопировать все выделенные ячейки")) << question.toStdString();
        EXPECT_EQ(window->statusPanel().currentStatus(), "Копирование в буфер обмена выполнено.");
        EXPECT_EQ(clip.text(), QStringLiteral("н1"));
        // The grid's own selection stays as the engineer made it.
        EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 6);
    }
}

}  // namespace
