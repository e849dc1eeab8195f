#pragma once

#include "editor/CommandContext.h"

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
};
