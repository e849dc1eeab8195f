/*
 * Carries field texts and tables between the sub-document's value model and a PlanDocument in
 * either direction, with the description index d as the key on both sides.
 */
#include "subdoc/SubdocPlanValues.h"

#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocValues.h"

namespace {

void копировать(const TextGrid& из, TextGrid& в) {
    в.resize(из.rows(), из.cols());
    // The corner cell (0, 0) is left out of the copy; the rest of the caption row and of the
    // row-number column goes across with the data.
    for (int r = 0; r < из.rows(); ++r)
        for (int c = 0; c < из.cols(); ++c)
            if (r > 0 || c > 0)
                в.setText(r, c, из.text(r, c));
}

}  // namespace

void ЗначенияВДокумент(const ОписаниеПоддокумента& о, const ЗначенияПоддокумента& з, PlanDocument& документ) {
    PlanDocument::ChangeMarkSuspender quiet(документ);
    for (int d = 0; d < о.fieldCount(); ++d) {
        if (ВидТаблица(о.ЗаклВид(d))) {
            const TextGrid* из = з.таблица(d);
            TextGrid* в = документ.grid(d);
            if (из && в)
                копировать(*из, *в);
        } else if (документ.hasValue(d)) {
            документ.setValue(d, з.значение(d));
        }
    }
}

void ЗначенияИзДокумента(const ОписаниеПоддокумента& о, const PlanDocument& документ, ЗначенияПоддокумента& з) {
    for (int d = 0; d < о.fieldCount(); ++d) {
        if (ВидТаблица(о.ЗаклВид(d))) {
            const TextGrid* из = документ.grid(d);
            if (!из)
                continue;
            // A table that the values lack is created here in the source's size, whereas
            // ЗначенияВДокумент skips a table that either side lacks.
            TextGrid* в = з.таблица(d);
            if (!в)
                в = &з.создатьТаблицу(d, из->rows(), из->cols());
            копировать(*из, *в);
        } else if (документ.hasValue(d)) {
            з.установить(d, документ.value(d));
        }
    }
}
