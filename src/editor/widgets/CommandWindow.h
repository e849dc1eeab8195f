#pragma once

#include "editor/CommandContext.h"

class EditCommand;
class SectionEditor;
class QWidget;

// The commands' context with its widgets: the window itself (their dialogs open over it, their
// objects are its children, they show its caption) and the section editor that lays out the
// current page's fields and tables.
class CommandWindow : public CommandContext {
public:
    // The window: the owner of the commands' dialogs and objects.
    virtual QWidget* окно() = 0;
    // The section editor of the window.
    virtual SectionEditor* sectionEditor() const = 0;
    // The window's edit command (the settings, the special editors of fields and rows).
    virtual EditCommand& editCommand() const = 0;
    // Opens a plan that another window hands over (the exchange's "open the plan"): unsaved
    // changes are asked about first; false when the user cancels.
    virtual bool открытьПланСоСтороны(const QString& path) = 0;
};
