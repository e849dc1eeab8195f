/*
 * Carries a whole-column selection from the view over to its grid, then lets the contour sort work
 * on that grid.
 */
#include <QItemSelectionModel>

#include "editor/widgets/ContourSortOnCaption.h"

#include "app/Globals.h"
#include "editor/widgets/GridView.h"
#include "geometry/ContourSort.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

void СортироватьПоЩелчкуЗаголовка(GridView& view, int section, const QString& key, int версияXML) {
    TextGrid* grid = view.grid();
    if (ИдетЗагрузка || section != 0 || !grid || !view.selectionModel()
        || !view.selectionModel()->isColumnSelected(0, QModelIndex()))
        return;
    // The whole first column is the selection: current cell (1, 1), the corner in the last row.
    grid->row = 1;
    grid->col = 1;
    // With 12 rows the selection runs from row 1 to row 11. The check below is given only the
    // grid, so the selection must be in it first.
    grid->rowSel = grid->rows() - 1;
    grid->colSel = 1;
    if (!ВыделенСтолбецОбозначений(*grid))
        return;
    view.closeFloatingEditor();
    SortContours(*grid, key, версияXML, prompter());
}
