/*
 * Two calculate commands for tables of adjacent plots. For a refined plot the rows of the boundary
 * parts are appended to the target table, which is then renumbered. For a formed plot the table is
 * only compared with the plot's points, and the findings are shown in one message.
 */
#include "calc/AdjacentPlots.h"

#include "app/TextHelpers.h"
#include "calc/CalculationQuestions.h"
#include "calc/CalculationRun.h"
#include "geometry/NeighbourPoints.h"
#include "plan/ElementNumber.h"
#include "plan/PointCoordinates.h"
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
    // The user is asked before anything is written, so a refusal leaves the target untouched.
    if (!СпроситьОчиститьТаблицу(прогон.среда(), target, c.элемент, c.надпись) || !target)
        return ИтогРасчета::Прервать;
    // A last row with text in column 1 is kept and a new one opened after it; a blank last row is
    // reused.
    if (!ОбрезатьПробелы(target->text(target->rows() - 1, 1)).isEmpty())
        target->setRows(target->rows() + 1);
    for (int r = 1; r < sides->rows(); ++r) {
        const int row = target->rows() - 1;
        target->setText(row, 1, ОбрезатьПробелы(sides->text(r, 1)) + u'-' + ОбрезатьПробелы(sides->text(r, 2)));
        target->setText(row, 2, ОбрезатьПробелы(sides->text(r, 5)));
        // A row is added after each side but the last, so no blank row trails: three sides add two
        // rows. Row 0 of the source is skipped.
        if (r < sides->rows() - 1)
            target->setRows(target->rows() + 1);
    }
    прогон.пронумеровать(c.элемент);
    return ИтогРасчета::ОбщийКонец;
}

ИтогРасчета СмежныеОбразуемого(ПрогонРасчета& прогон) {
    const КонтекстРасчета& c = прогон.контекст();
    // An empty list means that no row names an unknown point. Either way the command ends with
    // Прервать, having written nothing.
    const QStringList строки = ЗамечанияСмежныхОбразуемого(прогон.план(), ЭкземплярЭлемента(c.элемент));
    const QString таблица = НадписьБезМеток(c.надпись);
    if (строки.isEmpty()) {
        prompter().message(QStringLiteral("В таблице «%1» все названные точки есть в таблице точек участка.").arg(таблица),
                           MessageButtons::Ok, MessageIcon::Information);
        return ИтогРасчета::Прервать;
    }
    prompter().message(QStringLiteral("В таблице «%1» строки, точек которых нет в таблице точек участка:\n").arg(таблица) +
                           строки.join(u'\n'),
                       MessageButtons::Ok, MessageIcon::Warning);
    return ИтогРасчета::Прервать;
}
