#pragma once

#include "app/widgets/ManualWindow.h"
#include "platform/DocumentOpener.h"

// The program's own opener installed for a test's scope, so that «Помощь» opens the manual
// window; the window it opened goes with the scope.
struct ProgramManualOpener {
    ~ProgramManualOpener() { delete ManualWindow::открытое(); }
    ProgramDocumentOpener opener;
    const Service<DocumentOpener>::Scope installed{opener};
};
