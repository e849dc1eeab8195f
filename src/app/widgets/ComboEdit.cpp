#include "app/widgets/ComboEdit.h"

#include <QComboBox>
#include <QLineEdit>

QLineEdit* СписокКомбо(const QComboBox* combo) { return combo ? combo->lineEdit() : nullptr; }
