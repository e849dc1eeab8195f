/*
 * Asks the user to pick one item in a modal dialog and returns its text and data, or nothing when
 * the dialog was not confirmed.
 */
#include "editor/widgets/ListChoiceWindow.h"

#include "app/widgets/ChoiceDialog.h"

std::optional<ЗапросВыбора::Пункт> ОкноВыбораИзСписка::выбрать(const ЗапросВыбора& запрос) {
    FrmInput dialog(m_parent);
    dialog.setWindowTitle(запрос.заголовок);
    dialog.setFrameCaption(запрос.надписьСписка);
    for (const ЗапросВыбора::Пункт& item : запрос.пункты)
        dialog.addEntry(item.текст, item.данные);
    // An empty list has no valid index, so -1 is passed whatever the request holds.
    dialog.selectEntry(запрос.пункты.isEmpty() ? -1 : запрос.выбранный);
    dialog.exec();
    if (!dialog.ДиалогПодтвержден())
        return std::nullopt;
    return ЗапросВыбора::Пункт{dialog.ТекстДляДиалога(), dialog.ВыборДиалога()};
}
