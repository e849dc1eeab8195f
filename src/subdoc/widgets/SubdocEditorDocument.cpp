/*
 * Runs the operations that act on the whole sub-document: calculation, saving, starting anew,
 * reopening, clearing and the lists kept in side files. Values are gathered from the window into
 * plain structures and handed to free functions, and the outcome goes back into the document, the
 * modified mark and the status line. Starting anew and reopening first ask about unsaved changes
 * and stop on the answer 2. m_filling is raised while the program itself fills the document.
 */
#include <QComboBox>
#include <QStatusBar>

#include "subdoc/widgets/SubdocEditorWindow.h"

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "plan/CurrentDescriptions.h"
#include "platform/TextFile.h"
#include "subdoc/CellLists.h"
#include "subdoc/DefaultTables.h"
#include "subdoc/PlanRequestNumbers.h"
#include "subdoc/SubdocCalculation.h"
#include "subdoc/SubdocClearing.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocPlanValues.h"
#include "subdoc/SubdocSave.h"
#include "subdoc/SubdocSideFiles.h"
#include "subdoc/widgets/SubdocStatusScope.h"

void SubdocEditorWindow::Расчет() {
    if (!m_description || !m_engine)
        return;
    ФокусРасчета фокус;
    фокус.таблица = m_engine->FGIndex;
    // The window's own focused control, as the form's active control.
    QWidget* focus = focusWidget();
    if (focus && isAncestorOf(focus)) {
        // The focus may sit on a child inside a cell editor, so the walk goes up the parents as
        // far as this window and looks for the editors' object names.
        for (QWidget* w = focus; w && w != this; w = w->parentWidget()) {
            const QString& name = w->objectName();
            if (name == u"txtEdit" || name == u"CmT" || name == u"CmU2" || name == u"ICm1")
                фокус.редакторЯчейки = true;
        }
        if (!фокус.редакторЯчейки)
            фокус.поле = НомерПоляЭлемента(focus);
    }
    ЗначенияПоддокумента& з = значения();
    КонтекстРасчетаПоддокумента контекст{*m_description, з, фокус, ПланГлавногоОкна{&currentPlan(), &currentDescriptions()},
                             m_version, номераЗапросовПлана().номер, [this] { УбратьКомбо(); }, {}};
    // A calculation that was not completed may still have changed values, so з.изменен alone is
    // enough to write them back. The mark then follows з.изменен, not the mere fact of a run.
    if (::Расчет(контекст) == ИтогРасчетаПоддокумента::Выполнен || з.изменен) {
        m_filling = true;
        ЗначенияВДокумент(*m_description, з, m_document);
        m_filling = false;
        установитьИзменен(з.изменен);
    }
}

// The save's view of the window: the values as the controls hold them now.
ОкноПоддокумента SubdocEditorWindow::окноСохранения() {
    return ОкноПоддокумента{*m_description, значения(), m_request.formname, m_request.qMain, m_request.kMain,
                            m_request.rowMain, m_request.filtrDoc, m_version,
                            [this](const QString& text) { m_protocolViewer(text); },
                            [this] { сохранитьБоковыеФайлы(); }, m_storedTextDamaged, m_owner};
}

// Returns 0 both when there is nothing to ask and when no answer came back; the callers go on
// unless the result is 2.
int SubdocEditorWindow::спроситьСохранение() {
    if (!m_loaded || m_request.rejim || !изменен())
        return 0;
    ОкноПоддокумента окно = окноСохранения();
    const std::optional<int> answer = СпроситьСохранение(окно);
    // окно is a temporary structure, so its damaged-text flag is copied back for the next save to
    // start from.
    m_storedTextDamaged = окно.сохраненныйТекстПоврежден;
    if (!answer)
        return 0;
    if (*answer == 6)
        m_saved = true;
    return *answer;
}

void SubdocEditorWindow::НовыйДокумент() {
    if (!m_engine || спроситьСохранение() == 2)
        return;
    m_filling = true;
    СоздатьФайл();
    m_filling = false;
    установитьИзменен(true);
}

void SubdocEditorWindow::ПереоткрытьДокумент() {
    if (!m_engine || спроситьСохранение() == 2)
        return;
    m_filling = true;
    // The old values are dropped before открыть reads again, and the mark is cleared last, because
    // the question above has already settled the unsaved changes.
    m_values = ЗначенияПоддокумента{};
    открыть();
    m_filling = false;
    установитьИзменен(false);
}

bool SubdocEditorWindow::сохранить(bool закрыть) {
    if (!m_description)
        return false;
    ОкноПоддокумента окно = окноСохранения();
    bool close = закрыть;
    // The save reports in the window's own status bar too, where a stopped save is read.
    РезультатСохранения r;
    {
        const SubdocStatusScope status(m_status, true);
        r = СохранитьДокумент(окно, close);
    }
    m_storedTextDamaged = окно.сохраненныйТекстПоврежден;
    for (const QString& line : r.замечания)
        сообщить(line);
    if (!r.сохранено)
        return false;
    m_saved = true;
    установитьИзменен(false);
    // Closing needs both the caller's wish and close still true after the save. m_saved and the
    // cleared mark are set before it, since closeEvent asks about changes again and takes the
    // dialog result from m_saved.
    if (закрыть && close)
        this->close();
    return true;
}

void SubdocEditorWindow::добавитьРаздел() {
    if (!m_engine)
        return;
    QString key;
    SectionInstanceCommands(*m_engine).ДобавитьРаздел(key, false);
}

void SubdocEditorWindow::СоздатьФайл() {
    if (!m_engine)
        return;
    // The section is built before the lists and the default tables are filled, since both look up
    // controls or grids by number.
    m_engine->ОчиститьРедактор();
    m_engine->ПостроитьРаздел(false, 0);
    открытьСписки();
    if (const std::optional<QString> text = TextFile::readAll(ФайлТаблицПоУмолчанию())) {
        // Default rows are put in with the change mark suspended; when no text could be read, the
        // tables stay as the section build left them.
        PlanDocument::ChangeMarkSuspender quiet(m_document);
        ЗаполнитьТаблицыПоУмолчанию(*m_description, *text, [this](int d) { return m_document.grid(d); });
    }
    ::ИдетПерестройкаВкладок = true;
    m_engine->ПоказатьВсеВкладки();
    ::ИдетПерестройкаВкладок = false;
    пронумероватьТаблицы();
}

bool SubdocEditorWindow::ОчиститьПоля(int mode) {
    if (!m_description)
        return false;
    ОчисткаПоддокумента::Окно окно;
    окно.создатьФайл = [this] {
        m_filling = true;
        СоздатьФайл();
        m_filling = false;
    };
    окно.статус = [this](const QString& text) { сообщить(text); };
    окно.отметитьИзменение = [this] { установитьИзменен(true); };
    return ОчисткаПоддокумента::ОчиститьПоля(mode, *m_description, m_document, окно);
}

void SubdocEditorWindow::удалитьРаздел() {
    if (m_engine)
        SectionInstanceCommands(*m_engine).УдалитьРаздел();
}

void SubdocEditorWindow::открытьСписки() {
    ОписаниеПоддокумента& о = *m_description;
    QString ошибка;
    const QHash<int, QStringList> списки = ФайлыПоддокумента::ОткрытьСписки(о, ФайлыПоддокумента::ФайлСписков(), &ошибка);
    if (!ошибка.isEmpty())
        сообщить(ошибка);
    for (auto it = списки.cbegin(); it != списки.cend(); ++it)
        if (auto* combo = qobject_cast<QComboBox*>(Элемент(it.key(), 0))) {
            // Adding items to an empty combo box makes Qt select the first one, so the text is
            // kept aside and set again.
            const QString text = combo->currentText();
            combo->addItems(it.value());
            combo->setCurrentText(text);
        }
    // ошибка serves both readings; without clearing it, a failure of the first could be reported
    // again after the second.
    ошибка.clear();
    m_tableLists = ФайлыПоддокумента::ОткрытьСпискиТаблиц(о, ФайлыПоддокумента::ФайлСписковТаблиц(), &ошибка);
    if (!ошибка.isEmpty())
        сообщить(ошибка);
    // The in-cell lists: the classifiers' items, then the file's values.
    ЗаполнитьСпискиЯчеек(m_cellLists, о, m_tableLists, m_request.filtrDoc, флажокГлавногоОкна(QStringLiteral("МПФильтр")));
}

void SubdocEditorWindow::сохранитьБоковыеФайлы() {
    ОписаниеПоддокумента& о = *m_description;
    ФайлыПоддокумента::СохранитьСписки(
        о,
        [this](int d) {
            QStringList values;
            if (auto* combo = qobject_cast<QComboBox*>(Элемент(d, 0))) {
                for (int i = 0; i < combo->count(); ++i)
                    values << combo->itemText(i);
            }
            // The current value goes in last even if the combo box already has it: items A and B
            // with value B give A, B, B.
            values << m_document.value(d);
            return values;
        },
        ФайлыПоддокумента::ФайлСписков());
    ФайлыПоддокумента::СохранитьСпискиТаблиц(
        о, [this](int c) { return m_cellLists.элементыГрафы(c); }, ФайлыПоддокумента::ФайлСписковТаблиц());
    ФайлыПоддокумента::СохранитьНастройки(
        о,
        [this](int d) {
            return ФайлыПоддокумента::ТаблицаПоля{m_document.grid(d), m_editor ? m_editor->gridWidthOf(d) : 0.0};
        },
        ФайлыПоддокумента::ФайлРазмеров());
}
