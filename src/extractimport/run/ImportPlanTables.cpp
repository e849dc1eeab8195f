/*
 * Builds the list of tabs an import works on and hands it, with the plan, the XML version and a
 * bookmark lookup, to ТаблицыДокумента. A given section is taken with its caption as passed,
 * without checking that it exists in the plan.
 */
#include "extractimport/run/ImportPlanTables.h"

#include "model/SectionTable.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"

ТаблицыДокумента ТаблицыПланаИмпорта(СредаПлана& среда, const QString& раздел, const QString& подпись) {
    std::vector<ТаблицыДокумента::Вкладка> вкладки;
    if (!раздел.isEmpty()) {
        вкладки.push_back({раздел, подпись});
    } else {
        for (int s = 0; s < ЧислоРазделов; ++s)
            for (const int j : среда.план().existingInstances(s))
                вкладки.push_back(
                    {РазделКлюч(s), j > 1 ? РазделЯрлык(s) + u'(' + QString::number(j) + u')' : РазделЯрлык(s)});
    }
    PlanDescriptions& описания = среда.описания();
    // The lookup holds a reference to the environment's descriptions, so it must not be called
    // after `среда` is gone.
    return ТаблицыДокумента(среда.план(), среда.ВерсияXML(), std::move(вкладки),
                            [&описания](const QString& key) { return описания.НомерЗакладки(key); });
}
