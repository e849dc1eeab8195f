/*
 * Passes a drawing field's element number, with the window's current plan environment, to the
 * extra connections dialog or to the scale calculation.
 */
#include "editor/widgets/DrawingHandOvers.h"

#include "drawing/widgets/ExtraConnectionsDialog.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/PlanFileCommands.h"
#include "geometry/PointSet.h"
#include "print/DrawingScale.h"

bool DrawingHandOvers::дополнительныеСоединения(int element) {
    return ExtraConnectionsDialog::Открыть(m_window.planCommands().environment(), element, &m_window);
}

bool DrawingHandOvers::масштаб(int element) {
    // The point set is a work area for this one calculation and is dropped afterwards.
    НаборТочек набор;
    РассчитатьМасштаб(m_window.planCommands().environment(), набор, element);
    return true;
}
