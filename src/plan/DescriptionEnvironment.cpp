/*
 * Runs the steps of a plan's life without a window: reset, section build, change of generation and
 * the work after a save. Each step acts on the plan and descriptions given to the constructor, and
 * some go on to the user's lists and side files only when that plan is the program's own.
 */
#include "plan/DescriptionEnvironment.h"

#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/XmlOutput.h"
#include "model/XmlVersion.h"
#include "plan/FieldLists.h"
#include "plan/GenerationNotice.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/SettingsSheets.h"
#include "plan/TableLists.h"
#include "plan/TableSettingsWriter.h"
#include "plan/ValueLists.h"

СредаОписаний::СредаОписаний(PlanDocument& план, ТаблицаРастров& растры, PlanDescriptions& описания)
    : m_plan(план), m_rasters(растры), m_descriptions(описания) {}

int СредаОписаний::ВерсияXML() const { return m_descriptions.ВерсияXML(); }

void СредаОписаний::СменитьВерсиюXML(int generation) {
    // The version is set first because the switch takes no argument and has to find the new
    // generation already in force.
    УстановитьВерсиюXML(generation);
    ИзменитьВерсиюXML();
}

QString СредаОписаний::ТекстВерсии(int generation) const {
    return НайтиВКлассификатореТекст(КодВерсии(generation), QStringLiteral("dVersion"));
}

void СредаОписаний::ПредупредитьОНовойВерсииXML() { СменаВерсии::ПредупредитьОНовойВерсииXML(); }

// Compares addresses, not contents: an equal copy of the program's plan still counts as another
// plan.
bool СредаОписаний::планПрограммы() const { return &m_plan == &currentPlan(); }

void СредаОписаний::ОчиститьРедактор() {
    m_plan.reset();
    m_rasters.очистить();
    m_descriptions.ЗагрузитьНастройкиТаблиц();
    if (планПрограммы())
        спискиЗначений().очистить();
}

void СредаОписаний::ПостроитьРаздел() {
    СоздатьПоляПлана(m_plan, m_descriptions, ширинаТаблиц);
    if (планПрограммы()) {
        ОткрытьСписки(*this, false, 0);
        ОткрытьСпискиТаблиц(*this);
    }
}

void СредаОписаний::ПослеСохранения() {
    if (!планПрограммы())
        return;
    СохранитьСписки(*this);
    СохранитьСпискиТаблиц(*this);
    СохранитьНастройки(*this);
    СохранитьЗапомненное(*this);
}
