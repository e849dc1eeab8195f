#pragma once

#include "geometry/CopyChoice.h"
#include "geometry/FakePlan.h"
#include "geometry/InsertOptions.h"

// The values the copy dialog leaves behind, as they stand when the program starts.
inline void СброситьВыборКопирования() {
    параметрыКопирования() = {};
    выборРастра() = {};
    стилиТочекПоУмолчанию() = {};
}

// A plan with formed plots in instances 1 and 3 (instance 2 deleted) and a drawing, each table
// holding one point.
inline void ЗаполнитьПланДляКопирования(FakePlan& plan) {
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTab("ОбразуемыеУчастки", 2, false);
    plan.addTab("ОбразуемыеУчастки", 3);
    plan.addTable(1, "ОУТочкиЗемУч", {{"1", "1", "1"}});
    plan.addTable(3, "ОУТочкиЗемУч", {{"2", "2", "2"}});
    plan.addTab("ЧертежУчастков", 1);
    plan.addTable(1, "ЧУТочки", {{":ЗУ1", "1", "1", "1"}}, 12);
}
