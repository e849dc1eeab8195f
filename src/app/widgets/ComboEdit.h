#pragma once

class QComboBox;
class QLineEdit;

// The edit field of an editable combo box (undo goes to it when a combo box is the
// active control); nullptr when the combo box has none.
QLineEdit* СписокКомбо(const QComboBox* combo);

// The drop-down list of `combo` as wide as its widest item (its picture and the list's scroll bar
// included), however narrow the box, and again whenever its items change: the list of an editable
// box is otherwise as wide as the box and cuts long items in the middle. No wider than the screen;
// an item wider still is cut at its end.
void СписокПоШиринеПунктов(QComboBox* combo);
