#pragma once

#include <QString>

class PlanFileCommands;

// Opens the plan file named on the command line in the main window, through its plan-file
// commands, once the window is up and shown, as a user double-clicking a plan expects: its
// first activation opens it in place of the example plan (a window activated already opens it
// once the event loop runs). The plan name box then shows the plan's name and the caption follows.
void ОткрытьПланПослеЗапуска(PlanFileCommands& commands, const QString& path);
