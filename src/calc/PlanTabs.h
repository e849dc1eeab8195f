#pragma once

#include <QString>

#include <memory>

#include "geometry/PlanDocumentTables.h"

class ПрогонРасчета;

// The tabs of the main window as the plan's instances give them: sections in order, within a
// section its instances shown (instancesToBuild), each captioned by the section's short name,
// followed from the second instance on by " (j)".
QString ПодписьВкладкиЭкземпляра(int s, int j);

// The plan's point tables and fields over those tabs, for the points subsystem's operations.
std::unique_ptr<ТаблицыДокумента> ТаблицыПланаРасчета(ПрогонРасчета& прогон);
