#pragma once

#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"

// The program's description tables, built once per test program.
inline void ЗагрузитьОписанияДляТестов() {
    static const bool loaded = [] {
        ЗагрузитьОписанияРазделов(QString());
        return true;
    }();
    (void)loaded;
}

// Makes generation v current in the environment and builds its plan anew with instance 1 of
// every section and all their fields; the plan has no unsaved change.
inline void ПланВсехРазделов(СредаОписаний& env, int v) {
    PlanDocument& plan = env.план();
    env.СменитьВерсиюXML(v);
    env.ОчиститьРедактор();
    for (int s = 0; s < ЧислоРазделов; ++s) {
        plan.УстановитьЭкземпляр(s, 1, true);
        if (plan.ЧислоЭкземпляров(s) < 1)
            plan.УстановитьЧислоЭкземпляров(s, 1);
    }
    СоздатьПоляПлана(plan, env.описания(), 9000);
    plan.УстановитьПланИзменен(false);
}
