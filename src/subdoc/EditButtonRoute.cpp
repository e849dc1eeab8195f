/*
 * Picks the browse button to run from the focused record and its direct neighbour, or falls back
 * to the nested editor.
 */
#include "subdoc/EditButtonRoute.h"

#include "subdoc/SubdocDescription.h"

МаршрутРедактирования МаршрутКнопкиРедактировать(const ОписаниеПоддокумента& о, bool редакторЯчейки, int n) {
    using О = ОписаниеПоддокумента;
    if (редакторЯчейки || n < 0)
        return {};
    const int d = n % 1000;
    const auto заполнение = [&](int record) { return о.элемент(record, О::sEM) == u"Исправить"; };
    const auto толькоЧтение = [&](int record) { return о.элемент(record, О::redM) == u"1"; };
    if (d < о.fieldCount() - 1 && заполнение(d) && толькоЧтение(d + 1))
        return {МаршрутРедактирования::Вид::Обзор, n};
    // Element 3005 has d = 5 and yields 3004; d >= 1 keeps n - 1 inside the same instance.
    if (d >= 1 && заполнение(d - 1) && толькоЧтение(d))
        return {МаршрутРедактирования::Вид::Обзор, n - 1};
    return {};
}
