#pragma once

class QComboBox;
class QLineEdit;

// The edit field of an editable combo box (undo goes to it when a combo box is the
// active control); nullptr when the combo box has none.
QLineEdit* СписокКомбо(const QComboBox* combo);
