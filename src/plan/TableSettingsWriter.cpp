/*
 * Writes the table settings that differ from the description: first field sizes, then column
 * widths as percentages of the table width. The widths are measured in the plan's grids, so a
 * table without a grid adds no width lines. The size lines need no grid.
 */
#include <cmath>

#include "plan/TableSettingsWriter.h"

#include "app/Globals.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "plan/SideFileNames.h"
#include "plan/TextGrid.h"
#include "platform/TextFile.h"

bool СохранитьНастройки(СредаПлана& среда) {
    PlanDescriptions& d = среда.описания();
    PlanDocument& plan = среда.план();
    const int v = среда.ВерсияXML();
    const QString path = СохранитьКопиюБоковогоФайла(БоковойФайл::НастройкиТаблиц, v);

    QStringList lines;
    for (int i = 0; i < ЧислоЗакладок(); ++i)
        if (::ЗаклРазмерИсходный(i) != ::ЗаклРазмер(i))
            lines << ФорматПлана::СтрокаЭлементов({QStringLiteral("Размер"), ::ЗаклИмя(i), ::ЗаклРазмер(i)});

    const double width = среда.ШиринаТаблиц();
    // A table width of 0 or less ends the loop at once, so it never becomes the divisor below.
    for (int i = 0; i < std::min(d.fieldCount(), ЭлементовВЭкземпляре) && width > 0; ++i) {
        if (d.ЗаклВид(i) != u"Таблица")
            continue;
        const int s = НомерРаздела(d.ЗаклРаздел(i));
        int instance = 1;
        for (int a = 1; a <= std::max(plan.ЧислоЭкземпляров(s), 1); ++a)
            if (plan.ЭкземплярыРазделов(s, a)) {
                instance = a;
                break;
            }
        const TextGrid* grid = plan.grid(НомерЭлемента(instance, i));
        if (!grid)
            continue;
        const PlanDescriptions::Columns columns = d.columnsOf(i);
        // The grid has a column for every record but those of width "-1".
        int j = 0;
        for (int c = columns.first; c < columns.first + columns.count; ++c) {
            if (d.ГрафШирина(c) == u"-1")
                continue;
            // Counted before the tests below so that j stays in step with the grid, where column 0
            // holds the row numbers.
            ++j;
            if (d.ГрафШиринаИсходная(c) == u"-1" || j >= grid->cols())
                continue;
            // With a table 10000 wide, a column of 1500 gives 15: against an original 20 it is
            // written, against 18 it is not, as a difference of exactly 3 is let pass.
            const long p = std::lrint(static_cast<double>(grid->colWidth(j)) * 100.0 / width);
            const double original = ЧислоОписания(d.ГрафШиринаИсходная(c));
            if (std::abs(original - static_cast<double>(p)) > 3 && p < 100)
                lines << ФорматПлана::СтрокаЭлементов({d.ЗаклРаздел(i), d.ЗаклИмя(i), d.ГрафИмя(c), QString::number(p)});
        }
    }
    return TextFile::writeLines(path, lines);
}
