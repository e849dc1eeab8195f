#pragma once

struct ExportOrigin;
class CommandWindow;

// Shows a place of the plan in the main window, as the export's problem list names it: the
// tab of the section instance is selected, the page scrolled so that the field's row is on it,
// and the field, or the table cell of the row and column, gets the focus. A place whose
// instance has no tab is said in the window's status.
void ПерейтиКМестуПлана(CommandWindow& window, const ExportOrigin& place);
