#include "editor/TabList.h"

#include "model/SectionTable.h"
#include "plan/PlanDocument.h"

QString ПодписьВкладки(int s, int j) {
    if (j <= 1)
        return РазделЯрлык(s);
    return РазделЯрлык(s) + QStringLiteral(" (") + QString::number(j) + QLatin1Char(')');
}

QList<SectionTab> СписокВкладок(const PlanDocument& plan) {
    QList<SectionTab> tabs;
    for (int s = 0; s < ЧислоРазделов; ++s) {
        for (int j : plan.instancesToBuild(s))
            tabs.append({s, j, РазделКлюч(s), ПодписьВкладки(s, j), ЗаголовокРаздела(s)});
    }
    return tabs;
}

QList<SectionTab> ВкладкиПослеСброса() {
    QList<SectionTab> tabs;
    for (int s = 0; s < ЧислоРазделов; ++s)
        tabs.append({s, 1, РазделКлюч(s), РазделЯрлык(s), QString()});
    return tabs;
}
