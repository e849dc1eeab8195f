#pragma once

struct ExportOrigin;
class CommandWindow;

// Shows a place of the plan in the main window, as the export's problem list and the schema
// analyser name it: the tab of the section instance is selected, the page scrolled so that the
// field's row is on it, and the main window, made the active one, gives the focus to the
// field, or to its table at the cell of the row and column where a row is named. A field that
// keeps its value in a hidden box gives it to the box of the next row that shows that value
// (else to its fill button). A place whose instance has no tab is said in the window's status.
void ПерейтиКМестуПлана(CommandWindow& window, const ExportOrigin& place);
