#pragma once

class QWidget;

// Undoes the last edit of a control that keeps its own edits: a text box, the edit box of a
// combo, a multi-line text box (a cell editor laid over a grid's cell is one of these). False
// when the control is of another kind, read-only, or has nothing left to undo; the caller says
// so in the status bar.
bool ОтменитьВводВ(QWidget* control);

// The status line when there is nothing to undo.
inline constexpr char16_t кНечегоОтменять[] = u"Нечего отменять.";
