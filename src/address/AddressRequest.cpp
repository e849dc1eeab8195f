/*
 * Builds the requests that open the address dialog for a plan field, chooses the mode from a
 * field's classifier item, and writes a confirmed edit back. The request carries the numbers of
 * the field and of its companion, so the write needs no second search by key. The Location helpers
 * work around mode 3: the prefix is taken from the field's XML path, because the stripped XML no
 * longer shows it.
 */
#include "address/AddressRequest.h"

#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

void ЗаполнитьИзПлана(AddressRequest& запрос, const PlanDocument& план, PlanDescriptions& описания) {
    // A negative number means the key was not found, and the request then keeps the value it had.
    if (const int путь = описания.НомерЗакладки(QStringLiteral("ПутьККладр")); путь >= 0)
        запрос.kladrPath = план.value(путь);
    if (const int преф = описания.НомерЗакладки(QStringLiteral("МПАдресПреф")); преф >= 0)
        запрос.typeFirst = план.checked(преф);
}

QString КлючСпутникаАдреса(const QString& ключПоля) {
    if (ключПоля == u"ОУАдрес") return QStringLiteral("ОУАдресЗемУч");
    if (ключПоля == u"ОУАдресЮЛ") return QStringLiteral("XMLАдресЮЛ");
    if (ключПоля == u"ОУАдресАг") return QStringLiteral("XMLАдресАг");
    return QStringLiteral("XMLАдресЗемУч");
}

bool КнопкаОбзораАдреса(const QString& ключ, const QString& справочник) {
    return справочник.trimmed().isEmpty() &&
           (ключ == u"XMLАдрес" || ключ == u"ОУАдрес" || ключ == u"ОУАдресАг" || ключ == u"ОУАдресЮЛ");
}

namespace {

AddressRequest запросПоля(PlanDocument& план, PlanDescriptions& описания, int n, int режим,
                          ОткрывательАдреса открыватель) {
    AddressRequest запрос;
    запрос.mode = режим;
    запрос.opener = открыватель;
    запрос.value = план.value(n);
    запрос.plan = &план;
    запрос.field = n;
    const int спутник = описания.НомерЗакладки(КлючСпутникаАдреса(описания.ЗаклИмя(ИндексОписания(n))));
    // The companion takes the instance of n, so that a field in a repeated section is paired with
    // the text field of the same instance.
    запрос.companion = спутник >= 0 ? НомерЭлемента(ЭкземплярЭлемента(n), спутник) : НетЭлемента;
    ЗаполнитьИзПлана(запрос, план, описания);
    return запрос;
}

}  // namespace

AddressRequest ЗапросКнопкиОбзора(PlanDocument& план, PlanDescriptions& описания, int n) {
    return запросПоля(план, описания, n, 0, ОткрывательАдреса::КнопкаОбзора);
}

AddressRequest ЗапросКомандыАдреса(PlanDocument& план, PlanDescriptions& описания, int n, int режим) {
    return запросПоля(план, описания, n, режим, ОткрывательАдреса::КомандаРедактирования);
}

void ЗаписатьАдресВПлан(PlanDocument& план, const AddressRequest& запрос, const QString& хранимое,
                        const QString& текст) {
    план.setValue(запрос.field, хранимое);
    план.setValue(запрос.companion, текст);
}

int РежимКомандыАдреса(const QString& справочник, bool колонка) {
    if (справочник == u"Location") return 1;
    if (справочник == u"LocationZon") return 2;
    // The Location items are tested before this line because they hold for grid columns as well as
    // fields; the two items after it count only outside a grid.
    if (колонка) return -1;
    if (справочник == u"Адрес05") return 1;
    if (справочник == u"Адрес06") return 4;
    return -1;
}

int РежимАдресаПоддокумента(const QString& справочник, bool колонка, const QString& видПоддокумента, int версияXML) {
    if (колонка) return справочник == u"Адрес06" ? 4 : -1;
    if (справочник == u"Адрес05") return видПоддокумента == u"GroupSnils" && версияXML > 5 ? 4 : 1;
    if (справочник == u"Адрес01") return 3;
    // This must come after the exact tests, since "Адрес05" and "Адрес01" also contain the word.
    // "Адрес06" outside a grid ends here with 0.
    if (справочник.contains(QStringLiteral("Адрес"))) return 0;
    return -1;
}

namespace {

const char* const префиксыLocation[] = {"Person2:", "Org2:", "Foreign1:", "Gov2:"};

}  // namespace

QString ПрефиксLocation(const QString& путьXML) {
    // The order of the table decides, not the order in the path: a path holding both
    // "Gov2:Location" and "Person2:Location" gives "Person2:".
    for (const char* префикс : префиксыLocation)
        if (путьXML.contains(QLatin1String(префикс) + QStringLiteral("Location"))) return QLatin1String(префикс);
    return {};
}

QString БезПрефиксаLocation(const QString& xml) {
    QString текст = xml;
    for (const char* префикс : префиксыLocation) {
        // The opening tag is matched without its closing bracket, so that tags with attributes are
        // covered and the attributes stay as they are.
        текст.replace(u'<' + QLatin1String(префикс) + QStringLiteral("Location"), QStringLiteral("<Location"));
        текст.replace(QStringLiteral("</") + QLatin1String(префикс) + QStringLiteral("Location>"),
                      QStringLiteral("</Location>"));
    }
    return текст;
}

QString СПрефиксомLocation(const QString& xml, const QString& префикс) {
    if (префикс.isEmpty()) return xml;
    QString текст = xml;
    // The opening tag is matched in two forms, without and with attributes, so a longer element
    // name that begins with Location is not renamed. Tags that already carry a prefix do not
    // match.
    текст.replace(QStringLiteral("<Location>"), u'<' + префикс + QStringLiteral("Location>"));
    текст.replace(QStringLiteral("<Location "), u'<' + префикс + QStringLiteral("Location "));
    текст.replace(QStringLiteral("</Location>"), QStringLiteral("</") + префикс + QStringLiteral("Location>"));
    return текст;
}
