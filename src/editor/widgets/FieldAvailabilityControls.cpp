/*
 * Puts the availability rules' decisions onto the controls of a section editor and reads a value
 * control's state back. Controls are looked up by element number and part on each call, nothing is
 * cached here, and a part the field does not have is passed over.
 */
#include <QGroupBox>

#include "editor/widgets/FieldAvailabilityControls.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditorControls.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"

bool FieldAvailabilityControls::доступно(int n) const {
    // The controls of a built instance are made when first asked for.
    const QWidget* value = m_editor.Элемент(n, 0);
    // Enabled is judged only up to the page, so a disabled page does not by itself make its fields
    // count as unavailable; a field without a value control counts as available.
    return !value || value->isEnabledTo(m_editor.page());
}

void FieldAvailabilityControls::установитьДоступность(int n, ЧастьПоля часть, bool доступно) {
    switch (часть) {
    case ЧастьЗначение:
        // The line of a separator has no enabled state of its own.
        if (m_editor.engine().descriptions().ЗаклВид(ИндексОписания(n)) == u"Разделитель")
            break;
        if (QWidget* value = m_editor.Элемент(n, 0))
            value->setEnabled(доступно);
        break;
    case ЧастьНадпись:
        if (QWidget* caption = m_editor.Элемент(n, 1))
            caption->setEnabled(доступно);
        break;
    case ЧастьПодсказка:
        if (QWidget* hint = m_editor.Элемент(n, 2))
            hint->setEnabled(доступно);
        break;
    case ЧастьКнопка:
        if (QWidget* button = m_editor.Элемент(n, 3))
            button->setEnabled(доступно);
        break;
    case ЧастьЦветТаблицы:
        if (GridView* grid = m_editor.gridOf(n))
            grid->setFixedTextActive(доступно);
        break;
    }
}

void FieldAvailabilityControls::убратьКомбо() { m_editor.hideFloatingEditors(); }
