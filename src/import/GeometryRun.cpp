/*
 * Resets the geometry state between imported objects and finds the plan table for a section
 * instance.
 */
#include "import/GeometryRun.h"

#include "import/ImportRun.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"

СредаПлана& ГеометрияИмпорта::среда() { return m_run.окно().среда(); }

QString ГеометрияИмпорта::раздел() { return m_run.окно().ключВкладки(); }

void ГеометрияИмпорта::начатьОбъект() {
    набор = НаборТочек{};
    ТочкиКонтураИмпорта.clear();
    ИмпортЗаписи.clear();
    ЧастиГраницыЭлемента.clear();
    ИмпортНайденныеУчастки.clear();
    КлючиКолецЭлемента.clear();
    ИмпортСчетчик = 0;
    ИмпортКонтурЧасти = false;
    ИмпортНомерУчастка.clear();
    ИмпортКлючКонтура.clear();
    // The record count belongs to the run, so replacing the members above would not reset it.
    m_run.ИмпортЧислоЗаписей = 0;
}

// An empty or unknown key gives null and leaves элемент untouched; otherwise the number is stored
// before the grid is looked up.
TextGrid* ТаблицаЭкземпляра(СредаПлана& среда, int экземпляр, const QString& key, int* элемент) {
    if (key.isEmpty())
        return nullptr;
    const int d = среда.описания().НомерЗакладки(key);
    if (d < 0)
        return nullptr;
    const int n = НомерЭлемента(экземпляр, d);
    if (элемент)
        *элемент = n;
    return среда.план().grid(n);
}
