/*
 * Supplies the menu items of the declarant kinds and picks the records to walk for the marked
 * item. Both functions branch on the first kind code and on the four-kind flag, so the order of
 * the menu items and the meaning of the item number must change together. Records are chosen by
 * parts of their ids, either as one unbroken range or one by one.
 */
#include "subdoc/DeclarantLayout.h"

#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocWriter.h"

namespace {

// Indexed by the item number of the four-item menu. The "GKN1:" start matters: without it
// "Organization" would also match the ids of "ForeignOrganization".
const QStringList кПрефиксы{QStringLiteral("GKN1:Person"), QStringLiteral("GKN1:Organization"),
                            QStringLiteral("GKN1:Governance"), QStringLiteral("GKN1:ForeignOrganization")};

QList<int> диапазон(int от, int до) {
    QList<int> r;
    for (int d = от; d < до; ++d)
        r.append(d);
    return r;
}

// The older narrowing: a person from its first Person record to the first Organization
// record, an organization from its first Organization record to the end.
QList<int> сужение(const ОписаниеПоддокумента& о, bool лицо) {
    // With Person records at 2 and 3 and the first Organization record at 5, a person gets 2, 3
    // and 4. An Organization record met before any Person record gives a person an empty list.
    const int всего = о.fieldCount();
    int начало = -1;
    for (int d = 0; d < всего; ++d) {
        const QString id = о.ЗаклИмя(d);
        if (лицо) {
            if (начало < 0 && id.contains(u"Person"))
                начало = d;
            else if (id.contains(u"Organization"))
                return начало < 0 ? QList<int>{} : диапазон(начало, d);
        } else if (id.contains(u"Organization")) {
            return диапазон(d, всего);
        }
    }
    return начало < 0 ? QList<int>{} : диапазон(начало, всего);
}

}  // namespace

QStringList ПунктыМенюЗаявителя(const ОписаниеПоддокумента& о) {
    const QString код = о.КодВида.value(0);
    if (код == u"DeclarantD")
        return {QStringLiteral("Физическое лицо"), QStringLiteral("Юридическое лицо"), QStringLiteral("Орган власти"),
                QStringLiteral("Иностранное юридическое лицо")};
    if (код != u"Declarant")
        return {};
    if (о.ЗаявительСхемы03)
        return {QStringLiteral("Физическое лицо"), QStringLiteral("Организация"), QStringLiteral("Орган власти"),
                QStringLiteral("Иностранная организация")};
    return {QStringLiteral("Физическое лицо"), QStringLiteral("Организация")};
}

std::optional<QList<int>> ЗаписиЗаявителя(const ОписаниеПоддокумента& о, int выбор) {
    const QString код = о.КодВида.value(0);
    if (код == u"Declarant" && о.ЗаявительСхемы03) {
        // A number outside 0 to 3 counts as item 0.
        const QString выбранный = кПрефиксы.value(выбор < 0 || выбор > 3 ? 0 : выбор);
        QList<int> r;
        for (int d = 0; d < о.fieldCount(); ++d) {
            const QString id = о.ЗаклИмя(d);
            bool чужой = false;
            // An id with none of the four prefixes belongs to no other kind, so shared records
            // stay for each item.
            for (const QString& p : кПрефиксы)
                чужой = чужой || (p != выбранный && id.contains(p));
            if (id.contains(выбранный) || !чужой)
                r.append(d);
        }
        return r;
    }
    if (код == u"Declarant")
        return сужение(о, выбор == 0);
    if (код == u"DeclarantD") {
        if (выбор == 0 || выбор == 1)
            return сужение(о, выбор == 0);
        QList<int> r;
        for (int d = 0; d < о.fieldCount(); ++d)
            if (ПолеЗаявителяВыбрано(о, о.ЗаклИмя(d), выбор))
                r.append(d);
        return r;
    }
    // Differs from an empty list, which means a declarant kind with nothing to walk.
    return std::nullopt;
}
