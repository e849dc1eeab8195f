/*
 * Builds the tab list of the section editor, either from the instances the plan gives for building
 * or, after a reset, from the descriptions alone.
 */
#include "editor/TabList.h"

#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

QString ПодписьВкладки(const PlanDescriptions& descriptions, int s, int j) {
    if (j <= 1)
        return descriptions.ярлыкРаздела(s);
    return descriptions.ярлыкРаздела(s) + QStringLiteral(" (") + QString::number(j) + QLatin1Char(')');
}

QList<SectionTab> СписокВкладок(const PlanDocument& plan, const PlanDescriptions& descriptions) {
    QList<SectionTab> tabs;
    for (int s = 0; s < descriptions.числоРазделов(); ++s) {
        for (int j : plan.instancesToBuild(s))
            tabs.append({s, j, descriptions.ключРаздела(s), ПодписьВкладки(descriptions, s, j),
                         descriptions.заголовокРаздела(s)});
    }
    return tabs;
}

QList<SectionTab> ВкладкиПослеСброса(const PlanDescriptions& descriptions) {
    QList<SectionTab> tabs;
    // The plan is not asked here, so a section with several instances still gets one tab until a
    // list from СписокВкладок takes over.
    for (int s = 0; s < descriptions.числоРазделов(); ++s)
        tabs.append({s, 1, descriptions.ключРаздела(s), descriptions.ярлыкРаздела(s), QString()});
    return tabs;
}
