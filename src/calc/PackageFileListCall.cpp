/*
 * Fills the package's file list through the installed filler, after asking about rows already in
 * the table; marking the plan and numbering the rows come last.
 */
#include "calc/PackageFileListCall.h"

#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

ИтогРасчета СписокФайловПакета(ПрогонРасчета& прогон) {
    ЗаполнениеСпискаФайлов* filler = заполнениеСпискаФайлов();
    // Checked first, so nobody is asked to clear a table that nothing could fill.
    if (!filler)
        return прогон.недоступно();
    const КонтекстРасчета& c = прогон.контекст();
    TextGrid* grid = прогон.план().grid(c.элемент);
    if (!grid)
        return ИтогРасчета::ОбщийКонец;
    if (!СпроситьОчиститьТаблицу(прогон.среда(), grid, c.элемент, c.надпись))
        return ИтогРасчета::Прервать;
    filler->заполнить(прогон.план(), прогон.описания(), прогон.версия(), *grid);
    прогон.план().УстановитьПланИзменен(true);
    прогон.пронумеровать(c.элемент);
    return ИтогРасчета::ОбщийКонец;
}
