/*
 * Drives the dialogs reached from the main window's commands as a user would and checks what they
 * leave in the plan: a symbol put into a field or a block of cells, a font picked for a field, a
 * snippet inserted from a popup menu. Each test installs the answer to a modal dialog first and
 * only then clicks, since the click does not return until that dialog closes. The fixture gives
 * the tests a shown window over the program-wide plan, and resets that plan's changed mark, its
 * file and the remembered symbol on both sides of a test so that none leaks into the next.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

#include "support/ProgramPlanFile.h"
#include "xmleditor/widgets/XmlEditorWindow.h"
#include "platform/CodePage.h"

#include "app/Globals.h"
#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "print/FontAndSymbolChoice.h"
#include "print/TextSnippets.h"
#include "print/widgets/FontDialog.h"
#include "print/widgets/SnippetMenu.h"
#include "print/widgets/SymbolDialog.h"
#include "support/ActiveWindow.h"
#include "support/QtPrinters.h"
#include "support/DialogDriver.h"

namespace {

// Answers the next modal dialog of type D with `act`; whatever stays open is cancelled. The
// answer holds while the driver it gives lives.
template <typename D>
[[nodiscard]] std::unique_ptr<modal::Driver> answer(std::function<void(D&)> act) {
    auto driver = std::make_unique<modal::Driver>();
    // The callback is moved into the driver, but what it captures by reference is not: locals such
    // as `title` or `first` must outlive the driver.
    driver->on<D>([act = std::move(act)](D& dialog) {
        act(dialog);
        // A callback that failed to close its dialog would leave the test stuck in the dialog's
        // event loop, so it is rejected here.
        if (dialog.isVisible())
            dialog.reject();
        return true;
    });
    return driver;
}

void chooseRow(QListWidget* list, int row, QPushButton* ok) {
    list->setCurrentRow(row);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// The main window on a plan with a formed plot and the engineer's conclusion added.
class PrintDialogCommands : public testing::Test {
protected:
    void SetUp() override {
        // The setting, the plan file and the remembered symbol are put in place before the window
        // is built, so that it starts from them. Symbol 0 is what lets a test rely on the first
        // symbol being selected.
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        ЗапомнитьПоследнийСимвол(0);
        window = std::make_unique<MainWindow>();
        window->resize(1200, 900);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Kept rather than asserted: a platform may refuse activation, and only the tests that
        // need the keyboard check it.
        active = QTest::qWaitForWindowActive(window.get(), modal::kAMomentMs);
        for (const char* key : {"ЗаключениеИнженера", "ОбразуемыеУчастки"}) {
            SectionEditorEngine& engine = window->editorEngine();
            // The add command receives the engine and no section key, so the section's tab has to
            // be selected beforehand.
            engine.выбратьВкладку(engine.последняяВкладкаРаздела(key));
            // A section whose instance 1 already exists is left alone; adding again would give a
            // second one.
            if (!currentPlan().ЭкземплярыРазделов(НомерРаздела(key), 1)) {
                QString name;
                ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
            }
            QApplication::processEvents();
        }
        // Adding sections is part of the setup, so the mark is cleared here; a test that later
        // finds the plan changed knows its own action did it.
        currentPlan().УстановитьПланИзменен(false);
    }
    void TearDown() override {
        // The window goes first, while the plan it shows is still intact; the shared state is
        // reset after it.
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
        сброситьФайлПланаПрограммы();
        ЗапомнитьПоследнийСимвол(0);
    }
    void showSection(const QString& key) {
        SectionEditorEngine& engine = window->editorEngine();
        engine.выбратьВкладкуКомандой(engine.последняяВкладкаРаздела(key));
        QApplication::processEvents();
    }
    void reveal(int n) {
        const int s = window->editorEngine().текущийРаздел();
        const int start = window->editorEngine().descriptions().НачалоРаздела(s);
        // Scrolls to one row above the element, counted from the section's start: with the start
        // at 20, index 25 gives 4, while index 20 gives -1, which is raised to 0.
        window->sectionEditor()->pageScrollBar()->setValue(std::max(0, ИндексОписания(n) - start - 1));
        QApplication::processEvents();
    }
    QWidget* control(int n, int kind = 0) { return window->sectionEditor()->Элемент(n, kind); }
    bool focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        // Focus changes may be delivered through events, so they are processed before the result
        // is compared.
        QApplication::processEvents();
        return QApplication::focusWidget() == w;
    }
    // The toolbar's symbol button, clicked.
    void pressKeySim() {
        QAction* action = window->commandTable().button("keySim");
        ASSERT_NE(action, nullptr);
        // The button may be missing or hidden, for example when the toolbar is too narrow; the
        // action is then triggered directly, and the test does not depend on the window's width.
        QWidget* button = window->commandBar()->widgetForAction(action);
        if (button && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            action->trigger();
    }

    // Declared before the window, so it is destroyed after it and can still answer while the
    // window closes.
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    bool active = false;
};

}  // namespace

TEST_F(PrintDialogCommands, KeySimPutsTheChosenSymbolIntoTheField) {
    NEED_ACTIVE();
    showSection("ОбразуемыеУчастки");
    const int n = НомерЭлемента(1, НомерЗакладки("ОУНомерЗемУч"));
    auto* box = qobject_cast<QLineEdit*>(control(n));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(focus(box));
    box->setText("ab");
    // The caret stands between the two letters, so the result shows insertion at the caret, not at
    // the end or over the text.
    box->setCursorPosition(1);
    QString title;
    auto driver = answer<SymbolDialog>([&](SymbolDialog& d) {
        title = d.windowTitle();
        QTest::mouseClick(d.okButton(), Qt::LeftButton);  // Корень, selected at the first opening
    });
    pressKeySim();
    EXPECT_EQ(title, "Вставка символа");
    EXPECT_EQ(box->text(), "a<sqrt>b");
    EXPECT_EQ(currentPlan().value(n), "a<sqrt>b");
    // Cancel inserts nothing.
    driver = answer<SymbolDialog>([](SymbolDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); });
    pressKeySim();
    EXPECT_EQ(currentPlan().value(n), "a<sqrt>b");
    // A single field takes the symbol without a question, unlike a block of cells.
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(PrintDialogCommands, KeySimFillsTheSelectedCellsAfterTheQuestion) {
    NEED_ACTIVE();
    showSection("ЧертежУчастков");
    auto* view = qobject_cast<GridView*>(control(НомерЭлемента(1, НомерЗакладки("ЧУТочки"))));
    ASSERT_NE(view, nullptr);
    TextGrid* grid = view->grid();
    grid->setRows(4);
    view->setFocus();
    view->setCurrentGridCell(1, 2);
    // Setting the current cell may already have opened its editor; a second one is not requested.
    if (!view->indexWidget(view->currentIndex()))
        view->edit(view->currentIndex());
    QWidget* cellEditor = view->indexWidget(view->currentIndex());
    ASSERT_NE(cellEditor, nullptr);
    ASSERT_EQ(cellEditor->objectName(), "txtEdit");
    ASSERT_TRUE(focus(cellEditor));
    // The current cell (1, 2) is one corner of the block and this is the opposite one: rows 1 to 2
    // by columns 2 to 3, four cells.
    grid->rowSel = 2;
    grid->colSel = 3;
    prompter.answer(Answer::Yes);
    auto driver = answer<SymbolDialog>([](SymbolDialog& d) { chooseRow(d.list(), 2, d.okButton()); });
    pressKeySim();
    EXPECT_EQ(prompter.texts(), QStringList{"Вставить символ в выделенные ячейки?"});
    for (int r = 1; r <= 2; ++r)
        for (int c = 2; c <= 3; ++c)
            EXPECT_EQ(grid->text(r, c), QString(QChar(0xB1))) << r << "," << c;
    // Row 3 lies just below the block and must stay empty.
    EXPECT_EQ(grid->text(3, 2), "");
}

TEST_F(PrintDialogCommands, TheFontFieldsBrowseButtonOpensTheFontDialog) {
    // The expected names come from the same function on the same families, so the test holds
    // whatever fonts are installed.
    const QStringList fonts = СписокШрифтов(QFontDatabase::families());
    if (fonts.isEmpty())
        GTEST_SKIP() << "the platform lists no font";
    showSection("Содержание");
    const int n = НомерЗакладки("МПШрифтТочек");
    ASSERT_GE(n, 0);
    // The button must be scrolled into view, or the mouse click would have nothing visible to land
    // on.
    reveal(n);
    auto* button = qobject_cast<QPushButton*>(control(n, 3));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QString first;
    auto driver = answer<FontDialog>([&](FontDialog& d) {
        first = d.list()->currentItem()->text();
        chooseRow(d.list(), d.list()->count() - 1, d.okButton());
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The field names no listed font yet, so the dialog falls back to Times New Roman, or to the
    // first font where that is absent.
    EXPECT_EQ(first, fonts.contains("Times New Roman") ? QString("Times New Roman") : fonts.first());
    EXPECT_EQ(currentPlan().value(n), fonts.last());
    // Opened again on that font, cancelled: the field keeps it.
    driver = answer<FontDialog>([&](FontDialog& d) {
        first = d.list()->currentItem()->text();
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(first, fonts.last());
    EXPECT_EQ(currentPlan().value(n), fonts.last());
}

TEST_F(PrintDialogCommands, ARightClickAndF9OnTheConclusionPopUpTheSnippets) {
    showSection("ЗаключениеИнженера");
    const int n = НомерЭлемента(1, НомерЗакладки("ЗИ"));
    auto* memo = qobject_cast<QPlainTextEdit*>(control(n));
    ASSERT_NE(memo, nullptr);
    reveal(n);
    // A right click on the field, through its window as the mouse gives it.
    QWindow* handle = memo->window()->windowHandle();
    ASSERT_NE(handle, nullptr);
    // The click is sent to the native window, so the point inside the field is converted to that
    // window's coordinates.
    const QPoint at = memo->viewport()->mapTo(memo->window(), QPoint(10, 10));
    QTest::mouseClick(handle, Qt::RightButton, {}, at);
    SnippetMenu* snippets = window->shell().snippetMenu();
    ASSERT_NE(snippets, nullptr);
    QMenu* menu = snippets->menu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(window->shell().ЭлементМеню, n);
    EXPECT_EQ(snippets->фрагменты().size(), 3);
    if (const QByteArray folder = qgetenv("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
        QApplication::processEvents();
        menu->grab().save(QString::fromLocal8Bit(folder) + "/zi-menu.png");
        // The screen as the user sees it, the menu over the window.
        if (QScreen* screen = window->screen(); screen && QGuiApplication::platformName() != "offscreen")
            screen->grabWindow(0).save(QString::fromLocal8Bit(folder) + "/zi-menu-screen.png");
    }
    // The first item goes in at the caret.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(snippets->пункты()[0]).center());
    EXPECT_FALSE(menu->isVisible());
    // The plan stores line breaks as CR LF, so the default lines are joined that way for the
    // comparison.
    const QString snippet = ФрагментыТекста::СтрокиПоУмолчанию().join("\r\n");
    EXPECT_EQ(currentPlan().value(n), snippet);
    EXPECT_TRUE(currentPlan().ПланИзменен());

    // F9 on the field pops up the same menu; "Редактировать шаблон" opens the snippet file in
    // the program's XML text editor, in text mode.
    NEED_ACTIVE();
    // Only the F9 half depends on keyboard focus, so the activity check stands just above and the
    // mouse half runs without it.
    ASSERT_TRUE(focus(memo));
    QTest::keyClick(memo, Qt::Key_F9);
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(snippets->пункты()[2]).center());
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("\n").toStdString();
    // The editor is not handed back by the command, so it is looked for among the visible
    // top-level windows.
    XmlEditorWindow* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<XmlEditorWindow*>(w); e && e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    const QString snippetFile = ФрагментыТекста::ПутьФайла();
    EXPECT_EQ(editor->windowTitle(), "Межевой план: " + snippetFile);
    EXPECT_TRUE(editor->простойТекст());
    QFile file(snippetFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text box gives its lines separated by LF alone, so the file's CR LF pairs are reduced
    // before comparing.
    EXPECT_EQ(editor->textBox()->toPlainText(), CodePage::decode(file.readAll()).replace("\r\n", "\n"));
    editor->close();
    // Opening the template for editing must not touch the text already inserted in the plan.
    EXPECT_EQ(currentPlan().value(n), snippet);
}
