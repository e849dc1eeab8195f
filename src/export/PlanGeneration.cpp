/*
 * Looks up the document of a schema generation in one table, planGeneration, which
 * currentPlanGeneration asks for the generation in force.
 */
#include "export/PlanGeneration.h"

#include "model/XmlVersion.h"

std::optional<PlanGeneration> planGeneration(int generation) {
    switch (generation) {
    case 8: return PlanGeneration{8, kSchemaMP08, QStringLiteral("MP"), QStringLiteral("08"), QString()};
    case 6: return PlanGeneration{6, kSchemaMP06, QStringLiteral("MP"), QStringLiteral("06"), QString()};
    case 4:
        return PlanGeneration{4, kSchemaSTD_MP04, QStringLiteral("STD_MP"), QStringLiteral("04"),
                              QStringLiteral("eDocument"), true};
    default: return std::nullopt;
    }
}

PlanGeneration currentPlanGeneration() {
    // The argument of value_or is evaluated on every call, so case 8 must stay in planGeneration
    // even when another generation is in force.
    return planGeneration(ВерсияXML()).value_or(*planGeneration(8));
}

QString noSchemaText(int generation) {
    // The number is padded to two digits: 5 reads 05.
    return QStringLiteral("Электронный документ межевого плана версии %1 не может быть сформирован: "
                          "схема этой версии недоступна.")
        .arg(generation, 2, 10, QChar(u'0'));
}
