#include "editor/EditorPlanEnvironment.h"

#include "app/Globals.h"
#include "editor/DescriptionStartUp.h"
#include "editor/SectionEditorEngine.h"
#include "model/DescriptionTables.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"

PlanDocument& EditorPlanEnvironment::план() { return m_engine.plan(); }
ТаблицаРастров& EditorPlanEnvironment::растры() { return РастрыРазделов(); }

int EditorPlanEnvironment::ЧислоПолей() const { return m_engine.descriptions().fieldCount(); }
QString EditorPlanEnvironment::ЗаклИмя(int d) const { return m_engine.descriptions().ЗаклИмя(d); }
QString EditorPlanEnvironment::ЗаклРаздел(int d) const { return m_engine.descriptions().ЗаклРаздел(d); }
QString EditorPlanEnvironment::ЗаклВид(int d) const { return m_engine.descriptions().ЗаклВид(d); }

int EditorPlanEnvironment::НомерЗакладки(const QString& key) const {
    return m_engine.descriptions().НомерЗакладки(key);
}

QStringList EditorPlanEnvironment::ГрафыТаблицы(const QString& tableKey) const {
    PlanDescriptions& d = m_engine.descriptions();
    QStringList keys;
    const PlanDescriptions::Columns columns = d.columnsOf(d.НомерЗакладки(tableKey));
    for (int c = columns.first; c < columns.first + columns.count; ++c)
        keys.append(d.ГрафИмя(c));
    return keys;
}

int EditorPlanEnvironment::НомерГрафы(const QString& tableKey, const QString& columnKey) const {
    return m_engine.descriptions().НомерГрафы(tableKey, columnKey);
}

QString EditorPlanEnvironment::РедакторГрафы(const QString& tableKey, int column) const {
    PlanDescriptions& d = m_engine.descriptions();
    const PlanDescriptions::Columns columns = d.columnsOf(d.НомерЗакладки(tableKey));
    if (column < 1 || column > columns.count)
        return {};
    return d.ГрафРедактор(columns.first + column - 1);
}

int EditorPlanEnvironment::ВерсияXML() const { return m_engine.descriptions().ВерсияXML(); }

void EditorPlanEnvironment::СменитьВерсиюXML(int generation) { ПодготовитьОписанияВерсии(generation, ПапкаПрограммы()); }

QString EditorPlanEnvironment::ТекстВерсии(int generation) const {
    const QString text = НайтиВКлассификатореТекст(QStringLiteral("0") + QString::number(generation),
                                                   QStringLiteral("dVersion"));
    return text.isEmpty() ? СредаПлана::ТекстВерсии(generation) : text;
}

void EditorPlanEnvironment::ОчиститьРедактор() { m_engine.ОчиститьРедактор(); }

void EditorPlanEnvironment::ПостроитьРаздел() { m_engine.ПостроитьРаздел(false, 0); }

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
