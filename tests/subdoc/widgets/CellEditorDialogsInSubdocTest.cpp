#include "subdoc/widgets/SubdocWindowFixture.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/ClassifierSearchWindow.h"
#include "editor/widgets/EditCommand.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocReader.h"
#include "subdoc/widgets/PlanSubdocEditor.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "support/GridOnScreen.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The dialogs of the floating cell editors in the sub-document editor, and the sub-document
// editor opened from a cell of the main window, each from the real control with the real
// modal window answered as the user answers it. Each of them once ended the program.
namespace {

// Presses a toolbar button of a sub-document window with the mouse.
bool pressButton(SubdocEditorWindow& w, const QString& key) {
    QAction* action = w.кнопка(key);
    QWidget* button = action ? w.toolBar()->widgetForAction(action) : nullptr;
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    return true;
}

// The grid of a table of a sub-document window by its id.
GridView* gridOf(SubdocEditorWindow& w, const QString& table) {
    return w.editor()->gridOf(w.описание()->НомерЗакладки(table));
}

int columnOf(SubdocEditorWindow& w, const QString& table, const QString& id) {
    ОписаниеПоддокумента& d = *w.описание();
    const int first = d.НомерНачальныйТаблицы(table).value_or(-1);
    for (int c = first; c >= 0 && c < d.columnCount() && d.ГрафТаблица(c) == table; ++c)
        if (d.ГрафИмя(c) == id)
            return c - first + 1;
    ADD_FAILURE() << id.toStdString();
    return 1;
}

class CellEditorDialogsInSubdoc : public SubdocWindowFixture {
protected:
    std::unique_ptr<SubdocEditorWindow> openActive(const QString& kind, const QString& title) {
        auto w = openWindow(kind, title);
        w->activateWindow();
        active = QTest::qWaitForWindowActive(w.get(), 2000);
        return w;
    }
    RealDialogs dialogs;
    bool active = false;
};

#define NEED_ACTIVE()                                                                                                  \
    if (!active)                                                                                                       \
    GTEST_SKIP() << "the window did not become active"

TEST_F(CellEditorDialogsInSubdoc, TheClassifierSearchOfAListCellCancelledOrChosen) {
    auto w = openActive("Requests_GZK_Realty", "Заявление");
    NEED_ACTIVE();
    const QString table = "Requests_GZK_Realty/Current_Changes";
    GridView* grid = gridOf(*w, table);
    ASSERT_NE(grid, nullptr);
    const int col = columnOf(*w, table, "Requests_GZK_Realty/Current_Changes/Cur_Change/Cur_Change");
    grid->grid()->setText(1, col, "Прежнее");
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose);
        auto* box = qobject_cast<QComboBox*>(onscreen::clickCell(grid, 1, col));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->itemText(0), "Найти...");
        modal::Watch watch([&](QWidget* up) {
            auto* search = qobject_cast<ClassifierSearchWindow*>(up);
            if (!search)
                return false;
            if (!choose)
                return modal::click(search, "Отмена");
            search->tree()->setCurrentItem(search->tree()->topLevelItem(0));
            return modal::click(search->chooseButton());
        });
        ASSERT_TRUE(onscreen::chooseItem(box, "Найти..."));
        ASSERT_TRUE(modal::waitFor([&] { return watch.done() && onscreen::editorAt(grid, 1, col); }));
        const QString text = grid->grid()->text(1, col);
        auto* again = qobject_cast<QComboBox*>(onscreen::editorAt(grid, 1, col));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->currentText(), text);
        if (choose) {
            EXPECT_NE(text, "Прежнее");
            EXPECT_GT(again->findText(text), 0) << text.toStdString();
        } else {
            EXPECT_EQ(text, "Прежнее");
        }
        grid->closeFloatingEditor();
    }
    EXPECT_TRUE(w->isVisible());
}

// Delete in a nested-document column meets the window's clearing question, then the
// editor's own: No to both leaves the row, No then Yes empties its document columns.
TEST_F(CellEditorDialogsInSubdoc, DeleteInADocumentColumnAnsweredNoOrYes) {
    auto w = openActive("Encumbrance", "Обременение");
    NEED_ACTIVE();
    GridView* grid = gridOf(*w, "Encumbrance/Documents");
    ASSERT_NE(grid, nullptr);
    TextGrid& cells = *grid->grid();
    for (const char* second : {"Нет", "Да"}) {
        SCOPED_TRACE(second);
        cells.setText(1, 1, "Договор");
        cells.setText(1, 2, "<Document/>");
        QWidget* editor = onscreen::clickCell(grid, 1, 1);
        ASSERT_NE(editor, nullptr);
        QStringList questions;
        modal::Watch watch([&](QWidget* up) {
            auto* box = qobject_cast<QMessageBox*>(up);
            if (!box)
                return false;
            questions << box->text();
            return modal::click(box, questions.size() == 1 ? "Нет" : second) && questions.size() == 2;
        });
        QTest::keyClick(editor, Qt::Key_Delete);
        ASSERT_TRUE(modal::waitFor([&] { return watch.done(); })) << questions.join('\n').toStdString();
        EXPECT_EQ(questions, (QStringList{"Очистить выделенные ячейки?",
                                          "Очистить сведения для печатного и электронного документа в данной строке?"}));
        const bool cleared = QString(second) == "Да";
        // The answer is carried out on a later turn of the event loop, which a busy machine delays.
        modal::waitFor([&] { return cells.text(1, 2) == (cleared ? "" : "<Document/>"); });
        QTest::qWait(50);
        EXPECT_EQ(cells.text(1, 1), cleared ? "" : "Договор");
        EXPECT_EQ(cells.text(1, 2), cleared ? "" : "<Document/>");
        grid->closeFloatingEditor();
    }
    EXPECT_TRUE(w->isVisible());
}

// "Выбрать файл…" of a document's attached files with the real file dialog.
TEST_F(CellEditorDialogsInSubdoc, TheFileItemOfTheAttachedFiles) {
    auto w = openActive("Document", "Документ");
    NEED_ACTIVE();
    QTemporaryDir dir;
    const QString file = dir.path() + "/схема.pdf";
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    const QString table = "Document/AppliedFiles";
    GridView* grid = gridOf(*w, table);
    ASSERT_NE(grid, nullptr);
    const int col = columnOf(*w, table, "Document/AppliedFiles/AppliedFile/@Name");
    auto* box = qobject_cast<QComboBox*>(onscreen::clickCell(grid, 1, col));
    ASSERT_NE(box, nullptr);
    modal::Watch watch([&](QWidget* up) { return qobject_cast<QFileDialog*>(up) && modal::typeAndAccept(up, file); });
    ASSERT_TRUE(onscreen::chooseItem(box, "Выбрать файл…"));
    ASSERT_TRUE(modal::waitFor([&] { return watch.done() && grid->grid()->text(1, col) == file; }))
        << grid->grid()->text(1, col).toStdString();
    QTest::qWait(50);
    EXPECT_EQ(onscreen::editorAt(grid, 1, col), nullptr);
    EXPECT_TRUE(w->isVisible());
}

// --- From the main window -----------------------------------------------------------------------

class DocumentEditorFromAMainWindowCell : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        editor = std::make_unique<РедакторПоддокументовПлана>(window.get());
        window->editCommand().setSubDocumentEditor(editor.get());
        window->resize(1300, 900);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        active = QTest::qWaitForWindowActive(window.get(), 2000);
        SectionEditorEngine& engine = window->editorEngine();
        engine.выбратьВкладкуКомандой(engine.последняяВкладкаРаздела("ИсходныеДанные"));
        QApplication::processEvents();
        grid = window->sectionEditor()->gridOf(НомерЭлемента(1, НомерЗакладки("ИДДокументы")));
        first = НомерНачальныйТаблицы("ИДДокументы").value_or(-1);
    }
    void TearDown() override {
        window->editCommand().setSubDocumentEditor(nullptr);
        editor.reset();
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }
    int column(const QString& key) const {
        for (int c = first; c >= 0 && c < first + 20; ++c)
            if (ГрафИмя(c) == key)
                return c - first + 1;
        ADD_FAILURE() << key.toStdString();
        return 1;
    }

    RealDialogs dialogs;
    TemporarySettings settings;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<РедакторПоддокументовПлана> editor;
    GridView* grid = nullptr;
    int first = -1;
    bool active = false;
};

// The source documents of "Исходные": a letter typed into a document cell, or a double click
// on it, opens the document editor; saved and closed, the main window goes on.
TEST_F(DocumentEditorFromAMainWindowCell, TypedOrDoubleClickedThenSavedAndClosed) {
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    ASSERT_NE(grid, nullptr);
    TextGrid& cells = *grid->grid();
    const int name = column("ИДДНаимДокумента");
    const int xml = column("ИДДДокументXML");
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick);
        cells.setText(1, xml, "");
        QWidget* cell = onscreen::clickCell(grid, 1, name);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->objectName(), "txtEdit");
        int opened = 0;
        modal::Watch watch([&](QWidget* up) {
            if (auto* w = qobject_cast<SubdocEditorWindow*>(up)) {
                ++opened;
                if (!doubleClick)
                    modal::screenshot("cell-document-editor-open", w);
                pressButton(*w, "SaveClose");
                return false;
            }
            if (auto* box = qobject_cast<QMessageBox*>(up))
                modal::click(box->buttons().value(0));
            else if (auto* dialog = qobject_cast<QDialog*>(up))
                dialog->accept();
            return false;
        });
        if (doubleClick)
            QTest::mouseDClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
        else
            QTest::keyClick(cell, Qt::Key_D);
        ASSERT_TRUE(modal::waitFor([&] { return opened == 1 && !QApplication::activeModalWidget(); }, 10000));
        QTest::qWait(50);
        // The editor over the row it was opened for, saved: the main window goes on with it.
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(window->isVisible());
        modal::screenshot(doubleClick ? "cell-document-after-double-click" : "cell-document-after-key", window.get());
    }
}

// A stored document text nested 100,000 levels deep (a damaged or hostile plan): the editor
// opens with the damaged-text message instead of running out of stack.
TEST_F(DocumentEditorFromAMainWindowCell, ADocumentNestedTooDeepIsReportedAsDamaged) {
    if (!active)
        GTEST_SKIP() << "the window did not become active";
    ASSERT_NE(grid, nullptr);
    TextGrid& cells = *grid->grid();
    const int name = column("ИДДНаимДокумента");
    const int xml = column("ИДДДокументXML");
    QString deep = "<Document08>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    deep += "</Document08>";
    cells.setText(1, xml, deep);
    QWidget* cell = onscreen::clickCell(grid, 1, name);
    ASSERT_NE(cell, nullptr);
    QString message;
    bool opened = false;
    modal::Watch watch([&](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            message = box->text();
            modal::click(box->buttons().value(0));
        } else if (auto* w = qobject_cast<SubdocEditorWindow*>(up)) {
            opened = true;
            w->установитьИзменен(false);
            w->close();
        }
        return false;
    });
    QTest::keyClick(cell, Qt::Key_D);
    ASSERT_TRUE(modal::waitFor([&] { return opened && !QApplication::activeModalWidget(); }, 20000));
    EXPECT_EQ(message, СообщениеПоврежденТекст);
    EXPECT_EQ(cells.text(1, xml), deep) << "the owner's text is not touched";
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
