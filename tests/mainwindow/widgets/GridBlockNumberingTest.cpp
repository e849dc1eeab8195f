#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "MainWindowFixture.h"
#include "MainWindowOnScreen.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "plan/TextGrid.h"
#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/GridOnScreen.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"

namespace {

namespace grid_block_numbering_test {

// The formed plot's point table with the designations of rows 2 and 3 missing.
void точкиБезОбозначений(TextGrid& grid) {
    const char* rows[][3] = {{"1", "0", "0"}, {"", "0", "20"}, {"", "20", "20"}, {"4", "20", "0"}, {"1", "0", "0"}};
    grid.setRows(6);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setText(r + 1, c + 1, QString::fromUtf8(rows[r][c]));
}

// What came up after F9: the texts of message boxes, the titles of other windows (closed).
struct Окна {
    QStringList texts;
    modal::Driver watch{[this](QWidget* up) {
        if (auto* box = qobject_cast<QMessageBox*>(up)) {
            texts << box->text();
            modal::screenshot(QStringLiteral("grid-block-numbering-question"), box);
            return modal::click(box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->defaultButton());
        }
        texts << up->windowTitle();
        up->close();
        return true;
    }};
};

}  // namespace grid_block_numbering_test

// F9 over a block of a point table that the engineer selected with the mouse: the block's empty
// designations are numbered, whether the block was dragged or Shift+clicked, and whatever
// floating editor was open before.
class GridBlockNumbering : public MainWindowFixture {};

TEST_F(GridBlockNumbering, F9NumbersADraggedOrShiftClickedBlock) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    using namespace grid_block_numbering_test;
    for (const bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "drag" : "Shift+click");
        GridView* view = onscreen::showSectionGrid(*window, "ОбразуемыеУчастки", "ОУТочкиЗемУч");
        ASSERT_NE(view, nullptr);
        TextGrid& grid = *view->grid();
        точкиБезОбозначений(grid);
        QWidget* viewport = view->viewport();
        if (drag) {
            // The editor lies over the first cell; the mouse goes down on row 2 and is dragged to row 3.
            ASSERT_NE(onscreen::clickCell(view, 1, 1), nullptr);
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onscreen::centreOf(view, 2, 1));
            QTest::mouseMove(viewport, onscreen::centreOf(view, 3, 1));
            QTest::mouseMove(viewport, onscreen::centreOf(view, 4, 1));
            QTest::mouseMove(viewport, onscreen::centreOf(view, 3, 1));
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onscreen::centreOf(view, 3, 1));
        } else {
            // The editor lies over row 2; Shift+click on row 3.
            ASSERT_NE(onscreen::clickCell(view, 2, 1), nullptr);
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, onscreen::centreOf(view, 3, 1));
        }
        QApplication::processEvents();
        EXPECT_EQ(std::min(grid.row, grid.rowSel), 2);
        EXPECT_EQ(std::max(grid.row, grid.rowSel), 3);
        EXPECT_EQ(view->selectionModel()->selectedIndexes().size(), 2);
        // No editor lies over the block: the keys go to the grid.
        EXPECT_EQ(onscreen::editorAt(view, 2, 1), nullptr);
        EXPECT_EQ(onscreen::editorAt(view, 3, 1), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), view);

        Окна windows;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        ASSERT_TRUE(modal::waitFor([&] { return !windows.texts.isEmpty(); }));
        EXPECT_EQ(windows.texts, QStringList{"Пронумеровать точки? (отмена будет невозможна)"});
        EXPECT_FALSE(grid.text(2, 1).isEmpty());
        EXPECT_FALSE(grid.text(3, 1).isEmpty());
        EXPECT_NE(grid.text(2, 1), grid.text(3, 1));
        EXPECT_EQ(grid.text(1, 1), "1");
        EXPECT_EQ(grid.text(4, 1), "4");
        if (drag)
            modal::screenshot(QStringLiteral("grid-block-numbered"), window.get());
    }
}

// A click on one cell still lays its editor when the mouse comes up, and one selected row
// starts the coordinate copy, not the numbering.
TEST_F(GridBlockNumbering, AClickLaysTheEditorAndOneRowIsNoBlock) {
    if (!active)
        GTEST_SKIP() << "the platform gives the window no focus";
    using namespace grid_block_numbering_test;
    GridView* view = onscreen::showSectionGrid(*window, "ОбразуемыеУчастки", "ОУТочкиЗемУч");
    ASSERT_NE(view, nullptr);
    точкиБезОбозначений(*view->grid());
    ASSERT_NE(onscreen::clickCell(view, 1, 1), nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onscreen::centreOf(view, 2, 1));
    ASSERT_TRUE(modal::waitFor([&] { return onscreen::editorAt(view, 2, 1) != nullptr; }));
    QWidget* editor = onscreen::editorAt(view, 2, 1);
    Окна windows;
    QTest::keyClick(onscreen::typingTarget(editor), Qt::Key_F9);
    ASSERT_TRUE(modal::waitFor([&] { return !windows.texts.isEmpty(); }));
    ASSERT_EQ(windows.texts.size(), 1);
    EXPECT_NE(windows.texts.first(), "Пронумеровать точки? (отмена будет невозможна)");
    EXPECT_TRUE(view->grid()->text(2, 1).isEmpty());
}

}  // namespace
