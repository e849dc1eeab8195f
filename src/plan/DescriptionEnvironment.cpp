#include "plan/DescriptionEnvironment.h"

#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/XmlOutput.h"
#include "model/XmlVersion.h"
#include "plan/GenerationChange.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"

СредаОписаний::СредаОписаний(PlanDocument& план, ТаблицаРастров& растры) : m_plan(план), m_rasters(растры) {}

int СредаОписаний::ЧислоПолей() const { return ЧислоЗакладок(); }
QString СредаОписаний::ЗаклИмя(int d) const { return ::ЗаклИмя(d); }
QString СредаОписаний::ЗаклРаздел(int d) const { return ::ЗаклРаздел(d); }
QString СредаОписаний::ЗаклВид(int d) const { return ::ЗаклВид(d); }
int СредаОписаний::НомерЗакладки(const QString& key) const { return ::НомерЗакладки(key); }

QStringList СредаОписаний::ГрафыТаблицы(const QString& tableKey) const {
    QStringList keys;
    const PlanDescriptions::Columns columns = currentDescriptions().columnsOf(::НомерЗакладки(tableKey));
    for (int c = columns.first; c >= 0 && c < columns.first + columns.count; ++c)
        keys << ::ГрафИмя(c);
    return keys;
}

int СредаОписаний::НомерГрафы(const QString& tableKey, const QString& columnKey) const {
    return ::НомерГрафы(tableKey, columnKey);
}

QString СредаОписаний::РедакторГрафы(const QString& tableKey, int column) const {
    const std::optional<int> first = ::НомерНачальныйТаблицы(tableKey);
    if (!first || column < 1)
        return {};
    const int c = *first + column - 1;
    return ::ГрафТаблица(c).compare(tableKey, Qt::CaseInsensitive) == 0 ? ::ГрафРедактор(c) : QString();
}

int СредаОписаний::ВерсияXML() const { return ::ВерсияXML(); }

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

void СредаОписаний::ПостроитьРаздел() { СоздатьПоляПлана(m_plan, currentDescriptions(), 0); }

void СредаОписаний::запомнитьПараметрыXML() {
    ::запомнитьПараметрыXML([this](int d) { return m_plan.value(d); });
}
