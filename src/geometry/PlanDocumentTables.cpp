/*
 * Gives read access to a plan document by tab, section, or instance and key. Table and value
 * lookups both go through element(), which turns a key into an index with the supplied function
 * and then into an element number. Anything that cannot be resolved comes back as an empty result,
 * not an error.
 */
#include "geometry/PlanDocumentTables.h"

#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"

ТаблицыДокумента::ТаблицыДокумента(const PlanDocument& plan, int версияXML, std::vector<Вкладка> tabs,
                                   НомерЗакладкиФн номерЗакладки)
    : m_plan(plan), m_version(версияXML), m_tabs(std::move(tabs)), m_index(std::move(номерЗакладки)) {}

// Delegates with the program's current XML version, taken once at construction, and the standard
// key lookup.
ТаблицыДокумента::ТаблицыДокумента(const PlanDocument& plan, std::vector<Вкладка> tabs)
    : ТаблицыДокумента(plan, ::ВерсияXML(), std::move(tabs), [](const QString& key) { return НомерЗакладки(key); }) {}

QString ТаблицыДокумента::ТегВкладки(int tab) const {
    return tab >= 0 && tab < ЧислоВкладок() ? m_tabs[static_cast<size_t>(tab)].Тег : QString();
}

QString ТаблицыДокумента::ЗаголовокВкладки(int tab) const {
    return tab >= 0 && tab < ЧислоВкладок() ? m_tabs[static_cast<size_t>(tab)].Заголовок : QString();
}

bool ТаблицыДокумента::ЭкземплярЕсть(int section, int instance) const {
    return m_plan.ЭкземплярыРазделов(section, instance);
}

int ТаблицыДокумента::ЧислоЭкземпляров(int section) const { return m_plan.ЧислоЭкземпляров(section); }

int ТаблицыДокумента::element(int instance, const QString& key) const {
    // Instances count from 1, and the index must stay below the number of elements per instance,
    // or the computed number could fall into another instance.
    const int index = m_index ? m_index(key) : -1;
    if (index < 0 || index >= ЭлементовВЭкземпляре || instance < 1)
        return НетЭлемента;
    return НомерЭлемента(instance, index);
}

const TextGrid* ТаблицыДокумента::Таблица(int instance, const QString& key) const {
    const int n = element(instance, key);
    return n == НетЭлемента ? nullptr : m_plan.grid(n);
}

std::optional<QString> ТаблицыДокумента::Значение(int instance, const QString& key) const {
    const int n = element(instance, key);
    // No value gives nullopt, so callers can tell it from a value that is present but empty.
    if (n == НетЭлемента || !m_plan.hasValue(n))
        return std::nullopt;
    return m_plan.value(n);
}
