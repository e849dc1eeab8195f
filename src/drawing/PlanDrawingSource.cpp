/*
 * Lets the drawing model and the label styles read a plan by field keys. A lookup turns a key into
 * a description index, элемент joins it with the instance into an element number, and the readers
 * ask the plan for that number. What does not resolve reads as missing, or as the key itself where
 * a caption is wanted. The source holds a reference to the plan, which must outlive it.
 */
#include <algorithm>
#include <cmath>

#include "drawing/PlanDrawingSource.h"

#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PointCoordinates.h"

// The returned function captures nothing and asks the tables at each call, so it follows the
// description in force at that moment.
ПоискПоляОписания ПоискВТекущемОписании() {
    return [](const QString& ключ) -> std::optional<ПолеОписания> {
        const int индекс = НомерЗакладки(ключ);
        if (индекс < 0)
            return std::nullopt;
        return ПолеОписания{индекс, ЗаклРаздел(индекс)};
    };
}

PlanDrawingSource::PlanDrawingSource(const PlanDocument& plan, ПоискПоляОписания поиск)
    : m_plan(plan), m_поиск(std::move(поиск)) {}

PlanDrawingSource::PlanDrawingSource(const PlanDocument& plan) : PlanDrawingSource(plan, ПоискВТекущемОписании()) {}

// The upper bound on the index keeps the number inside its instance: index 1005 of instance 1
// would otherwise address index 5 of instance 2.
std::optional<int> PlanDrawingSource::элемент(const QString& ключ, int экземпляр) const {
    if (!m_поиск || экземпляр < 1 || экземпляр >= PlanDocument::Экземпляров)
        return std::nullopt;
    const std::optional<ПолеОписания> поле = m_поиск(ключ);
    if (!поле || поле->индекс < 0 || поле->индекс >= ЭлементовВЭкземпляре)
        return std::nullopt;
    return НомерЭлемента(экземпляр, поле->индекс);
}

std::optional<QString> PlanDrawingSource::разделПоля(const QString& ключ) const {
    if (!m_поиск)
        return std::nullopt;
    const std::optional<ПолеОписания> поле = m_поиск(ключ);
    if (!поле)
        return std::nullopt;
    return поле->раздел;
}

const TextGrid* PlanDrawingSource::таблица(const QString& ключ, int экземпляр) const {
    const std::optional<int> n = элемент(ключ, экземпляр);
    return n ? m_plan.grid(*n) : nullptr;
}

// Missing here means that the key or the instance did not resolve; unlike текст, it does not ask
// whether the plan has created the field.
std::optional<QString> PlanDrawingSource::значение(const QString& ключ, int экземпляр) const {
    const std::optional<int> n = элемент(ключ, экземпляр);
    if (!n)
        return std::nullopt;
    return m_plan.value(*n);
}

QString PlanDrawingSource::надписьПоля(const QString& ключ) const {
    const std::optional<ПолеОписания> поле = m_поиск ? m_поиск(ключ) : std::nullopt;
    return поле && поле->индекс >= 0 ? НадписьБезМеток(ЗаклНадпись(поле->индекс)) : ключ;
}

// Asks hasValue first, so a field not yet created stays distinct from one that holds an empty
// text.
std::optional<QString> PlanDrawingSource::текст(const QString& ключ) const {
    const std::optional<int> n = элемент(ключ, 1);
    if (!n || !m_plan.hasValue(*n))
        return std::nullopt;
    return m_plan.value(*n);
}

std::optional<bool> PlanDrawingSource::отмечено(const QString& ключ) const {
    const std::optional<int> n = элемент(ключ, 1);
    if (!n || !m_plan.hasValue(*n))
        return std::nullopt;
    return m_plan.checked(*n);
}

ПостроенныйЧертеж ПостроитьМодельЧертежа(НаборТочек& набор, const PlanDocument& plan, const QString& ключВкладки,
                                         const QString& подписьВкладки, bool& found, const QString& фильтр) {
    return ПостроитьМодельЧертежа(набор, PlanDrawingSource(plan), ключВкладки, подписьВкладки, ВерсияXML(), found,
                                  фильтр);
}

void ПараметрыСимволов(const PlanDocument& plan) { ПараметрыСимволов(PlanDrawingSource(plan)); }

double ЗнаменательМасштабаРаздела(const PlanDocument& plan, int раздел, int экземпляр) {
    if (экземпляр < 1 || экземпляр >= PlanDocument::Экземпляров)
        return 0;
    // Walks the description from this section's start to the next one's, with a negative start
    // raised to 0 to keep the index valid.
    for (int d = std::max(НачалоРаздела(раздел), 0); d < НачалоРаздела(раздел + 1) && d < ЭлементовВЭкземпляре; ++d) {
        if (ЗаклНадпись(d).trimmed() != u"Масштаб 1:")
            continue;
        QString text = plan.value(НомерЭлемента(экземпляр, d)).trimmed();
        text.replace(u',', u'.');
        bool ok = false;
        const double N = text.toDouble(&ok);
        return ok && N > 0 && std::isfinite(N) ? N : 0;
    }
    return 0;
}
