#include "editor/EditorPlanEnvironment.h"

#include "app/Globals.h"
#include "editor/DescriptionStartUp.h"
#include "editor/SectionEditorEngine.h"
#include "model/DescriptionTables.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/FieldLists.h"
#include "plan/SectionRasters.h"
#include "plan/SettingsSheets.h"
#include "plan/TableLists.h"
#include "plan/TableSettingsWriter.h"
#include "plan/ValueLists.h"

PlanDocument& EditorPlanEnvironment::план() { return m_engine.plan(); }
ТаблицаРастров& EditorPlanEnvironment::растры() { return РастрыРазделов(); }

PlanDescriptions& EditorPlanEnvironment::описания() { return m_engine.descriptions(); }

int EditorPlanEnvironment::ВерсияXML() const { return m_engine.descriptions().ВерсияXML(); }

void EditorPlanEnvironment::СменитьВерсиюXML(int generation) { ПодготовитьОписанияВерсии(generation, ПапкаПрограммы()); }

QString EditorPlanEnvironment::ТекстВерсии(int generation) const {
    const QString text = НайтиВКлассификатореТекст(QStringLiteral("0") + QString::number(generation),
                                                   QStringLiteral("dVersion"));
    return text.isEmpty() ? СредаПлана::ТекстВерсии(generation) : text;
}

void EditorPlanEnvironment::ОчиститьРедактор() {
    m_engine.ОчиститьРедактор();
    спискиЗначений().очистить();
}

void EditorPlanEnvironment::ПостроитьРаздел() {
    m_engine.ПостроитьРаздел(false, 0);
    ОткрытьСписки(*this, false, 0);
    ОткрытьСпискиТаблиц(*this);
}

void EditorPlanEnvironment::ПослеСохранения() {
    СохранитьСписки(*this);
    СохранитьСпискиТаблиц(*this);
    СохранитьНастройки(*this);
    СохранитьЗапомненное(*this);
}

double EditorPlanEnvironment::ШиринаТаблиц() const { return m_engine.view() ? m_engine.view()->gridWidth() : 0; }

void EditorPlanEnvironment::ПоказатьВкладки() { m_engine.ПоказатьВсеВкладки(); }

void EditorPlanEnvironment::ПронумероватьСтроки(TextGrid& grid, int elementNumber) {
    ::ПронумероватьСтроки(grid, elementNumber, 2, m_engine.descriptions());
}

void EditorPlanEnvironment::ПеренумероватьТаблицы() { m_engine.ПеренумероватьТаблицы(); }

void EditorPlanEnvironment::ШиринаГрафПоОписанию() {
    if (m_engine.view())
        m_engine.view()->columnWidthsFromDescription();
}

void EditorPlanEnvironment::УстановитьИдетЗагрузка(bool loading) { ИдетЗагрузка = loading; }

void EditorPlanEnvironment::УстановитьИдетПерестройкаВкладок(bool rebuilding) { ИдетПерестройкаВкладок = rebuilding; }
