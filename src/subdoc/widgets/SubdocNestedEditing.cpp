/*
 * Opens the second-level dialog for the field or grid cell being edited. The window's state is
 * gathered into one input, РешитьВложенноеРедактирование decides from it and the description what
 * to open, and the command then runs a nested editor, an address dialog or a message. A nested
 * editor works through an owner object, while an address result is written here.
 */
#include <QWidget>

#include "subdoc/widgets/SubdocNestedEditing.h"

#include "address/widgets/AddressEntry.h"
#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/ShellKeyFilter.h"
#include "model/DescriptionTables.h"
#include "plan/CurrentDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocNestedRules.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocNestedOwner.h"

namespace {

// An installed opener may still be an empty function, so both the pointer and its content are
// checked.
std::optional<AddressResult> открытьАдрес(const AddressRequest& request, QWidget* parent) {
    const SubdocNestedEditing::AddressOpener* opener = SubdocNestedEditing::AddressOpenerService::installed();
    if (opener && *opener)
        return (*opener)(request, parent);
    return AddressEntry::open(request, parent);
}

}  // namespace

// A widget inside a table whose name starts with "FG" does not count as a cell editor.
bool SubdocNestedEditing::вРедактореЯчейки(const QWidget* active) {
    return !active || (ShellKeyFilter::вТаблице(active) && !active->objectName().startsWith(u"FG"));
}

void SubdocNestedEditing::Редактирование(bool itsCopy, const std::optional<ИсточникПоддокумента::Копия>& копия) {
    ОписаниеПоддокумента* описание = m_window.описание();
    SectionEditorEngine* engine = m_window.engine();
    if (!описание || !engine)
        return;
    PlanDocument& документ = m_window.документ();
    ВходВложенногоРедактирования вход;
    вход.текущееПоле = ТекущееПоле;
    вход.текущееПолеТекста = ТекущееПолеТекста;
    // Outside a cell editor the table number is 0, whatever grid was entered last.
    вход.таблица = вРедактореЯчейки(m_window.окно()->focusWidget()) ? engine->FGIndex : 0;
    // The row is at least 1: a grid standing on row 0 gives 1.
    if (const TextGrid* grid = документ.grid(вход.таблица))
        вход.строка = std::max(grid->row, 1);
    if (engine->selectedTab() >= 0 && engine->selectedTab() < engine->tabs().size())
        вход.подписьВкладки = engine->tabs()[engine->selectedTab()].caption;
    вход.filtrDoc = m_window.request().filtrDoc;
    вход.версияXML = описание->ВерсияXML();
    вход.itsCopy = itsCopy;
    вход.копия = копия;
    const РешениеВложенногоРедактирования р = РешитьВложенноеРедактирование(
        *описание, документ, вход,
        [](const QString& код) { return НайтиВКлассификатореТекст(код, QStringLiteral("dRegionsRF")); });
    using Вид = РешениеВложенногоРедактирования::Вид;
    switch (р.вид) {
    case Вид::Нет:
        prompter().message(НетРедактированияПоддокумента, MessageButtons::Ok, MessageIcon::Information);
        return;
    case Вид::Поддокумент: {
        if (р.выборДиалога)
            ВыборДиалога = *р.выборДиалога;
        // The owner lives on the stack, which suffices because the nested window is modal.
        SubdocNestedOwner owner(m_window);
        const bool confirmed = m_window.открытьВложенный(р.запрос, owner);
        // For a table row the floating editors are hidden even after a cancel; for a field, only
        // after a confirmed save.
        if (confirmed || р.строкаТаблицы)
            m_window.УбратьКомбо();
        return;
    }
    case Вид::Адрес:
        break;
    }
    AddressRequest request;
    request.value = р.адресИсходный;
    request.mode = р.режимАдреса;
    request.opener = ОткрывательАдреса::РедакторПоддокумента;
    request.generation = описание->ВерсияXML();
    ЗаполнитьИзПлана(request, currentPlan(), currentDescriptions());
    const std::optional<AddressResult> result = открытьАдрес(request, m_window.окно());
    if (р.строкаТаблицы)
        m_window.УбратьКомбо();
    // A cancelled address dialog leaves the document and its changed mark as they were.
    if (!result)
        return;
    const QString xml = СПрефиксомLocation(result->АдресXMLРезультат, р.префиксLocation);
    if (р.строкаТаблицы) {
        // The XML goes to the holder column and the readable text to the visible one, so both must
        // be written together; a field and its display field form the same pair below.
        if (TextGrid* grid = документ.grid(р.таблица)) {
            grid->setText(р.строка, р.графаДержателя, xml);
            grid->setText(р.строка, р.графаВидимая, result->shownText());
        }
    } else {
        документ.setValue(р.поле, xml);
        документ.setValue(р.полеТекста, result->shownText());
    }
    m_window.установитьИзменен(true);
}
