#pragma once

#include <QApplication>
#include <QItemSelectionModel>
#include <QModelIndex>
#include <QString>
#include <QTest>
#include <QWidget>

#include <source_location>

#include "editor/widgets/GridView.h"
#include "support/Waits.h"

namespace onscreen {

// Clicks a cell of the grid as the user does until its floating editor is laid there, and hands it
// back (nullptr, the wait's failure reported at the caller's line, when none came within a moment:
// modal::kAMomentMs). A click on the current, selected cell of the grid that has the focus lays the
// editor, at once or once the view has told the click from a double click (the double-click
// interval later): after such a click the editor is waited for, not clicked for again. Any other
// click (the first, which may only enter the grid, or one that moved to the cell) is followed by
// another where it laid no editor. `visible`: only an editor on screen counts (one over a column of
// no width is laid hidden).
inline QWidget* clickForEditor(GridView* grid, const QModelIndex& cell, bool visible = true,
                               const std::source_location where = std::source_location::current()) {
    const auto laid = [&]() -> QWidget* {
        QWidget* editor = grid->indexWidget(cell);
        return editor && (!visible || editor->isVisible()) ? editor : nullptr;
    };
    const auto onCurrent = [&] {
        return grid->hasFocus() && grid->currentIndex() == cell && grid->selectionModel() &&
               grid->selectionModel()->isSelected(cell);
    };
    bool laying = false;
    const bool came = modal::waitFor(
        [&] {
            if (laid())
                return true;
            if (laying && onCurrent())
                return false;
            laying = onCurrent();
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
            return laid() != nullptr;
        },
        QStringLiteral("the editor of cell %1,%2 after a click on it").arg(cell.row() + 1).arg(cell.column() + 1),
        modal::kAMomentMs, where);
    return came ? laid() : nullptr;
}

}  // namespace onscreen
