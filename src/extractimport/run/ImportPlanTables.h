#pragma once

#include <QString>

#include "geometry/PlanDocumentTables.h"

class СредаПлана;

// The tables of the plan as the numbering and the options dialog of an import read them: every
// existing section instance as a tab ("Чертеж", "Чертеж(2)"), or, given a section, that tab
// alone.
ТаблицыДокумента ТаблицыПланаИмпорта(СредаПлана& среда, const QString& раздел = {}, const QString& подпись = {});
