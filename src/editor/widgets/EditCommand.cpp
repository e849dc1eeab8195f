/*
 * Runs the edit command in two stages. First it gathers the current field, row, focus, tab, XML
 * version and settings into one input record; then РешитьРедактирование picks the kind of editor
 * from it and the switch opens that editor. The decision carries the cells, address or
 * sub-document details that the chosen branch needs. Where an editor cannot be opened because its
 * opener is not set, the user is told that the command is unavailable.
 */
#include "editor/widgets/EditCommand.h"

#include "editor/CommandRegistry.h"
#include "editor/EditDispatch.h"
#include "editor/EditorOpeners.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/ShellKeyFilter.h"
#include "model/XmlVersion.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "app/NumberText.h"
#include "records/widgets/RecordEditorDialog.h"

#include <QApplication>
#include <QWidget>

void EditCommand::Редактирование(bool itsCopy, bool settings, const std::optional<QString>& copyText) {
    SectionEditorEngine& engine = m_window.editorEngine();
    PlanDocument& plan = currentPlan();
    PlanDescriptions& descriptions = engine.descriptions();

    ВходРедактирования in;
    in.настройки = settings;
    in.текущееПоле = ТекущееПоле;
    in.текущаяСтрока = ТекущаяСтрока;
    const QWidget* focus = QApplication::focusWidget();
    // Having no focus counts as being in a cell editor. Focus on "txtEdit" inside a table gives
    // true, while focus on the grid "FG3" itself gives false.
    in.вРедактореЯчейки = !focus || (ShellKeyFilter::вТаблице(focus) && !focus->objectName().startsWith(u"FG"));
    in.FGIndex = engine.FGIndex;
    in.версияXML = ВерсияXML();
    in.ключВкладки = engine.текущийКлюч();
    if (engine.selectedTab() >= 0 && engine.selectedTab() < engine.tabs().size())
        in.подписьВкладки = engine.tabs()[engine.selectedTab()].caption;
    // The leading zero keeps an empty stored value numeric: empty text becomes "0" and gives
    // false, while "1" becomes "01" and gives true.
    in.новоеЗаявление =
        ЧислоТекста(QStringLiteral("0") + SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("МПЗаявлениеВерсия"),
                                                                 QStringLiteral("0"))) != 0;
    in.текстКопии = copyText;

    const РешениеРедактирования decision = РешитьРедактирование(plan, descriptions, in);
    switch (decision.редактор) {
    case Редактор::Нет:
        prompter().message(НетРедактирования, MessageButtons::Ok, MessageIcon::Information);
        return;
    case Редактор::ЗаписьПоля:
        if (!открытьРедакторЗаписи(&m_window, plan, descriptions, ТекущееПоле))
            КомандаНедоступна(QStringLiteral("Редактировать"));
        return;
    case Редактор::ЗаписьСтроки:
        // One of the two cells alone is no record: both go first.
        if (decision.очиститьЯчейки)
            if (TextGrid* grid = plan.grid(decision.текущаяГрафа)) {
                // The cells are cleared before the record editor opens, and they stay cleared even
                // if it does not open.
                grid->setText(decision.строка, decision.столбецЗаписи, QString());
                grid->setText(decision.строка, decision.столбецОтображения, QString());
            }
        if (!открытьРедакторЗаписи(&m_window, plan, descriptions, decision.текущаяГрафа, decision.строка))
            КомандаНедоступна(QStringLiteral("Редактировать"));
        // The floating editors are hidden whether or not the record editor opened, since the row's
        // cells may have changed beneath them.
        m_window.sectionEditor()->hideFloatingEditors();
        return;
    case Редактор::АдресПоля:
    case Редактор::АдресСтроки: {
        if (!m_address) {
            КомандаНедоступна(QStringLiteral("Ввод адреса"));
            return;
        }
        const auto result = m_address->открыть(decision.адресИсходный, decision.режимАдреса);
        // No result means no address to write: the plan and the floating editors stay as they
        // were.
        if (!result)
            return;
        // The cell editor goes before the address is written, so it does not stay over a cell with
        // the old text.
        m_window.sectionEditor()->hideFloatingEditors();
        ЗаписатьАдрес(plan, decision, result->xml, result->текст);
        return;
    }
    case Редактор::ПоддокументПоля:
    case Редактор::ПоддокументСтроки:
    case Редактор::Настройки:
        if (!m_subDocument) {
            КомандаНедоступна(decision.редактор == Редактор::Настройки ? QStringLiteral("Настройки")
                                                                      : QStringLiteral("Редактор сведений"));
            return;
        }
        // itsCopy matters only to this opener; the copied text has already gone into the decision.
        // The floating editors stay if the opener returns false.
        if (m_subDocument->открыть(decision, itsCopy))
            m_window.sectionEditor()->hideFloatingEditors();
        return;
    }
}
