#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include <source_location>

#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/TextGridModel.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "support/CellClicks.h"
#include "support/ModalWindows.h"
#include "support/SectionGrid.h"

// A grid and its floating cell editors driven as the user drives them: a click on a cell,
// a double click, a key on the focused editor, an item of a drop-down list.
namespace onscreen {

// The floating editor over a grid cell (row, column in grid numbers); nullptr when none.
inline QWidget* editorAt(GridView* grid, int row, int col) {
    return grid->indexWidget(grid->gridModel()->index(row - 1, col - 1));
}

// The centre of a cell in the grid's viewport.
inline QPoint centreOf(GridView* grid, int row, int col) {
    const QModelIndex cell = grid->gridModel()->index(row - 1, col - 1);
    grid->scrollTo(cell);
    return grid->visualRect(cell).center();
}

// The widget the keys of an editor go to (a combo's line edit).
inline QWidget* typingTarget(QWidget* editor) {
    auto* box = qobject_cast<QComboBox*>(editor);
    return box && box->lineEdit() ? box->lineEdit() : editor;
}

// Clicks a cell until the editor of its column lies over it (a first click enters the grid, a
// click on the current cell lays the editor), and gives the editor the keys; nullptr, the wait's
// failure reported at the caller's line, when none comes within a moment (clickForEditor).
inline QWidget* clickCell(GridView* grid, int row, int col,
                          const std::source_location where = std::source_location::current()) {
    // The user's click makes the window active again (after a modal window, say).
    if (QWidget* window = grid->window(); !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        // Asked for, not required: the click below is tried whether or not it came in time.
        (void)QTest::qWaitForWindowActive(window, modal::kAMomentMs);
    }
    QWidget* editor = clickForEditor(grid, grid->gridModel()->index(row - 1, col - 1), where);
    if (editor) {
        // The keys go to it: a click on it where it has not the focus yet.
        QWidget* target = typingTarget(editor);
        if (!target->hasFocus())
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, target->height() / 2));
    }
    return editor;
}

// Chooses the item of a combo's drop-down list as the user does: the list opened, the item
// made current as the arrow keys do, Enter. False when the list has no such item.
inline bool chooseItem(QComboBox* box, const QString& text) {
    const int item = box->findText(text, Qt::MatchExactly);
    if (item < 0)
        return false;
    box->showPopup();
    QAbstractItemView* list = box->view();
    if (!modal::waitFor([&] { return list->isVisible(); }))
        return false;
    list->setCurrentIndex(list->model()->index(item, box->modelColumn(), box->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
    return true;
}

}  // namespace onscreen
