#include "export/ProblemList.h"

namespace {
ПоказЗамечаний*& installed() {
    static ПоказЗамечаний* показ = nullptr;
    return показ;
}
}  // namespace

void УстановитьПоказЗамечаний(ПоказЗамечаний* показ) { installed() = показ; }
ПоказЗамечаний* ТекущийПоказЗамечаний() { return installed(); }

QString заголовокЗамечаний(const QString& документ) {
    return документ + QStringLiteral(" не соответствует схеме. Исправьте в плане:");
}
