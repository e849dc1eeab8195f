#include "editor/widgets/AddressFieldButton.h"

#include "address/AddressRequest.h"
#include "address/widgets/AddressDialogOpener.h"
#include "plan/PlanDescriptions.h"

#include <QPushButton>

bool СвязатьКнопкуАдреса(QPushButton* кнопка, PlanDocument& план, PlanDescriptions& описания, int d, int n,
                         QWidget* окно) {
    if (!кнопка) return false;
    if (КнопкаОбзораАдреса(описания.ЗаклИмя(d), описания.ЗаклСправочник(d))) {
        // The dialog writes the record and the text itself.
        QObject::connect(кнопка, &QPushButton::clicked, окно, [&план, &описания, n, окно] {
            AddressDialogOpener::open(ЗапросКнопкиОбзора(план, описания, n), окно);
        });
        return true;
    }
    const int режим = описания.ЗаклВид(d) == u"Исправить" ? РежимКомандыАдреса(описания.ЗаклСправочник(d), false) : -1;
    if (режим < 0) return false;
    QObject::connect(кнопка, &QPushButton::clicked, окно, [&план, &описания, n, режим, окно] {
        const AddressRequest запрос = ЗапросКомандыАдреса(план, описания, n, режим);
        if (const auto итог = AddressDialogOpener::open(запрос, окно))
            ЗаписатьАдресВПлан(план, запрос, итог->АдресXMLРезультат, итог->shownText());
    });
    return true;
}
