/*
 * Runs calculations that hand work to the drawing windows or add rows to a table. The drawing
 * calls pass the field's number to the installed ПередачиЧертежа and report the calculation as
 * unavailable when none is installed or it returns false. The table calculations ask about the
 * existing rows first, add theirs, then renumber and mark the plan changed. ВидыИспользования
 * needs just a grid, a text and a test for known items, so it can be used without a calculation
 * run.
 */
#include <QString>
#include <QStringList>

#include "calc/HandOverCalls.h"

#include "app/TextHelpers.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "calc/PlanTabs.h"
#include "geometry/CoordinateSystems.h"
#include "model/DescriptionTables.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "plan/ValueLists.h"
#include "platform/Prompter.h"

ИтогРасчета ЛинииЧертежа(ПрогонРасчета& прогон) {
    // Comes before the check, so the floating editors are hidden even when there is no dialog to
    // open.
    прогон.среда().УбратьКомбо();
    ПередачиЧертежа* handOvers = передачиЧертежа();
    if (!handOvers || !handOvers->дополнительныеСоединения(прогон.контекст().элемент))
        return прогон.недоступно();
    return ИтогРасчета::ОбщийКонец;
}

ИтогРасчета МасштабЧертежа(ПрогонРасчета& прогон) {
    ПередачиЧертежа* handOvers = передачиЧертежа();
    if (!handOvers || !handOvers->масштаб(прогон.контекст().элемент))
        return прогон.недоступно();
    return ИтогРасчета::ОбщийКонец;
}

ИтогРасчета СистемыКоординат(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    прогон.среда().УбратьКомбо();
    TextGrid* grid = прогон.план().grid(c.элемент);
    if (!СпроситьОчиститьТаблицу(прогон.среда(), grid, c.элемент, c.надпись) || !grid)
        return ИтогРасчета::Прервать;
    // The names of the drop-down list of the table's first column carry their zone codes.
    const std::optional<int> first = прогон.описания().НомерНачальныйТаблицы(QStringLiteral("ИДСистемыКоординат"));
    // Without a starting number for the table the list of codes is empty, and ИДДокументы still
    // runs.
    const QStringList codes = first ? спискиЗначений().элементыГрафы(*first) : QStringList();
    // Copied after the clearing question, so the comparison below sees what ИДДокументы adds and
    // not the rows removed by the user's answer.
    const TextGrid before = *grid;
    ИДДокументы(*grid, *ТаблицыПланаРасчета(прогон), &codes);
    // No system named in the plan, or every one already listed: the table and the plan stay
    // as they were, and the status line says why nothing was computed.
    if (*grid == before) {
        прогон.статус(ТаблицаПустая(grid)
                          ? QStringLiteral("Нечего рассчитывать: в плане не указана ни одна система координат.")
                          : QStringLiteral("Нечего рассчитывать: все системы координат плана уже есть в таблице."));
        return ИтогРасчета::Прервать;
    }
    прогон.пронумеровать(c.элемент);
    прогон.план().УстановитьПланИзменен(true);
    прогон.статус(QStringLiteral("Расчет успешно выполнен."));
    return ИтогРасчета::ОбщийКонец;
}

void ВидыИспользования(TextGrid& grid, const QString& text, const std::function<bool(const QString&)>& вКлассификаторе) {
    // Columns 1 and 2 are written below, so the grid must have at least three.
    if (grid.cols() < 3)
        return;
    // Worked out at each call, because the row count grows inside the loops.
    const auto lastRow = [&] { return grid.rows() - 1; };
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const QString trimmed = line.trimmed();
        // A blank line is dropped here, before a row is made for it.
        if (trimmed.isEmpty())
            continue;
        // A fresh row: the last one when it holds nothing yet.
        if (grid.rows() < 2 || !СтрокаПустая(&grid, lastRow()))
            grid.setRows(grid.rows() + 1);
        // The last row alone is examined, so a known item and an unknown one next to it can share
        // a row. With A and B known and a table holding just row 0, "A; x; B" puts A and x in row
        // 1 and B in row 2, since column 1 is taken; a following line "y" starts row 3.
        for (const QString& part : trimmed.split(u';')) {
            const QString item = part.trimmed();
            // The emptiness test comes first, so the classifier is not asked about an empty item.
            const int column = !item.isEmpty() && вКлассификаторе(item) ? 1 : 2;
            if (!grid.text(lastRow(), column).isEmpty())
                grid.setRows(grid.rows() + 1);
            grid.setText(lastRow(), column, item);
        }
    }
}

ИтогРасчета ТаблицаВидовИспользования(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    const QString text = ОчиститьТекстЯчейки(прогон.значение(QStringLiteral("ОУВидИспользования")), false).trimmed();
    // Tested before the table question, so an empty text cannot lead to the table being cleared.
    if (text.isEmpty()) {
        prompter().message(
            QStringLiteral("Расчет не выполнен, т.к. не заполнено поле \"Вид разрешенного использования\"."),
            MessageButtons::Ok, MessageIcon::Information);
        прогон.статус(QStringLiteral("Расчет не выполнен."));
        return ИтогРасчета::Прервать;
    }
    TextGrid* grid = прогон.план().grid(c.элемент);
    if (!СпроситьОчиститьТаблицу(прогон.среда(), grid, c.элемент, c.надпись) || !grid)
        return ИтогРасчета::Прервать;
    // An item counts as known when the lookup in dUtilizations returns a non-empty text. That text
    // serves the test alone; the item itself goes into the cell.
    ВидыИспользования(*grid, text, [](const QString& item) {
        return !НайтиВКлассификаторе(item, QStringLiteral("dUtilizations")).isEmpty();
    });
    прогон.пронумеровать(c.элемент);
    // The rows written are a change of the plan like any other: it is marked and the window's
    // caption says so.
    прогон.план().УстановитьПланИзменен(true);
    return ИтогРасчета::ОбщийКонец;
}
