#include "mainwindow/widgets/CommandLinePlanInWindow.h"

#include "mainwindow/widgets/PlanFileCommands.h"

void ОткрытьПланПослеЗапуска(PlanFileCommands& commands, const QString& path) {
    // The window's first activation opens it in place of the example plan; a window
    // already activated opens it once the event loop runs.
    commands.setStartPlan(path);
}
