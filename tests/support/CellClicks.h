#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QModelIndex>
#include <QString>
#include <QTest>
#include <QWidget>

#include <source_location>

#include "editor/widgets/GridView.h"
#include "support/Waits.h"

namespace onscreen {

// Whether the view is telling a click from a double click: after a click on its current, selected
// cell it waits the double-click interval (a timer of its own, on its own clock) before it lays
// the cell's editor.
inline bool tellingAClick(QWidget* view) {
    for (const QAbstractEventDispatcher::TimerInfo& timer : QAbstractEventDispatcher::instance()->registeredTimers(view))
        if (timer.interval == QApplication::doubleClickInterval())
            return true;
    return false;
}

// Clicks a cell of the grid as the user does until its floating editor is laid there, and hands it
// back (nullptr, the wait's failure reported at the caller's line, when none came within a moment:
// modal::kAMomentMs). A click on the current, selected cell lays the editor, at once or once the
// view has told the click from a double click: while it tells, the editor is waited for, not
// clicked for again. A click that laid nothing and left the view telling nothing was not taken for
// the editor (the first, which may only enter the grid or move to the cell; one the view took for
// closing an editor) and is made again. The editor counts once the view has laid it, shown or not
// (the view hides one over a cell it does not show whole: a column of no width, a cell the page
// cut).
inline QWidget* clickForEditor(GridView* grid, const QModelIndex& cell,
                               const std::source_location where = std::source_location::current()) {
    const auto laid = [&] { return grid->indexWidget(cell); };
    const bool came = modal::waitFor(
        [&] {
            if (laid())
                return true;
            if (tellingAClick(grid))
                return false;
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
            return laid() != nullptr;
        },
        QStringLiteral("the editor of cell %1,%2 after a click on it").arg(cell.row() + 1).arg(cell.column() + 1),
        modal::kAMomentMs, where);
    return came ? laid() : nullptr;
}

}  // namespace onscreen
