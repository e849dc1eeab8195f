/*
 * Empties the fields of a sub-document after the user confirms. ОчиститьПоля asks, then either has
 * the window rebuild the document or calls ОчиститьЗначения, which walks tabs, instances and
 * fields and clears those matching the mode. Status texts and the change mark go through the
 * window's optional hooks.
 */
#include <QStringList>

#include "subdoc/SubdocClearing.h"

#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "subdoc/SubdocDescription.h"

namespace ОчисткаПоддокумента {

namespace {

// The kinds whose value control's text a clearing empties.
bool текстовыйВид(const QString& kind) {
    static const QStringList kinds{QStringLiteral("Текст"),  QStringLiteral("ТекстДата"), QStringLiteral("Обзор"),
                                   QStringLiteral("Шрифт"),  QStringLiteral("Цвет"),      QStringLiteral("Исправить"),
                                   QStringLiteral("ТекстН"), QStringLiteral("Комбо")};
    return kinds.contains(kind);
}

}  // namespace

// Anything but Печатные selects the XML fields, so Все (-1) must be handled before this call, as
// ОчиститьПоля does.
bool ВыбранПоМоде(const QString& id, int mode) {
    const bool печатное = id.startsWith(QStringLiteral("NotXML_"), Qt::CaseSensitive);
    return mode == Печатные ? печатное : !печатное;
}

bool ОчиститьЗначения(ОписаниеПоддокумента& описание, PlanDocument& документ, int mode) {
    bool changed = false;
    for (int s = 0; s < описание.числоРазделов(); ++s)
        for (int j : документ.existingInstances(s))
            for (int d = описание.НачалоРаздела(s); d < описание.НачалоРаздела(s + 1); ++d) {
                // A tab's fields run up to the start of the next tab, so НачалоРаздела must also
                // answer for the index after the last tab.
                if (!ВыбранПоМоде(описание.ЗаклИмя(d), mode))
                    continue;
                const int n = НомерЭлемента(j, d);
                const QString kind = описание.ЗаклВид(d);
                if (ВидТаблица(kind)) {
                    if (TextGrid* grid = документ.grid(n)) {
                        // The copy is what detects a change: a table that was already in its
                        // cleared state compares equal and does not count.
                        const TextGrid before = *grid;
                        ОчиститьТаблицу(*grid, n, описание);
                        changed = changed || !(before == *grid);
                    }
                } else if (текстовыйВид(kind) && !документ.value(n).isEmpty()) {
                    // setValue stands on the left of || on purpose. The other way round, the first
                    // change would short-circuit the rest and the remaining fields would keep
                    // their text.
                    changed = документ.setValue(n, QString()) || changed;
                }
            }
    return changed;
}

bool ОчиститьПоля(int mode, ОписаниеПоддокумента& описание, PlanDocument& документ, const Окно& окно) {
    if (prompter().message(QStringLiteral("Данное действие невозможно отменить. Очистить поля?"), MessageButtons::YesNo,
                           MessageIcon::Question) != Answer::Yes)
        return false;
    if (окно.статус)
        окно.статус(QStringLiteral("Идет удаление сведений..."));
    if (mode == Все) {
        if (окно.создатьФайл)
            окно.создатьФайл();
    } else {
        // The result is not used: the document is marked changed below even if the chosen fields
        // were empty already.
        ОчиститьЗначения(описание, документ, mode);
    }
    if (окно.статус)
        окно.статус(QStringLiteral("Поля успешно очищены."));
    if (окно.отметитьИзменение)
        окно.отметитьИзменение();
    return true;
}

}  // namespace ОчисткаПоддокумента
