#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "support/DialogDriver.h"
#include "support/QtPrinters.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/ClassifierSearchWindow.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/SettingsStore.h"
#include "support/ActiveWindow.h"
#include "support/GridOnScreen.h"
#include "support/ModalWindows.h"

// The dialogs that the floating cell editors of the main window open, each from the real
// control (a key on the editor, an item of its list) with the real modal window answered as
// the user answers it. Each of them once ended the program: the modal window took the focus,
// the grid closed and deleted the editor, and the handler went on with it.
namespace {

class CellEditorDialogs : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::setValue("User", "QNewPart", "0");
        window = std::make_unique<MainWindow>();
        window->resize(1300, 900);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        active = QTest::qWaitForWindowActive(window.get(), modal::kAMomentMs);
    }
    void TearDown() override {
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
    }

    GridView* showGrid(const QString& section, const QString& table) {
        GridView* grid = onscreen::showSectionGrid(*window, section, table);
        EXPECT_NE(grid, nullptr) << table.toStdString();
        if (grid) {
            EXPECT_TRUE(grid->isVisible() && grid->isEnabled()) << table.toStdString();
        }
        return grid;
    }
    // The grid column of a column key of a table.
    static int column(const QString& table, const QString& key) {
        const int first = НомерНачальныйТаблицы(table).value_or(-1);
        for (int c = first; c >= 0 && c < first + 60; ++c)
            if (ГрафИмя(c) == key)
                return c - first + 1;
        ADD_FAILURE() << key.toStdString();
        return 1;
    }

    RealDialogs dialogs;
    TemporarySettings settings;
    std::unique_ptr<MainWindow> window;
    bool active = false;
};

// "Найти..." in a list cell, the search window cancelled (the cell keeps what it held) or an
// entry chosen (the cell holds its list item); the editor is back over the cell either way.
TEST_F(CellEditorDialogs, TheClassifierSearchOfAListCellCancelledOrChosen) {
    NEED_ACTIVE();
    GridView* grid = showGrid("ОбразуемыеУчастки", "ОУТочкиЗемУч");
    ASSERT_NE(grid, nullptr);
    const int col = column("ОУТочкиЗемУч", "ОУТЗакреплениеТочки");
    grid->grid()->setText(1, col, "Прежнее");
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose);
        QWidget* e = onscreen::clickCell(grid, 1, col);
        auto* box = qobject_cast<QComboBox*>(e);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->objectName(), "CmT");
        QString title;
        modal::Driver watch([&](QWidget* w) {
            auto* search = qobject_cast<ClassifierSearchWindow*>(w);
            if (!search)
                return false;
            title = search->windowTitle();
            if (!choose)
                modal::screenshot("cell-search-open", search);
            if (choose) {
                search->tree()->setCurrentItem(search->tree()->topLevelItem(0));
                return modal::click(search->chooseButton());
            }
            return modal::click(search, "Отмена");
        });
        ASSERT_TRUE(onscreen::chooseItem(box, "Найти..."));
        ASSERT_TRUE(modal::waitFor([&] { return watch.done() && onscreen::editorAt(grid, 1, col); }));
        EXPECT_TRUE(title.startsWith("Найти: ")) << title.toStdString();
        auto* again = qobject_cast<QComboBox*>(onscreen::editorAt(grid, 1, col));
        ASSERT_NE(again, nullptr);
        const QString text = grid->grid()->text(1, col);
        if (choose) {
            EXPECT_NE(text, "Прежнее");
            EXPECT_GT(again->findText(text), 0) << text.toStdString();
        } else {
            EXPECT_EQ(text, "Прежнее");
        }
        EXPECT_EQ(again->currentText(), text);
        if (!choose)
            modal::screenshot("cell-search-cancelled", window.get());
        grid->closeFloatingEditor();
    }
    EXPECT_TRUE(window->isVisible());
}

// Delete in a document column asks before clearing the row's document columns: No leaves
// them and lays the editor again, Yes empties them.
TEST_F(CellEditorDialogs, DeleteInADocumentColumnAnsweredNoOrYes) {
    NEED_ACTIVE();
    GridView* grid = showGrid("ИсходныеДанные", "ИДДокументы");
    ASSERT_NE(grid, nullptr);
    TextGrid& cells = *grid->grid();
    const int name = column("ИДДокументы", "ИДДНаимДокумента");
    const int xml = column("ИДДокументы", "ИДДДокументXML");
    for (const char* answer : {"Нет", "Да"}) {
        SCOPED_TRACE(answer);
        cells.setText(1, name, "Межевой план");
        cells.setText(1, xml, "<Document08/>");
        QWidget* editor = onscreen::clickCell(grid, 1, name);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->objectName(), "txtEdit");
        QString question;
        modal::Driver watch([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return false;
            question = box->text();
            return modal::click(box, answer);
        });
        QTest::keyClick(editor, Qt::Key_Delete);
        ASSERT_TRUE(modal::waitFor([&] { return watch.done(); }));
        EXPECT_EQ(question, "Очистить сведения для печатного и электронного документа в данной строке?");
        EXPECT_TRUE(modal::settle(watch));
        if (QString(answer) == "Нет") {
            EXPECT_EQ(cells.text(1, name), "Межевой план");
            EXPECT_EQ(cells.text(1, xml), "<Document08/>");
            EXPECT_NE(onscreen::editorAt(grid, 1, name), nullptr);
        } else {
            EXPECT_EQ(cells.text(1, name), "");
            EXPECT_EQ(cells.text(1, xml), "");
        }
        grid->closeFloatingEditor();
    }
    EXPECT_TRUE(window->isVisible());
}

// The asking items of a drawing table's style cells: "другая..." (line width), "радиус..."
// (circle radius) and "палитра..." (colour), answered, then cancelled. An answer stands in the
// cell and the next cell is current; a cancel leaves the cell and lays the editor again.
TEST_F(CellEditorDialogs, TheAskingItemsOfTheStyleCells) {
    NEED_ACTIVE();
    GridView* grid = showGrid("ЧертежУчастков", "ЧУТочки");
    ASSERT_NE(grid, nullptr);
    TextGrid& cells = *grid->grid();
    cells.setRows(3);
    struct Case {
        const char* key;
        const char* item;
        QString typed;  // empty: the colour dialog
    };
    const Case cases[] = {{"ЧУТипЛинии", "другая...", "0.7"},
                          {"ЧУТипТочки", "радиус...", "2,5"},
                          {"ЧУЦветТочки", "палитра...", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const int col = column("ЧУТочки", c.key);
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(cancel);
            cells.setText(1, col, "");
            grid->closeFloatingEditor();
            auto* box = qobject_cast<QComboBox*>(onscreen::clickCell(grid, 1, col));
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->objectName(), "ICm1");
            modal::Driver watch([&](QWidget* w) {
                if (!cancel)
                    modal::screenshot(QString("cell-style-asks-") + c.key, w);
                if (cancel)
                    return modal::click(modal::buttonOfRole(w, QDialogButtonBox::RejectRole));
                if (qobject_cast<QColorDialog*>(w)) {
                    qobject_cast<QColorDialog*>(w)->setCurrentColor(QColor(0, 0, 255));
                    return modal::click(modal::buttonOfRole(w, QDialogButtonBox::AcceptRole));
                }
                return qobject_cast<QInputDialog*>(w) && modal::typeAndAccept(w, c.typed);
            });
            ASSERT_TRUE(onscreen::chooseItem(box, c.item));
            ASSERT_TRUE(modal::waitFor([&] { return watch.done(); }));
            EXPECT_TRUE(modal::settle(watch));
            if (cancel) {
                EXPECT_EQ(cells.text(1, col), "");
                EXPECT_NE(onscreen::editorAt(grid, 1, col), nullptr);
            } else {
                EXPECT_EQ(cells.text(1, col), c.typed.isEmpty() ? QString::number(0xFF0000) : c.typed);
                EXPECT_EQ(cells.col, col + 1);
                modal::screenshot(QString("cell-style-answered-") + c.key, window.get());
            }
        }
    }
    EXPECT_TRUE(window->isVisible());
}

// The attached files of the XML tab: "Выбрать папку…" and "Выбрать файл…" with the real
// choosers; the folder or file chosen stands in the cell and the editing of it ends.
TEST_F(CellEditorDialogs, TheFileAndFolderItemsOfTheXmlAttachments) {
    NEED_ACTIVE();
    QTemporaryDir dir;
    const QString file = dir.path() + "/схема.pdf";
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    GridView* grid = showGrid("XML", "XMLДопФайлы");
    ASSERT_NE(grid, nullptr);
    const int col = column("XMLДопФайлы", "XMLФайлик");
    struct Case {
        const char* item;
        QString chosen;
    };
    for (const Case& c : {Case{"Выбрать папку…", dir.path()}, Case{"Выбрать файл…", file}}) {
        SCOPED_TRACE(c.item);
        grid->grid()->setText(1, col, "");
        auto* box = qobject_cast<QComboBox*>(onscreen::clickCell(grid, 1, col));
        ASSERT_NE(box, nullptr);
        modal::Driver watch([&](QWidget* w) {
            return qobject_cast<QFileDialog*>(w) && modal::typeAndAccept(w, c.chosen);
        });
        ASSERT_TRUE(onscreen::chooseItem(box, c.item));
        ASSERT_TRUE(modal::waitFor([&] { return watch.done() && grid->grid()->text(1, col) == c.chosen; }))
            << grid->grid()->text(1, col).toStdString();
        EXPECT_TRUE(modal::settle(watch));
        EXPECT_EQ(onscreen::editorAt(grid, 1, col), nullptr);
    }
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
