#pragma once

#include "editor/widgets/CommandWindow.h"

class CommandBar;
class PlanFileCommands;
class QToolBar;

// What the window's own commands (ShellCommands) use beyond the commands' context: the toolbar
// with its buttons and drop-downs, and the plan-file commands whose settled plan they follow.
class ShellWindow : public CommandWindow {
public:
    // The toolbar Toolbar1.
    virtual QToolBar* commandBar() const = 0;
    // Its buttons and drop-down menus built from the command tables.
    virtual CommandBar& commandTable() const = 0;
    // The plan-file commands of the window.
    virtual PlanFileCommands& planCommands() const = 0;
};
