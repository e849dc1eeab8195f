/*
 * Chooses the heading for a list of export problems and puts that list in display order. Both
 * functions go by the two flags of each problem, значение and нетФайла, and leave the list passed
 * in unchanged.
 */
#include <algorithm>

#include "export/ProblemList.h"

QString заголовокЗамечаний(const QString& документ, const std::vector<ExportProblem>& замечания) {
    const auto any = [&замечания](auto&& test) { return std::any_of(замечания.begin(), замечания.end(), test); };
    const bool values = any([](const ExportProblem& p) { return p.значение; });
    // A schema problem is one with neither flag set, so a list of value problems alone gets the
    // shorter heading.
    const bool schema = any([](const ExportProblem& p) { return !p.значение && !p.нетФайла; });
    const bool files = any([](const ExportProblem& p) { return p.нетФайла; });
    // The heading says whose fault it is: a value of the plan the file cannot take, the schema's,
    // or a file not on disk.
    if (values)
        return документ + (schema ? QStringLiteral(" не может быть записан: значения полей недопустимы, и он не "
                                                   "соответствует схеме. Исправьте в плане:")
                                  : QStringLiteral(" не может быть записан: значения полей недопустимы. Исправьте в плане:"));
    // Missing files get their own heading only when nothing else is wrong; one schema problem
    // among them leads to the last heading, as does an empty list.
    if (files && !schema)
        return документ + QStringLiteral(" называет файлы, которых нет на диске. Исправьте в плане:");
    return документ + QStringLiteral(" не соответствует схеме. Исправьте в плане:");
}

std::vector<ExportProblem> ПорядокЗамечаний(const std::vector<ExportProblem>& замечания) {
    std::vector<ExportProblem> ordered = замечания;
    // The stable form keeps the given order within both parts: file1, schema1, file2, schema2
    // becomes schema1, schema2, file1, file2.
    std::stable_partition(ordered.begin(), ordered.end(), [](const ExportProblem& p) { return !p.нетФайла; });
    return ordered;
}
