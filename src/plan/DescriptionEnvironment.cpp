#include "plan/DescriptionEnvironment.h"

#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/XmlOutput.h"
#include "model/XmlVersion.h"
#include "plan/GenerationChange.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"

СредаОписаний::СредаОписаний(PlanDocument& план, ТаблицаРастров& растры, PlanDescriptions& описания)
    : m_plan(план), m_rasters(растры), m_descriptions(описания) {}

int СредаОписаний::ЧислоПолей() const { return m_descriptions.fieldCount(); }
QString СредаОписаний::ЗаклИмя(int d) const { return m_descriptions.ЗаклИмя(d); }
QString СредаОписаний::ЗаклРаздел(int d) const { return m_descriptions.ЗаклРаздел(d); }
QString СредаОписаний::ЗаклВид(int d) const { return m_descriptions.ЗаклВид(d); }
int СредаОписаний::НомерЗакладки(const QString& key) const { return m_descriptions.НомерЗакладки(key); }

QStringList СредаОписаний::ГрафыТаблицы(const QString& tableKey) const {
    QStringList keys;
    const PlanDescriptions::Columns columns = m_descriptions.columnsOf(m_descriptions.НомерЗакладки(tableKey));
    for (int c = columns.first; c >= 0 && c < columns.first + columns.count; ++c)
        keys << m_descriptions.ГрафИмя(c);
    return keys;
}

int СредаОписаний::НомерГрафы(const QString& tableKey, const QString& columnKey) const {
    return m_descriptions.НомерГрафы(tableKey, columnKey);
}

QString СредаОписаний::РедакторГрафы(const QString& tableKey, int column) const {
    const PlanDescriptions::Columns columns = m_descriptions.columnsOf(m_descriptions.НомерЗакладки(tableKey));
    if (column < 1 || column > columns.count)
        return {};
    return m_descriptions.ГрафРедактор(columns.first + column - 1);
}

int СредаОписаний::ВерсияXML() const { return m_descriptions.ВерсияXML(); }

void СредаОписаний::СменитьВерсиюXML(int generation) {
    УстановитьВерсиюXML(generation);
    ИзменитьВерсиюXML();
}

QString СредаОписаний::ТекстВерсии(int generation) const {
    return НайтиВКлассификатореТекст(КодВерсии(generation), QStringLiteral("dVersion"));
}

void СредаОписаний::ПредупредитьОНовойВерсииXML() { СменаВерсии::ПредупредитьОНовойВерсииXML(); }

void СредаОписаний::ОчиститьРедактор() {
    m_plan.reset();
    m_rasters.очистить();
}

void СредаОписаний::ПостроитьРаздел() { СоздатьПоляПлана(m_plan, m_descriptions, 0); }

void СредаОписаний::запомнитьПараметрыXML() {
    ::запомнитьПараметрыXML([this](int d) { return m_plan.value(d); });
}
