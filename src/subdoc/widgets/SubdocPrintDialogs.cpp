/*
 * Forwards the symbol and font requests to the printing dialogs and returns their answers
 * unchanged, cancellation included.
 */
#include "subdoc/widgets/SubdocPrintDialogs.h"

#include "print/widgets/PrintDialogs.h"

std::optional<QString> ДиалогиПечатиПрограммы::выбратьСимвол(QWidget* parent) { return ПоказатьВставкуСимвола(parent); }

std::optional<QString> ДиалогиПечатиПрограммы::выбратьШрифт(const QString& имяШрифта, QWidget* parent) {
    return ПоказатьВыборШрифта(имяШрифта, parent);
}
