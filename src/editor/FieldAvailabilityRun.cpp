/*
 * Runs the availability rules against the editor's current values and control states, then applies
 * the resulting steps to the controls. ДоступностьПолей settles the section instance, collects the
 * steps and passes them to ПрименитьШагиДоступности. The whole list exists before the first
 * control changes, so the rules see the state from before the run.
 */
#include "editor/FieldAvailabilityRun.h"

#include "editor/SectionEditorEngine.h"
#include "plan/CurrentDescriptions.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"

void ПрименитьШагиДоступности(const QList<ШагДоступности>& шаги, int экземпляр, ЭлементыДоступности& элементы) {
    for (const ШагДоступности& step : шаги) {
        if (step.вид == ШагДоступности::Вид::УбратьКомбо) {
            элементы.убратьКомбо();
            // Hiding the cell editors concerns no single field, so no element number is worked out
            // for this step.
            continue;
        }
        const int n = НомерЭлемента(экземпляр, step.d);
        // части is a bit mask, while the controls accept one part per call, so a step covering
        // value and caption becomes two calls.
        for (ЧастьПоля part : {ЧастьЗначение, ЧастьНадпись, ЧастьПодсказка, ЧастьКнопка, ЧастьЦветТаблицы})
            if (step.части & part)
                элементы.установитьДоступность(n, part, step.доступно);
    }
}

QList<ШагДоступности> ДоступностьПолей(SectionEditorEngine& редактор, int n, ЭлементыДоступности& элементы) {
    const int version = редактор.descriptions().ВерсияXML();
    if (version < 5)
        return {};
    // The rules address the fields by the program's current field table: an editor over
    // other records has no controls where the rules look.
    if (&редактор.descriptions() != &currentDescriptions())
        return {};
    PlanDocument& plan = редактор.plan();
    int instance = 1;
    QList<ШагДоступности> steps;
    // The readers keep a reference to instance, not a copy, so instance must hold its final value
    // before the rules run.
    auto reader = [&](int& forInstance) {
        return ЧтениеЭкземпляра{
            [&plan, &forInstance](int d) { return plan.value(НомерЭлемента(forInstance, d)); },
            [&элементы, &forInstance](int d) { return элементы.доступно(НомерЭлемента(forInstance, d)); },
        };
    };
    if (n != 0) {
        if (n < 0)
            return {};
        instance = ЭкземплярЭлемента(n);
        steps = ДоступностьПоля(version, ИндексОписания(n), reader(instance));
    } else {
        const int s = редактор.текущийРаздел();
        instance = редактор.текущийЭкземпляр();
        if (instance < 1)
            instance = 1;
        // The tab may point to an instance that the plan does not hold; without this test the
        // rules would read fields of a missing instance.
        if (s < 0 || !plan.ЭкземплярыРазделов(s, instance))
            return {};
        steps = ДоступностьРаздела(version, редактор.текущийКлюч(), reader(instance));
    }
    ПрименитьШагиДоступности(steps, instance, элементы);
    return steps;
}
