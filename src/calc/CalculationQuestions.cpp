/*
 * Asks the engineer before existing data is overwritten, once for a text field and once for a
 * table. A false result means the calculation has to stop, so callers ask before they write
 * anything.
 */
#include "calc/CalculationQuestions.h"

#include "app/TextHelpers.h"
#include "calc/CalculationRun.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "platform/Prompter.h"

bool ВопросПоля(ПрогонРасчета& прогон, int n) {
    // A field that does not exist has nothing to lose, so the calculation goes on.
    if (n < 0)
        return true;
    if (ОчиститьТекстЯчейки(QString(прогон.план().value(n)), false).isEmpty())
        return true;
    const QString question = QStringLiteral("Поле \"") + прогон.надпись(n) +
                             QStringLiteral("\" уже заполнено. Очистить поле?");
    // Every answer other than OK counts as a refusal.
    if (prompter().message(question, MessageButtons::OkCancel, MessageIcon::Warning) != Answer::Ok)
        return false;
    прогон.план().setValue(n, QString());
    return true;
}

bool СпроситьОчиститьТаблицу(СредаПлана& среда, TextGrid* grid, int n, const QString& caption) {
    if (ТаблицаПустая(grid, 0)) {
        среда.УбратьКомбо();
        return true;
    }
    const QString table =
        caption.isEmpty() ? QStringLiteral("Выбранная таблица") : QStringLiteral("Таблица \"") + caption + u'"';
    const Answer answer = prompter().message(
        table + QStringLiteral(" не пуста. Очистить таблицу? - \"Да\", добавить новые строки - \"Нет\", отменить "
                               "расчет - \"Отмена\"."),
        MessageButtons::YesNoCancel, MessageIcon::Warning);
    // Leaves before the editors are hidden, so a cancelled question has no side effects.
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Yes) {
        ОчиститьТаблицу(*grid, n, среда.описания());
        среда.план().УстановитьПланИзменен(true);
    }
    // Yes and No both arrive here; after No the old rows are still in the grid.
    среда.УбратьКомбо();
    return true;
}
