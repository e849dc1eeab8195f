#include "editor/widgets/DrawingHandOvers.h"

#include "editor/widgets/MainWindow.h"
#include "editor/widgets/PlanFileCommands.h"
#include "geometry/PointSet.h"
#include "print/DrawingScale.h"

bool DrawingHandOvers::дополнительныеСоединения(int) { return false; }

bool DrawingHandOvers::масштаб(int element) {
    НаборТочек набор;
    РассчитатьМасштаб(m_window.planCommands().environment(), набор, element);
    return true;
}
