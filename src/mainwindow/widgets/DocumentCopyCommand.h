#pragma once

#include <QObject>

#include <memory>

#include "records/DocumentDetailsCopier.h"

class CommandWindow;
class PlanDocumentWindow;

// The main window's "keyCopyXML" (`CopyFrom` with docxml set): hands the field or table
// row the user is on to the copy of document details (КопироватьСведенияДокумента) over the
// plan, whose chosen candidate is then edited by the window's edit command in copy mode.
// Its `окно()` is the main window over the plan that the copy reads for every caller (a
// sub-document window's keyCopyXML included, records/DocumentDetailsCopier.h): the main window
// installs it (MainDocumentWindowService, MainWindow::installServices) while it is open.
class DocumentCopyCommand : public QObject {
public:
    explicit DocumentCopyCommand(CommandWindow& window);
    ~DocumentCopyCommand() override;

    // Registers "keyCopyXML" in the window's command registry.
    void registerCommand();

    // `CopyFrom`(True): the target is the grid FGIndex when a floating cell editor has the
    // focus (or nothing has), else the focused field or table; a table's row is its grid's
    // current row, taken as 1 outside 1 .. Rows - 1. No field control in focus: the message.
    void CopyFrom();

    // The plan as the copy reads it.
    PlanDocumentWindow& окно() const { return *m_окно; }

private:
    CommandWindow& m_window;
    std::unique_ptr<PlanDocumentWindow> m_окно;
};
