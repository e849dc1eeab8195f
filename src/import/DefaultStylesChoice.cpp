/*
 * Moves the four default styles between the caller's structure and four combos. The constructor
 * fills the items, Загрузить shows the stored texts, clicks change them and OK writes them back.
 * Styles and combos are matched by position alone, so the order of kinds and of both value arrays
 * must stay the same.
 */
#include "import/DefaultStylesChoice.h"

#include "geometry/InsertOptions.h"

ВыборСтилейПоУмолчанию::ВыборСтилейПоУмолчанию() {
    const ВидСтиля kinds[4] = {ВидСтиля::СимволТочки, ВидСтиля::Цвет, ВидСтиля::ТипЛинии, ВидСтиля::Цвет};
    for (int k = 0; k < 4; ++k) {
        КомбоСтиля& combo = m_combos[static_cast<size_t>(k)];
        combo.Вид = kinds[k];
        for (const ЭлементСтиля& item : ЭлементыСтиля(combo.Вид))
            combo.Элементы << item.текст;
    }
}

void ВыборСтилейПоУмолчанию::Загрузить(const СтилиТочекПоУмолчанию& styles) {
    const QString values[4] = {styles.ЗнакТочкиПоУмолчанию, styles.ЦветТочкиПоУмолчанию, styles.СтильЛинииПоУмолчанию,
                               styles.ЦветЛинииПоУмолчанию};
    for (int k = 0; k < 4; ++k) {
        ПоказатьСтрокуКомбо(m_combos[static_cast<size_t>(k)], values[k]);
        // Remembered at once, so that a chooser cancelled on the first click restores the loaded
        // style.
        ЗапомнитьКомбо(m_combos[static_cast<size_t>(k)]);
    }
}

void ВыборСтилейПоУмолчанию::ЩелчокКомбо(int k, int index, const ВыборКопированияКоординат::ВыборЦвета& chooseColour) {
    ЩелчокКомбоСтиля(m_combos[static_cast<size_t>(k)], index, chooseColour);
}

void ВыборСтилейПоУмолчанию::OK(СтилиТочекПоУмолчанию& styles) const {
    QString* values[4] = {&styles.ЗнакТочкиПоУмолчанию, &styles.ЦветТочкиПоУмолчанию, &styles.СтильЛинииПоУмолчанию,
                          &styles.ЦветЛинииПоУмолчанию};
    // Takes the shown text, not the item index, so a value outside the list survives.
    for (int k = 0; k < 4; ++k)
        *values[k] = m_combos[static_cast<size_t>(k)].Текст;
}
