#pragma once

class EditorWindow;
class QLineEdit;
class QPoint;
class QWidget;

// The menu of a right click in the text box of a floating cell editor (CellEditorDelegate), in the
// main window and a sub-document editor alike: «Отменить», «Повторить», «Вырезать»,
// «Копировать», «Вставить», «Удалить», «Выделить все». Its copy, cut and paste are the window's
// commands, as its keys and toolbar run them ("Copy", "Paste": ClipboardCore), so that a table on
// the clipboard goes into the cells from this one with the paste's questions and words, never
// into this cell alone; a cut takes out of the box the text the copy put on the clipboard. The
// rest is the box's own editing. Shown at `at` (global); runs the item chosen once it closes.
void МенюРедактораЯчейки(QLineEdit* line, EditorWindow& window, const QPoint& at);

// The editor window a cell editor stands in (the main window, a sub-document editor); nullptr for
// a grid outside one.
EditorWindow* ОкноРедактора(QWidget* editor);
