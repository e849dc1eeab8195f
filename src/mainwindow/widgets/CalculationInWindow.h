#pragma once

class CommandWindow;
class QWidget;

// The calculate command in the main window: F9 and the toolbar's "Calculate".

// The element number the command works on, found from the focus: the grid whose cell was
// entered last when a floating cell editor of a grid has the focus or nothing has it; the
// field of the focused control (or of the field control it lies in); -1 for any other control.
int ПолеРасчета(CommandWindow& window, const QWidget* focus);

// Расчет over the window's plan for the control that has the focus.
void РасчетОкна(CommandWindow& window);
