/*
 * Answers the calculations' drawing requests with the window's plan, by a dialog or by a scale
 * calculation.
 */
#include "mainwindow/widgets/DrawingHandOversInWindow.h"

#include "drawing/widgets/ExtraConnectionsDialog.h"
#include "editor/widgets/CommandWindow.h"
#include "geometry/PointSet.h"
#include "plan/PlanEnvironment.h"
#include "print/DrawingScale.h"

bool DrawingHandOversInWindow::дополнительныеСоединения(int element) {
    return ExtraConnectionsDialog::Открыть(m_window.planEnvironment(), element, m_window.окно());
}

// The point set serves this one call, and the answer is true whatever the calculation does.
bool DrawingHandOversInWindow::масштаб(int element) {
    НаборТочек набор;
    РассчитатьМасштаб(m_window.planEnvironment(), набор, element);
    return true;
}
