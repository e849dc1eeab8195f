/*
 * Two calculate commands for the act on boundary marks. One passes the marks table on to the
 * shared routine for distances and copied coordinates; the other counts the filled rows of that
 * table and stores the number in a field, asking first if the field already holds something.
 */
#include "calc/BoundaryMarks.h"

#include "geometry/CoordinateCopy.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

ИтогВетвиРасчета РасчетТаблицыЗнаков(TextGrid& marks, const ТаблицыПлана& plan, Prompter& prompter,
                                      ДиалогКопированияКоординат& dialog) {
    РасстоянияИПереносКоординат(marks, QStringLiteral("АСТочки"), plan, dialog, prompter);
    return ИтогВетвиРасчета::ОбщийКонец;
}

ИтогВетвиРасчета КоличествоМежевыхЗнаков(PlanDocument& plan, int field, const TextGrid* marks, Prompter& prompter) {
    if (!plan.value(field).isEmpty()
        && prompter.message(QStringLiteral("Количество межевых знаков уже расчитано, заменить данные?"),
                            MessageButtons::YesNo, MessageIcon::Warning)
               != Answer::Yes)
        return ИтогВетвиРасчета::Завершено;
    // A missing table counts as 0, which is still written. Row 0 is not counted, and a filled row
    // adds 1 through its bool.
    int count = 0;
    if (marks) {
        for (int r = 1; r < marks->rows(); ++r)
            count += !СтрокаПустая(marks, r);
    }
    plan.setValue(field, QString::number(count));
    plan.УстановитьПланИзменен(true);
    return ИтогВетвиРасчета::ОбщийКонец;
}
