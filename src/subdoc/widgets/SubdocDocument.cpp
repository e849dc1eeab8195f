/*
 * Holds a sub-document in two forms, the values and the observed document, and moves data between
 * them: opening reads values and fills the document, while saving and calculating first take the
 * document's contents back into the values. Edits arrive through the observer methods, which raise
 * the unsaved mark unless a Заполнение scope says the window itself is writing. Opening,
 * numbering, calculating and clearing need the window's description to exist; some methods check
 * for it and others rely on the caller.
 */
#include <QStatusBar>
#include <QWidget>

#include "subdoc/widgets/SubdocDocument.h"

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "plan/CurrentDescriptions.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"
#include "subdoc/DefaultTables.h"
#include "subdoc/PlanRequestNumbers.h"
#include "subdoc/StatementPrefill.h"
#include "subdoc/SubdocCalculation.h"
#include "subdoc/SubdocClearing.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocPlanValues.h"
#include "subdoc/SubdocRequest.h"
#include "subdoc/SubdocSave.h"
#include "subdoc/SubdocSideFiles.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocStatusScope.h"

SubdocDocument::SubdocDocument(SubdocShellWindow& window, SubdocOwner* owner, Окно hooks)
    : m_window(window), m_owner(owner), m_hooks(std::move(hooks)) {
    m_document.addObserver(this);
}

SubdocDocument::~SubdocDocument() { перестатьСлушать(); }

void SubdocDocument::перестатьСлушать() {
    // The flag lets the window stop the listening early and the destructor call this again without
    // removing the observer twice.
    if (m_listening)
        m_document.removeObserver(this);
    m_listening = false;
}

ЗначенияПоддокумента& SubdocDocument::значения() {
    // Without a description the values come back as last held. The result is a reference to
    // m_values, so what a caller changes in it changes the window's own state.
    if (ОписаниеПоддокумента* о = m_window.описание())
        ЗначенияИзДокумента(*о, m_document, m_values);
    return m_values;
}

void SubdocDocument::установитьИзменен(bool changed) {
    // Set before the document's mark is lowered, so that if this comes back through
    // changedFlag(false), it finds nothing left to lower and does not refresh the caption a second
    // time.
    m_values.изменен = changed;
    if (!changed) {
        m_changedBeforeEdit = false;
        m_document.УстановитьПланИзменен(false);
    }
    m_hooks.заголовок();
}

РезультатОткрытия SubdocDocument::прочитать() {
    const SubdocRequest& request = m_window.request();
    ИсточникПоддокумента источник;
    источник.qMain = request.qMain;
    источник.kMain = request.kMain;
    источник.rowMain = request.rowMain;
    источник.версияXML = m_window.версияXML();
    if (request.itsCopy)
        источник.копия = request.копия;
    источник.заполнитьЗаявление = ЗаполнениеЗаявленияИзПлана(currentPlan(), currentDescriptions());
    m_window.сообщить(QStringLiteral("Открытие"));
    // Dereferenced without a check: the caller must have a description in place before reading.
    ОписаниеПоддокумента& о = *m_window.описание();
    const РезультатОткрытия r = ОткрытьДокумент(о, m_values, источник);
    m_storedTextDamaged = r.текстПоврежден;
    if (r.текстПоврежден) {
        // Said while the damaged text is reported; the opening goes on with an empty window.
        m_window.сообщить(QStringLiteral("При открытии возникли ошибки."));
        if (!r.ошибка.isEmpty())
            prompter().message(r.ошибка, MessageButtons::Ok, MessageIcon::Warning);
    }
    ЗначенияВДокумент(о, m_values, m_document);
    // Filling the document is not an edit, so whatever mark it raised is lowered before the user
    // can change anything.
    m_document.УстановитьПланИзменен(false);
    return r;
}

void SubdocDocument::пронумероватьТаблицы() {
    // Every row of every grid as the document was read: its number, and the cells of the
    // nested-editor columns painted, which the double click and the keys look for (the layout
    // paints row 1 only, and the rows read keep the numbers they were saved with). Neither is
    // an edit; the current cells stay where they were.
    PlanDocument::ChangeMarkSuspender quiet(m_document);
    for (int n : m_document.gridElements()) {
        TextGrid* grid = m_document.grid(n);
        if (!grid)
            continue;
        // Taken before the numbering and put back after it, so that the user's cell and selection
        // survive any move the numbering makes.
        const int row = grid->row, col = grid->col, rowSel = grid->rowSel, colSel = grid->colSel;
        ПронумероватьСтроки(*grid, n, 2, *m_window.описание());
        ВыделитьДиапазон(*grid, row, col, rowSel, colSel);
    }
}

void SubdocDocument::заполнитьТаблицыПоУмолчанию() {
    // When the file cannot be read the tables simply stay as they are.
    if (const std::optional<QString> text = TextFile::readAll(ФайлТаблицПоУмолчанию())) {
        PlanDocument::ChangeMarkSuspender quiet(m_document);
        ЗаполнитьТаблицыПоУмолчанию(*m_window.описание(), *text, [this](int d) { return m_document.grid(d); });
    }
}

// The save's view of the window: the values as the controls hold them now.
ОкноПоддокумента SubdocDocument::окноСохранения() {
    const SubdocRequest& request = m_window.request();
    // The damaged-text flag is passed in here and both callers copy it back from the structure
    // after the save call, whatever its outcome.
    return ОкноПоддокумента{*m_window.описание(), значения(), request.formname, request.qMain, request.kMain,
                            request.rowMain, request.filtrDoc, m_window.версияXML(),
                            [this](const QString& text) { m_protocolViewer(text); },
                            [this] { m_hooks.боковыеФайлы(); }, m_storedTextDamaged, m_owner};
}

int SubdocDocument::спроситьСохранение() {
    if (!m_window.loaded() || m_window.request().rejim || !изменен())
        return 0;
    ОкноПоддокумента окно = окноСохранения();
    const std::optional<int> answer = СпроситьСохранение(окно);
    m_storedTextDamaged = окно.сохраненныйТекстПоврежден;
    if (!answer)
        return 0;
    if (*answer == 6)
        m_saved = true;
    return *answer;
}

bool SubdocDocument::сохранить(bool закрыть) {
    if (!m_window.описание())
        return false;
    ОкноПоддокумента окно = окноСохранения();
    bool close = закрыть;
    // The save reports in the window's own status bar too, where a stopped save is read.
    РезультатСохранения r;
    {
        const SubdocStatusScope status(m_window.statusBar(), true);
        r = СохранитьДокумент(окно, close);
    }
    m_storedTextDamaged = окно.сохраненныйТекстПоврежден;
    for (const QString& line : r.замечания)
        m_window.сообщить(line);
    if (!r.сохранено)
        return false;
    m_saved = true;
    установитьИзменен(false);
    // Closes only if the caller asked for it and close is still set after the save. The mark is
    // already down by now, so спроситьСохранение called during the closing returns 0 without a
    // question.
    if (закрыть && close)
        m_window.окно()->close();
    return true;
}

bool SubdocDocument::ОчиститьПоля(int mode, const std::function<void()>& emptied) {
    if (!m_window.описание())
        return false;
    ОчисткаПоддокумента::Окно окно;
    // Holds emptied by reference, so it must not be called after this method returns. The filling
    // scope hides the emptying from the observer methods, which is why the change is marked by a
    // callback of its own.
    окно.создатьФайл = [this, &emptied] {
        const Заполнение filling(*this);
        emptied();
    };
    окно.статус = [this](const QString& text) { m_window.сообщить(text); };
    окно.отметитьИзменение = [this] { установитьИзменен(true); };
    return ОчисткаПоддокумента::ОчиститьПоля(mode, *m_window.описание(), m_document, окно);
}

void SubdocDocument::Расчет() {
    SectionEditorEngine* engine = m_window.engine();
    if (!m_window.описание() || !engine)
        return;
    ФокусРасчета фокус;
    фокус.таблица = engine->FGIndex;
    // The window's own focused control, as the form's active control.
    QWidget* window = m_window.окно();
    QWidget* focus = window->focusWidget();
    if (focus && window->isAncestorOf(focus)) {
        // Climbs from the focused control to the window, since the focus may sit on a child of the
        // cell editor. One matching name on the way means the target is the grid already in
        // фокус.таблица, and no field number is looked up.
        for (QWidget* w = focus; w && w != window; w = w->parentWidget()) {
            const QString& name = w->objectName();
            if (name == u"txtEdit" || name == u"CmT" || name == u"CmU2" || name == u"ICm1")
                фокус.редакторЯчейки = true;
        }
        if (!фокус.редакторЯчейки)
            фокус.поле = m_window.НомерПоляЭлемента(focus);
    }
    ЗначенияПоддокумента& з = значения();
    КонтекстРасчетаПоддокумента контекст{*m_window.описание(),
                                         з,
                                         фокус,
                                         ПланГлавногоОкна{&currentPlan(), &currentDescriptions()},
                                         m_window.версияXML(),
                                         номераЗапросовПлана().номер,
                                         [this] { m_window.УбратьКомбо(); },
                                         {}};
    // The global function, not this method. The values are also written back when they carry the
    // mark without a completed calculation, including a mark set before it began.
    if (::Расчет(контекст) == ИтогРасчетаПоддокумента::Выполнен || з.изменен) {
        {
            const Заполнение filling(*this);
            ЗначенияВДокумент(*m_window.описание(), з, m_document);
        }
        // The filling scope kept the observers silent, so the mark is set by hand; a false value
        // also lowers the document's own mark.
        установитьИзменен(з.изменен);
    }
}

void SubdocDocument::valueChanged(int n) {
    if (m_filling || !m_window.описание())
        return;
    // A password is stored only when edited: the open leaves its field empty.
    if (m_window.описание()->ЗаклВид(n % 1000) == u"Пароль")
        m_values.изменённые.insert(n);
    m_hooks.полеИзменено(n);
    if (m_document.ПланИзменен())
        установитьИзменен(true);
}

void SubdocDocument::gridChanged(int, int, int) {
    if (!m_filling && m_document.ПланИзменен())
        установитьИзменен(true);
}

void SubdocDocument::changedFlag(bool changed) {
    if (m_filling)
        return;
    // The document's mark must go up before valueChanged or gridChanged raises the window's. On a
    // first edit false is remembered here, so undoing that edit lowers the window's mark too; had
    // a clearing raised it earlier, true is remembered and the mark stays.
    if (changed) {
        m_changedBeforeEdit = m_values.изменен;
    } else if (m_values.изменен && !m_changedBeforeEdit) {
        m_values.изменен = false;
        m_hooks.заголовок();
    }
}
