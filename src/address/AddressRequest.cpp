#include "address/AddressRequest.h"

#include "model/DescriptionTables.h"
#include "plan/PlanDocument.h"

void ЗаполнитьИзПлана(AddressRequest& запрос, const PlanDocument& план) {
    if (const int путь = НомерЗакладки(QStringLiteral("ПутьККладр")); путь >= 0) запрос.kladrPath = план.value(путь);
    if (const int преф = НомерЗакладки(QStringLiteral("МПАдресПреф")); преф >= 0) запрос.typeFirst = план.checked(преф);
}

QString КлючСпутникаАдреса(const QString& ключПоля) {
    if (ключПоля == u"ОУАдрес") return QStringLiteral("ОУАдресЗемУч");
    if (ключПоля == u"ОУАдресЮЛ") return QStringLiteral("XMLАдресЮЛ");
    if (ключПоля == u"ОУАдресАг") return QStringLiteral("XMLАдресАг");
    return QStringLiteral("XMLАдресЗемУч");
}
