/*
 * Answers the plan code's requests by forwarding them to the section editor engine, and to its
 * view where one is attached.
 */
#include "editor/EditorPlanEnvironment.h"

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/FieldLists.h"
#include "plan/SectionRasters.h"
#include "plan/TableLists.h"
#include "plan/ValueLists.h"

// The base class and the engine work on the same plan and description records, and the engine is
// held by reference, so it must outlive this object.
EditorPlanEnvironment::EditorPlanEnvironment(SectionEditorEngine& engine)
    : СредаОписаний(engine.plan(), РастрыРазделов(), engine.descriptions()), m_engine(engine) {}

void EditorPlanEnvironment::ОчиститьРедактор() {
    m_engine.ОчиститьРедактор();
    спискиЗначений().очистить();
}

void EditorPlanEnvironment::ПостроитьРаздел() {
    m_engine.ПостроитьРаздел(false, 0);
    ОткрытьСписки(*this, false, 0);
    ОткрытьСпискиТаблиц(*this);
}

// Without a view there is no grid to measure, and the width is 0.
double EditorPlanEnvironment::ШиринаТаблиц() const { return m_engine.view() ? m_engine.view()->gridWidth() : 0; }

void EditorPlanEnvironment::ПоказатьВкладки() { m_engine.ПоказатьВсеВкладки(); }

// The leading :: is required: the member of the same name hides the free function that takes the
// starting arguments and descriptions.
void EditorPlanEnvironment::ПронумероватьСтроки(TextGrid& grid, int elementNumber) {
    ::ПронумероватьСтроки(grid, elementNumber, 2, m_engine.descriptions());
}

void EditorPlanEnvironment::ПеренумероватьТаблицы() { m_engine.ПеренумероватьТаблицы(); }

void EditorPlanEnvironment::ШиринаГрафПоОписанию() {
    if (m_engine.view())
        m_engine.view()->columnWidthsFromDescription();
}

void EditorPlanEnvironment::УстановитьИдетПерестройкаВкладок(bool rebuilding) { ИдетПерестройкаВкладок = rebuilding; }
