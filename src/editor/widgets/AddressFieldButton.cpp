/*
 * Tries two routes to the address dialog for a field, the browse button first and the "Исправить"
 * command second; only the second stores the dialog's result here.
 */
#include "editor/widgets/AddressFieldButton.h"

#include "address/AddressRequest.h"
#include "address/widgets/AddressEntry.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"

bool ОткрытьАдресПоля(QWidget* окно, PlanDocument& план, PlanDescriptions& описания, int n) {
    if (n < 0) return false;
    const int d = ИндексОписания(n);
    if (КнопкаОбзораАдреса(описания.ЗаклИмя(d), описания.ЗаклСправочник(d))) {
        // The dialog writes the record and the text itself.
        AddressEntry::open(ЗапросКнопкиОбзора(план, описания, n), окно);
        return true;
    }
    // Any other kind yields -1, so the single check below turns it away together with a negative
    // mode.
    const int режим = описания.ЗаклВид(d) == u"Исправить" ? РежимКомандыАдреса(описания.ЗаклСправочник(d), false) : -1;
    if (режим < 0) return false;
    const AddressRequest запрос = ЗапросКомандыАдреса(план, описания, n, режим);
    // An empty result writes nothing to the plan, yet the function still returns true: the dialog
    // was opened.
    if (const auto итог = AddressEntry::open(запрос, окно))
        ЗаписатьАдресВПлан(план, запрос, итог->АдресXMLРезультат, итог->shownText());
    return true;
}
