#pragma once

#include <QString>

class MainWindow;

// Opens the plan file named on the command line in the main window once the event loop
// runs (the window is up and shown), as a user double-clicking a plan expects. The plan
// name box then shows the plan's name and the caption follows.
void ОткрытьПланПослеЗапуска(MainWindow& window, const QString& path);
