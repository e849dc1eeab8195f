#pragma once

#include <QSet>

#include <utility>

#include "planfile/PlanReaderLines.h"
#include "planfile/PlanReaderRepairs.h"

class СредаПлана;

// The passes of the reading of a plan file (ЧтениеПлана, planfile/PlanReader.h) over its section,
// raster and version lines, and the loading pass that builds the sections and fills them.
namespace ЧтениеПлана::чтение {

// The version pass: the generation recorded in the first version line (`isVersionLine`), or,
// when the file holds none, in the first line near it (`isNearVersionLine`). False when the
// file holds no real version line.
bool versionPass(СредаПлана& среда, const ОбходСтрок& lines, bool& force);

// One reading of the lines into a reset editor: the section and raster lines first, then the
// instances `made` built, then the values. Lines before `reportedBefore` are not reported (an
// earlier reading did); with `found`, the lines of undeclared instances are noted there, and no
// line from the first of them on is reported (the reading that builds them will).
void прочитатьСтроки(СредаПлана& среда, const Строки& lines, bool force, bool exactVersion,
                     const QSet<std::pair<int, int>>& made, qsizetype reportedBefore, const ПриемПропуска& пропуск,
                     Неуказанные* found);

}  // namespace ЧтениеПлана::чтение
