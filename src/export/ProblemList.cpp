#include "export/ProblemList.h"

QString заголовокЗамечаний(const QString& документ) {
    return документ + QStringLiteral(" не соответствует схеме. Исправьте в плане:");
}
