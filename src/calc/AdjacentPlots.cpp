#include "calc/AdjacentPlots.h"

#include "app/TextHelpers.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

ИтогРасчета СмежныеУточняемого(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    const TextGrid* sides = прогон.таблица(QStringLiteral("УУГраницы"));
    if (ТаблицаПустая(sides, 0)) {
        // The "c" of "cведений" is the Latin letter, as the message has always been shown.
        prompter().message(QStringLiteral("Таблица cведений о частях границы уточняемого земельного участка пуста."),
                           MessageButtons::Ok, MessageIcon::Warning);
        return ИтогРасчета::Прервать;
    }
    TextGrid* target = прогон.план().grid(c.элемент);
    if (!СпроситьОчиститьТаблицу(прогон.среда(), target, c.элемент, c.надпись) || !target)
        return ИтогРасчета::Прервать;
    if (!ОбрезатьПробелы(target->text(target->rows() - 1, 1)).isEmpty())
        target->setRows(target->rows() + 1);
    for (int r = 1; r < sides->rows(); ++r) {
        const int row = target->rows() - 1;
        target->setText(row, 1, ОбрезатьПробелы(sides->text(r, 1)) + u'-' + ОбрезатьПробелы(sides->text(r, 2)));
        target->setText(row, 2, ОбрезатьПробелы(sides->text(r, 5)));
        if (r < sides->rows() - 1)
            target->setRows(target->rows() + 1);
    }
    прогон.пронумеровать(c.элемент);
    return ИтогРасчета::ОбщийКонец;
}
