#pragma once

#include <QString>

class MainWindow;

// Opens the plan file named on the command line in the main window once the window is up
// and shown, as a user double-clicking a plan expects: its first activation opens it in
// place of the example plan (a window activated already opens it once the event loop
// runs). The plan name box then shows the plan's name and the caption follows.
void ОткрытьПланПослеЗапуска(MainWindow& window, const QString& path);
