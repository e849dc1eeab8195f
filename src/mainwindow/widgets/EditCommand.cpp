/*
 * Opens the right editor or chooser for a field or table row and puts the result into the plan.
 * Both methods work in two steps: they gather the state of the editor, let a separate function
 * decide what is to be opened, then switch on that decision. ОбзорПоля serves the browse action of
 * one field and may pass on to Редактирование, handing over the target through ТекущееПоле and
 * ТекущаяСтрока. The address and sub-document editors are optional, and without them the command
 * falls back or reports itself unavailable.
 */
#include <QDir>
#include <QFileInfo>

#include <QApplication>
#include <QWidget>

#include "mainwindow/widgets/EditCommand.h"

#include "editor/CellAttachments.h"

#include "editor/CommandRegistry.h"
#include "editor/EditDispatch.h"
#include "editor/EditorOpeners.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/AddressFieldButton.h"
#include "editor/widgets/CommandWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/ShellKeyFilter.h"
#include "export/DocumentExport.h"
#include "model/XmlVersion.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "app/NumberText.h"
#include "app/Globals.h"
#include "app/ShellServices.h"
#include "app/TextHelpers.h"
#include "app/UserFolders.h"
#include "editor/FieldButtons.h"
#include "editor/FieldFilePickers.h"
#include "plan/ElementNumber.h"
#include "platform/FileChooser.h"
#include "platform/StatusSink.h"
#include "records/AddressDialogOpener.h"
#include "print/widgets/PrintDialogs.h"
#include "records/widgets/RecordEditorDialog.h"

// The target comes from ТекущееПоле and ТекущаяСтрока, or from the focus and FGIndex, so callers
// set the two members first and reset them to -1 afterwards. The copy arguments are only passed on
// to the decision, which does not see the window itself: whatever it needs from there must be put
// into `in`.
void EditCommand::Редактирование(bool itsCopy, bool settings, const std::optional<QString>& copyText,
                                 const QString& copyDescription, const QHash<QString, QString>& copyCells) {
    SectionEditorEngine& engine = m_window.editorEngine();
    PlanDocument& plan = engine.plan();
    PlanDescriptions& descriptions = engine.descriptions();

    ВходРедактирования in;
    in.настройки = settings;
    in.текущееПоле = ТекущееПоле;
    in.текущаяСтрока = ТекущаяСтрока;
    // The flag set from the focus below is true for a copy without a complete field pair, with no
    // focus at all, or inside a table. A focused widget whose name starts with "FG", such as
    // "FG3", counts as the grid itself and gives false.
    const QWidget* focus = QApplication::focusWidget();
    // A copy into a table row was aimed at the grid FGIndex by the copy command itself.
    in.вРедактореЯчейки = (itsCopy && (ТекущееПоле < 0 || ТекущаяСтрока < 0)) || !focus
                          || (ShellKeyFilter::вТаблице(focus) && !focus->objectName().startsWith(u"FG"));
    in.FGIndex = engine.FGIndex;
    in.версияXML = ВерсияXML();
    in.ключВкладки = engine.текущийКлюч();
    if (engine.selectedTab() >= 0 && engine.selectedTab() < engine.tabs().size())
        in.подписьВкладки = engine.tabs()[engine.selectedTab()].caption;
    // The "0" in front keeps an empty setting readable as a number: "" becomes "0" and "1" becomes
    // "01". Any value other than zero selects the new form.
    in.новоеЗаявление =
        ЧислоТекста(QStringLiteral("0") + SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("МПЗаявлениеВерсия"),
                                                                 QStringLiteral("0"))) != 0;
    in.текстКопии = copyText;
    in.описаниеКопии = copyDescription;
    in.ячейкиКопии = copyCells;

    const РешениеРедактирования decision = РешитьРедактирование(plan, descriptions, in);
    switch (decision.редактор) {
    case Редактор::Нет:
        prompter().message(НетРедактирования, MessageButtons::Ok, MessageIcon::Information);
        return;
    case Редактор::ЗаписьПоля:
        if (!открытьРедакторЗаписи(m_window.окно(), plan, descriptions, ТекущееПоле))
            КомандаНедоступна(QStringLiteral("Редактировать"));
        return;
    case Редактор::ЗаписьСтроки:
        // One of the two cells alone is no record: both go first.
        if (decision.очиститьЯчейки)
            if (TextGrid* grid = plan.grid(decision.текущаяГрафа)) {
                grid->setText(decision.строка, decision.столбецЗаписи, QString());
                grid->setText(decision.строка, decision.столбецОтображения, QString());
            }
        // The floating editors are hidden after the record editor has been tried, even when it
        // could not be opened.
        if (!открытьРедакторЗаписи(m_window.окно(), plan, descriptions, decision.текущаяГрафа, decision.строка))
            КомандаНедоступна(QStringLiteral("Редактировать"));
        m_window.sectionEditor()->hideFloatingEditors();
        return;
    case Редактор::АдресПоля:
    case Редактор::АдресСтроки: {
        // Without an address editor only a field has a second way, the address entry's own
        // command. A table row goes straight to the message, as does a field whose command returns
        // false.
        if (!m_address) {
            // The address entry's own command for a field.
            if (decision.редактор == Редактор::АдресПоля &&
                ОткрытьАдресПоля(m_window.окно(), plan, descriptions, decision.qMain))
                return;
            КомандаНедоступна(QStringLiteral("Ввод адреса"));
            return;
        }
        // No result leaves the plan and the floating editors as they were. With one, the editors
        // are hidden first and the address is written after that.
        const auto result = m_address->открыть(decision.адресИсходный, decision.режимАдреса);
        if (!result)
            return;
        m_window.sectionEditor()->hideFloatingEditors();
        ЗаписатьАдрес(plan, decision, result->xml, result->текст);
        return;
    }
    case Редактор::ПоддокументПоля:
    case Редактор::ПоддокументСтроки:
    case Редактор::Настройки:
        // This editor is set from outside through setSubDocumentEditor, so the pointer is tested
        // at each use. The message names the command the user asked for, settings or details.
        if (!m_subDocument) {
            КомандаНедоступна(decision.редактор == Редактор::Настройки ? QStringLiteral("Настройки")
                                                                      : QStringLiteral("Редактор сведений"));
            return;
        }
        // Floating editors stay in place when the sub-document editor returns false.
        if (m_subDocument->открыть(decision, itsCopy))
            m_window.sectionEditor()->hideFloatingEditors();
        return;
    }
}

// The text of the field is read once at the start and serves both the decision and the choosers,
// so a case that changes the field must write the new value itself or leave that to the function
// it calls with the plan.
void EditCommand::ОбзорПоля(int p) {
    SectionEditorEngine& engine = m_window.editorEngine();
    PlanDocument& plan = engine.plan();
    PlanDescriptions& descriptions = engine.descriptions();
    const QString text = plan.value(p);
    int instance = 1;
    // The instance comes from the digits of the tab's caption and is at least 1: a number of 3
    // stays 3, and 0 becomes 1. Without a valid tab it stays 1.
    if (engine.selectedTab() >= 0 && engine.selectedTab() < engine.tabs().size())
        instance = std::max(1, static_cast<int>(ЧислоИзЦифр(engine.tabs()[engine.selectedTab()].caption)));
    const ДействиеОбзора action = РешитьОбзорПоля(descriptions, p, text, ВерсияXML(), instance);
    using Вид = ДействиеОбзора::Вид;
    switch (action.вид) {
    case Вид::Ничего:
        return;
    case Вид::Папка: {
        // The folder routine of the field: it starts in the folder the field is for (plans,
        // documents, export), asks before replacing a filled field and says how it went.
        const QString folder = ВыбратьПапкуДляЯчейки(text, descriptions.ЗаклИмя(ИндексОписания(p)));
        // An unchanged folder is not written back, which spares the plan a setValue without
        // effect.
        if (folder != text)
            plan.setValue(p, folder);
        return;
    }
    case Вид::Шаблон:
        ВыбратьШаблонПоля(plan, p);
        return;
    case Вид::АдресСтарый: {
        m_window.sectionEditor()->hideFloatingEditors();
        const auto result = addressDialogOpener().открыть(text, m_window.окно()->windowTitle());
        if (!result)
            return;
        plan.setValue(p, result->значение);
        // A negative строка means that no second field takes the readable address, so only the
        // value is stored.
        if (action.строка >= 0)
            plan.setValue(action.строка, ТекстАдресаДляПоля(result->текст));
        return;
    }
    case Вид::Редактирование:
        m_window.sectionEditor()->hideFloatingEditors();
        // Редактирование has no argument for the target, so the pair travels through the members.
        // Both go back to -1 afterwards, or the next edit started from the keyboard or a menu
        // would be handed this field again.
        ТекущееПоле = action.поле;
        ТекущаяСтрока = action.строка;
        Редактирование(false, false);
        ТекущееПоле = -1;
        ТекущаяСтрока = -1;
        return;
    case Вид::Запись:
        m_window.sectionEditor()->hideFloatingEditors();
        if (!открытьРедакторЗаписи(m_window.окно(), plan, descriptions, p))
            КомандаНедоступна(QStringLiteral("Обзор..."));
        return;
    case Вид::АрхивZIP: {
        // The archive folder is read from the first instance of its settings field, whichever tab
        // is selected. A negative number means that these descriptions have no such field, and the
        // chooser then gets an empty folder.
        const int archive = descriptions.НомерЗакладки(QStringLiteral("XMLПапкаДляАрхива"));
        ВыбратьZIPАрхив(plan, p, archive < 0 ? QString() : plan.value(НомерЭлемента(1, archive)));
        return;
    }
    case Вид::ИзображениеДокумента:
    // Both kinds of picture share one chooser, and the flag tells it which of the two was asked
    // for.
    case Вид::Рисунок:
        ВыбратьИзображениеПоля(plan, p, action.вид == Вид::ИзображениеДокумента);
        return;
    case Вид::ФайлКладр:
        ВыбратьФайлКладр(plan, p);
        return;
    case Вид::ФайлXML: {
        // The settings field of the first instance; none in this generation counts as empty.
        const int setting = descriptions.НомерЗакладки(QStringLiteral("МППутьXMLПапка"));
        ВыбратьФайлXML(plan, p, setting < 0 ? QString() : plan.value(НомерЭлемента(1, setting)));
        // The document's name beside its path names the document chosen.
        ИмяДокументаПоПути(plan, descriptions, p);
        return;
    }
    case Вид::Шрифт:
        // Without a font returned from the dialog the field keeps its text.
        if (const std::optional<QString> font = ПоказатьВыборШрифта(text, m_window.окно()))
            plan.setValue(p, *font);
        return;
    case Вид::Цвет:
        ВыбратьЦветПоля(plan, p);
        return;
    }
}
