#include "subdoc/widgets/SubdocPrintDialogs.h"

#include "print/widgets/PrintDialogs.h"

namespace {

ДиалогиПечати* installed = nullptr;

}  // namespace

ДиалогиПечати* диалогиПечати() { return installed; }

void установитьДиалогиПечати(ДиалогиПечати* dialogs) { installed = dialogs; }

std::optional<QString> ДиалогиПечатиПрограммы::выбратьСимвол(QWidget* parent) { return ПоказатьВставкуСимвола(parent); }

std::optional<QString> ДиалогиПечатиПрограммы::выбратьШрифт(const QString& имяШрифта, QWidget* parent) {
    return ПоказатьВыборШрифта(имяШрифта, parent);
}
