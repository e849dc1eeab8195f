#include <algorithm>

#include "export/ProblemList.h"

QString заголовокЗамечаний(const QString& документ, const std::vector<ExportProblem>& замечания) {
    const bool onlyFiles = !замечания.empty() &&
                           std::all_of(замечания.begin(), замечания.end(), [](const ExportProblem& p) { return p.нетФайла; });
    return документ + (onlyFiles ? QStringLiteral(" называет файлы, которых нет на диске. Исправьте в плане:")
                                 : QStringLiteral(" не соответствует схеме. Исправьте в плане:"));
}

std::vector<ExportProblem> ПорядокЗамечаний(const std::vector<ExportProblem>& замечания) {
    std::vector<ExportProblem> ordered = замечания;
    std::stable_partition(ordered.begin(), ordered.end(), [](const ExportProblem& p) { return !p.нетФайла; });
    return ordered;
}
