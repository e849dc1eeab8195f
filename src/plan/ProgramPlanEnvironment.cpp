/*
 * Binds the plan environment to the program's shared state, so the list, table and settings
 * routines that receive *this work on the open plan. A change of generation stores the number and
 * then runs one replaceable callback, which brings the description tables into line. Resetting,
 * building and saving are fixed sequences of calls into other modules.
 */
#include "plan/ProgramPlanEnvironment.h"

#include "app/Globals.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/TableSettings.h"
#include "model/XmlVersion.h"
#include "plan/CurrentDescriptions.h"
#include "plan/FieldLists.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/SettingsSheets.h"
#include "plan/TableLists.h"
#include "plan/TableSettingsWriter.h"
#include "plan/ValueLists.h"

namespace {

// A function-local static is created on first use, so a switch can be installed even during static
// initialisation.
std::function<void()>& switcher() {
    static std::function<void()> f = [] {
        СделатьТекущимНаборОписаний(НаборОписанийВерсии(ВерсияXML()));
        ВычислитьПервыеГрафы(false);
    };
    return f;
}

}  // namespace

void УстановитьПереключательПоколения(std::function<void()> switchTables) { switcher() = std::move(switchTables); }

// An empty function installed as the switch turns this into a no-op instead of throwing
// std::bad_function_call.
void ПереключитьОписанияПоколения() {
    if (switcher())
        switcher()();
}

PlanDocument& СредаПрограммы::план() { return currentPlan(); }
ТаблицаРастров& СредаПрограммы::растры() { return РастрыРазделов(); }
PlanDescriptions& СредаПрограммы::описания() { return текущиеОписания(); }

int СредаПрограммы::ВерсияXML() const { return ::ВерсияXML(); }

void СредаПрограммы::СменитьВерсиюXML(int generation) {
    // The number goes first because the default switch picks its tables by ВерсияXML().
    УстановитьВерсиюXML(generation);
    ПереключитьОписанияПоколения();
}

void СредаПрограммы::ОчиститьРедактор() {
    план().reset();
    растры().очистить();
    спискиЗначений().очистить();
    ЗагрузитьНастройкиТаблиц(ПапкаПрограммы());
}

void СредаПрограммы::ПостроитьРаздел() {
    СоздатьПоляПлана(план(), описания(), ширинаТаблиц);
    ОткрытьСписки(*this, false, 0);
    ОткрытьСпискиТаблиц(*this);
}

void СредаПрограммы::ПослеСохранения() {
    СохранитьСписки(*this);
    СохранитьСпискиТаблиц(*this);
    СохранитьНастройки(*this);
    СохранитьЗапомненное(*this);
}
