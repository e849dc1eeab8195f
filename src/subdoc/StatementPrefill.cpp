/*
 * Presets fields of a new statement from what the plan contains. The kind code selects the rule:
 * "StatementGKN" gets its type from the presence of formed parcels, while "Parcel" has change
 * marks cleared for which the plan holds no data. Marks are only ever cleared here, never set, and
 * fields the sub-document lacks are skipped.
 */
#include "subdoc/StatementPrefill.h"

#include "app/TextHelpers.h"
#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocValues.h"

namespace {

// What was found in the plan. данные tells whether there is any basis for a decision; without it a
// "Parcel" is left untouched.
struct СведенияПлана {
    bool данные = false;
    bool образуемыеУчастки = false;
    bool образуемыеЧасти = false;
    bool площадь = false;
    bool точки = false;
    bool части = false;
};

// Whether the plan holds an instance of the section.
bool естьРаздел(const PlanDocument& план, const char* ключ) {
    return план.hasInstances(НомерРаздела(QString::fromUtf8(ключ)));
}

// Gathers flags over all instances of the section: one parcel with an area, points or parts is
// enough to set the matching flag.
void уточняемые(СведенияПлана& с, const PlanDocument& план, PlanDescriptions& описание) {
    const int s = НомерРаздела(QStringLiteral("УточняемыеУчастки"));
    if (s < 0)
        return;
    const int площадь = описание.НомерЗакладки(QStringLiteral("УУПлощадьЗемУч"));
    const int точки = описание.НомерЗакладки(QStringLiteral("УУТочки"));
    const int части = описание.НомерЗакладки(QStringLiteral("УУЧасти"));
    // A field absent from the description has the number -1 and counts as an empty table.
    auto таблицаЕсть = [&](int d, int j) { return d >= 0 && !ТаблицаПустая(план.grid(НомерЭлемента(j, d)), 0); };
    for (int j : план.existingInstances(s)) {
        с.данные = true;
        if (!с.площадь && площадь >= 0)
            с.площадь = !ОчиститьТекстЯчейки(QString(план.value(НомерЭлемента(j, площадь))), true).isEmpty();
        if (!с.точки)
            с.точки = таблицаЕсть(точки, j);
        if (!с.части)
            с.части = таблицаЕсть(части, j);
        // Nothing further can change once all three are found, so the remaining instances are not
        // read.
        if (с.площадь && с.точки && с.части)
            return;
    }
}

void снять(ОписаниеПоддокумента& о, ЗначенияПоддокумента& з, const char* id) {
    const int d = о.НомерЗакладки(QString::fromUtf8(id));
    if (d >= 0)
        з.установить(d, QStringLiteral("0"));
}

}  // namespace

void ЗаполнитьЗаявлениеИзПлана(ОписаниеПоддокумента& о, ЗначенияПоддокумента& з, const PlanDocument& план,
                               PlanDescriptions& описаниеПлана) {
    const QString код = о.КодВида.value(0);
    СведенияПлана с;
    с.образуемыеУчастки = естьРаздел(план, "ОбразуемыеУчастки");
    с.данные = с.образуемыеУчастки;
    if (код == u"StatementGKN") {
        const int d = о.НомерЗакладки(QStringLiteral("StatementGKN/Type"));
        if (d >= 0)
            з.установить(d, с.образуемыеУчастки ? QStringLiteral("Постановка на учет") : QStringLiteral("Учет изменений"));
        return;
    }
    if (код != u"Parcel")
        return;
    уточняемые(с, план, описаниеПлана);
    с.образуемыеЧасти = естьРаздел(план, "ОбразуемыеЧасти");
    с.данные = с.данные || с.образуемыеЧасти;
    // With no data, or with formed parcels in the plan, the marks stay as they are.
    if (!с.данные || с.образуемыеУчастки)
        return;
    // Formed parts count as parts too. A plan with one specified parcel that has only an area
    // clears chParts and chLocation and leaves chArea alone; one with only formed parts clears
    // chLocation and chArea.
    if (!с.части && !с.образуемыеЧасти)
        снять(о, з, "Parcel/chParts");
    if (!с.точки)
        снять(о, з, "Parcel/chLocation");
    if (!с.площадь)
        снять(о, з, "Parcel/chArea");
}

std::function<void(ОписаниеПоддокумента&, ЗначенияПоддокумента&)> ЗаполнениеЗаявленияИзПлана(
    const PlanDocument& план, PlanDescriptions& описаниеПлана) {
    // Captures both by reference, so the returned function must not be called after either is
    // gone.
    return [&план, &описаниеПлана](ОписаниеПоддокумента& о, ЗначенияПоддокумента& з) {
        ЗаполнитьЗаявлениеИзПлана(о, з, план, описаниеПлана);
    };
}
