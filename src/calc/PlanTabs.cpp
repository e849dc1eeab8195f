/*
 * Describes the plan as a row of tabs, one per section instance to build, and wraps it as the
 * tables object that point operations work with.
 */
#include "calc/PlanTabs.h"

#include "calc/CalculationRun.h"
#include "model/SectionTable.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

// Instance 1 shows the bare label, instance 2 the label with " (2)".
QString ПодписьВкладкиЭкземпляра(int s, int j) {
    return j <= 1 ? РазделЯрлык(s) : РазделЯрлык(s) + QStringLiteral(" (") + QString::number(j) + u')';
}

std::unique_ptr<ТаблицыДокумента> ТаблицыПланаРасчета(ПрогонРасчета& прогон) {
    std::vector<ТаблицыДокумента::Вкладка> tabs;
    const PlanDocument& plan = прогон.план();
    for (int s = 0; s < ЧислоРазделов; ++s)
        for (int j : plan.instancesToBuild(s))
            tabs.push_back({РазделКлюч(s), ПодписьВкладкиЭкземпляра(s, j)});
    PlanDescriptions& descriptions = прогон.описания();
    // The lambda holds a reference to the run's descriptions, so they must outlive the returned
    // object.
    return std::make_unique<ТаблицыДокумента>(plan, прогон.версия(), std::move(tabs),
                                              [&descriptions](const QString& key) { return descriptions.НомерЗакладки(key); });
}
