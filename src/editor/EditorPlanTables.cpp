/*
 * Copies the editor's tabs, in strip order, into a table reader over its plan.
 */
#include "editor/EditorPlanTables.h"

#include "editor/SectionEditorEngine.h"
#include "plan/PlanDescriptions.h"

ТаблицыДокумента ТаблицыРедактора(SectionEditorEngine& engine) {
    std::vector<ТаблицыДокумента::Вкладка> tabs;
    tabs.reserve(static_cast<size_t>(engine.tabs().size()));
    for (const SectionTab& tab : engine.tabs())
        tabs.push_back({tab.tag, tab.caption});
    PlanDescriptions& descriptions = engine.descriptions();
    // The look-up holds a reference to the descriptions, so the result must not outlive the
    // engine's records.
    return ТаблицыДокумента(engine.plan(), descriptions.ВерсияXML(), std::move(tabs),
                            [&descriptions](const QString& key) { return descriptions.НомерЗакладки(key); });
}
