/*
 * Looks one description record ahead of the focused field and then one behind it to pick the
 * button's action.
 */
#include "editor/EditButton.h"

#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"

ДействиеКнопкиРедактировать РешитьКнопкуРедактировать(const PlanDescriptions& descriptions, int element) {
    using Вид = ДействиеКнопкиРедактировать::Вид;
    if (element < 0)
        return {};
    const int d = ИндексОписания(element);
    const int last = descriptions.fieldCount() - 1;
    if (d < last && descriptions.ЗаклВид(d) == u"Исправить" && descriptions.ЗаклРежим(d + 1) == u"1")
        return {Вид::ОбзорПоля, element};
    // This runs only after the forward test fails, and d >= 1 keeps d - 1 within the records.
    if (d >= 1 && d <= last && descriptions.ЗаклВид(d - 1) == u"Исправить" && descriptions.ЗаклРежим(d) == u"1")
        return {Вид::ОбзорПредыдущего, element - 1};
    return {Вид::Редактирование, element};
}
