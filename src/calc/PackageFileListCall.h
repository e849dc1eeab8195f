#pragma once

#include "platform/Service.h"

class PlanDescriptions;
class PlanDocument;
class TextGrid;
class ПрогонРасчета;
enum class ИтогРасчета;

// The package's file list, which the exchange subsystem fills: the main window installs it.
class ЗаполнениеСпискаФайлов {
public:
    virtual ~ЗаполнениеСпискаФайлов() = default;
    // Adds the plan's and the statement's files to the table `grid` (its rows already there
    // are kept and listed first).
    virtual void заполнить(PlanDocument& plan, PlanDescriptions& descriptions, int версияXML, TextGrid& grid) = 0;
};

// The filler installed by the main window; nullptr while there is none.
inline ЗаполнениеСпискаФайлов* заполнениеСпискаФайлов() { return Service<ЗаполнениеСпискаФайлов>::installed(); }

// XMLДопФайлы: the table question (Cancel ends the run with nothing changed), the files added,
// the plan marked changed and the rows numbered. Without a filler one line says that the
// calculation is not available yet.
ИтогРасчета СписокФайловПакета(ПрогонРасчета& прогон);
