/*
 * Gathers the position, key and settings of the current field into one plain structure, so that a
 * calculation works on values fixed at its start. Flags come from text fields of the plan and pass
 * through ЗначениеФлага, which the run's own flag reading also uses.
 */
#include "calc/CalculationContext.h"

#include "app/NumberText.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"

namespace {

bool флаг(СредаПлана& среда, const QString& key) {
    const int d = среда.описания().НомерЗакладки(key);
    if (d < 0 || !среда.план().hasValue(d))
        return false;
    return ЗначениеФлага(среда.план().value(d));
}

}  // namespace

// Besides numbers it accepts the word True in any letter case, with surrounding spaces ignored.
// Empty text or any other word gives false.
bool ЗначениеФлага(const QString& value) {
    const QString text = value.trimmed();
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    const std::optional<double> number = ЧислоЦеликом(text);
    return number && *number != 0;
}

КонтекстРасчета ПрочитатьКонтекст(СредаПлана& среда, int n) {
    КонтекстРасчета контекст;
    контекст.элемент = n;
    контекст.индексОписания = ИндексОписания(n);
    // Integer division drops the field part: element 3007 gives base 3000 and description index 7.
    контекст.базаЭкземпляра = n / ЭлементовВЭкземпляре * ЭлементовВЭкземпляре;
    PlanDescriptions& описания = среда.описания();
    // An index past the descriptions leaves the key empty, and the command then finds no case for
    // it.
    if (контекст.индексОписания < описания.fieldCount()) {
        контекст.ключ = описания.ЗаклИмя(контекст.индексОписания);
        контекст.надпись = описания.ЗаклНадпись(контекст.индексОписания);
    }
    контекст.версияXML = среда.ВерсияXML();
    контекст.МПФормула = флаг(среда, QStringLiteral("МПФормула"));
    контекст.МППогрешностьЦелая = флаг(среда, QStringLiteral("МППогрешностьЦелая"));
    if (контекст.версияXML > 4)
        контекст.МППогрешностьУчастокЦелая = флаг(среда, QStringLiteral("МППогрешностьУчастокЦелая"));
    return контекст;
}
