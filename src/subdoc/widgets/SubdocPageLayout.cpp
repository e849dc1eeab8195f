/*
 * Switches the controls of the sub-document page and supplies its lists, working through the
 * window's current description, engine and editor, which it looks up again on each call.
 * применитьПравила sets a freshly laid out page and полеИзменено reruns the choice rules after an
 * edit; those rules call back into включить and заблокировать, which change the widgets and record
 * the state in the shared m_values. открытьСписки fills m_cellLists, which the in-cell editors
 * read and сохранитьБоковыеФайлы later writes out.
 */
#include <QComboBox>
#include <QWidget>

#include "subdoc/widgets/SubdocPageLayout.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/CurrentDescriptions.h"
#include "subdoc/CellLists.h"
#include "subdoc/ClassifierCombo.h"
#include "subdoc/DeclarantLayout.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocOwner.h"
#include "subdoc/SubdocRequest.h"
#include "subdoc/SubdocSideFiles.h"
#include "subdoc/SubdocValues.h"
#include "subdoc/widgets/SubdocCellKeys.h"
#include "subdoc/widgets/SubdocCommandWindow.h"

SubdocPageLayout::SubdocPageLayout(SubdocCommandWindow& window, ЗначенияПоддокумента& values, SubdocOwner* owner)
    : m_window(window), m_document(window.документ()), m_values(values), m_owner(owner) {}

// Two sources answer: the owner's records when the owner is the main window, otherwise the current
// plan. An unknown key or a missing value gives nullopt rather than false, so each caller can
// choose its own default.
std::optional<bool> SubdocPageLayout::флажокГлавногоОкна(const QString& key) const {
    if (m_owner && m_owner->главноеОкно()) {
        const int n = m_owner->описание().НомерЗакладки(key);
        if (n < 0 || !m_owner->естьПоле(n))
            return std::nullopt;
        // Just the exact text "1" counts as ticked; an empty value reads as false.
        return m_owner->значение(n) == u"1";
    }
    const int n = currentDescriptions().НомерЗакладки(key);
    if (n < 0 || !currentPlan().hasValue(n))
        return std::nullopt;
    return currentPlan().checked(n);
}

std::optional<QStringList> SubdocPageLayout::fieldListItems(int d) {
    // The list fields take their classifier as the in-cell lists do: a document classifier
    // narrowed to the opener's document filter while the main window's option says so.
    const ОписаниеПоддокумента* description = m_window.описание();
    if (!description || !description->справочники())
        return std::nullopt;
    // A record without a classifier gives an empty list, which is a different answer from the
    // nullopt above, where there is no description or no classifiers to ask.
    const QString classifier = description->ЗаклСправочник(d);
    if (classifier.isEmpty())
        return QStringList();
    return ЗаполнитьСправочник(*description->справочники(), classifier, m_window.request().filtrDoc,
                               флажокГлавногоОкна(QStringLiteral("МПФильтр")));
}

std::optional<bool> SubdocPageLayout::keepColumnWidths() {
    // The option "МПШиринаГраф" is the main window's; unread, the description's widths hold.
    return флажокГлавногоОкна(QStringLiteral("МПШиринаГраф")).value_or(false);
}

std::optional<ЯчейкиТаблицы::Переход> SubdocPageLayout::cellKey(const TextGrid& grid, ЯчейкиТаблицы::Клавиша key,
                                                               bool textEditor, bool caretAtEnd, bool caretAtStart) {
    return КлавишаЯчейкиПоддокумента(grid, key, textEditor, caretAtEnd, caretAtStart);
}

// Narrows the declarant variant's records to section s, keeping their order. nullopt means there
// is no variant list to follow, while an empty list means that the variant has no record in this
// section.
std::optional<QList<int>> SubdocPageLayout::walkedRecords(int s) {
    ОписаниеПоддокумента* description = m_window.описание();
    if (!description)
        return std::nullopt;
    std::optional<QList<int>> records = ЗаписиЗаявителя(*description, m_values.выборЗаявителя);
    if (!records)
        return std::nullopt;
    // The section's range is half-open: if section s starts at 10 and the next one at 20, records
    // 10 to 19 are kept.
    QList<int> inSection;
    for (int d : *records)
        if (d >= description->НачалоРаздела(s) && d < description->НачалоРаздела(s + 1))
            inSection.append(d);
    return inSection;
}

void SubdocPageLayout::применитьПравила() {
    SectionEditorEngine* engine = m_window.engine();
    if (!m_window.описание() || !engine)
        return;
    ОписаниеПоддокумента& о = *m_window.описание();
    PlanDocument& document = m_document;
    const int s = engine->текущийРаздел();
    const int j = engine->текущийЭкземпляр();
    // A field filled by a choice ("Выбор", the sender's certificate) shows its value read-only
    // but takes the focus, so that Backspace or Delete can empty it.
    if (s >= 0 && document.ЭкземплярыРазделов(s, j))
        for (int d = о.НачалоРаздела(s); d < о.НачалоРаздела(s + 1); ++d)
            if (о.ЗаклВид(d) == u"Выбор")
                if (QWidget* value = m_window.Элемент((j - 1) * 1000 + d, 0)) {
                    // Qt gives no focus to a disabled widget, so the control is enabled first and
                    // then locked against editing. Its element number joins instance and record:
                    // instance 2 of record 15 is (2 - 1) * 1000 + 15 = 1015.
                    value->setEnabled(true);
                    ЗаблокироватьЗначение(value, true);
                }
    // The choice rules run after the loop, so what they set on a field the loop has just enabled
    // is what stands.
    СпособПолученияСведений(о, *this);
    ВидимостьПоВыбору(о, *this, 0, engine->текущийКлюч(), j, s >= 0 && document.ЭкземплярыРазделов(s, j));
    убратьКомбо();
}

QString SubdocPageLayout::значение(int n) const { return m_document.value(n); }

// Both the widget and the recorded set must agree. isEnabled() is also false for a control inside
// a disabled parent, and without an editor or a control the answer is false.
bool SubdocPageLayout::доступно(int n) const {
    const QWidget* control = m_window.editor() ? m_window.editor()->Элемент(n, 0) : nullptr;
    return control && control->isEnabled() && !m_values.недоступные.contains(n);
}

// `части` is a bit mask, so one call can switch several parts of an element: the value control
// (index 0), its label (1), hint (2) and button (3), and the fixed text of a grid.
void SubdocPageLayout::включить(int n, int части, bool on) {
    if (части & часть::Ввод) {
        if (QWidget* w = m_window.Элемент(n, 0))
            w->setEnabled(on);
        // Only the input part is recorded, and this happens even when the element has no widget at
        // the moment.
        if (on)
            m_values.недоступные.remove(n);
        else
            m_values.недоступные.insert(n);
    }
    if (части & часть::Надпись)
        if (QWidget* w = m_window.Элемент(n, 1))
            w->setEnabled(on);
    if (части & часть::Подсказка)
        if (QWidget* w = m_window.Элемент(n, 2))
            w->setEnabled(on);
    if (части & часть::Кнопка)
        if (QWidget* w = m_window.Элемент(n, 3))
            w->setEnabled(on);
    if (части & часть::Шапка)
        if (GridView* grid = m_window.editor()->gridOf(n))
            grid->setFixedTextActive(on);
}

// The lock is recorded beside the widget's state, apart from недоступные, so a field can be locked
// and still enabled.
void SubdocPageLayout::заблокировать(int n, bool locked) {
    ЗаблокироватьЗначение(m_window.Элемент(n, 0), locked);
    if (locked)
        m_values.заблокированные.insert(n);
    else
        m_values.заблокированные.remove(n);
}

void SubdocPageLayout::убратьКомбо() { m_window.УбратьКомбо(); }

void SubdocPageLayout::полеИзменено(int n) {
    if (!m_window.описание())
        return;
    ОписаниеПоддокумента& о = *m_window.описание();
    // The remainder drops the instance: element 2015 is record 15 of instance 3. The description
    // is asked by record, but ВидимостьПоВыбору gets the full n.
    const QString id = о.ЗаклИмя(n % 1000);
    const QString kind = о.ЗаклВид(n % 1000);
    const bool box = kind == u"ГалочкаДа" || kind == u"ГалочкаНет";
    if (box && id == u"Requests_GZK_Realty/KindPersonal")
        СпособПолученияСведений(о, *this);
    // The rules run only for a check box or combo box that the description's switch test accepts;
    // other fields end here without effect.
    if ((box && ГалочкаПереключатель(о, id)) || (kind == u"Комбо" && КомбоПереключатель(о, id)))
        ВидимостьПоВыбору(о, *this, n);
}

// Searches the same instance only: for n = 2015 the base is 2000, so the candidates are 2016 and
// up within the current section, and the search doesn't go on to the next instance.
QWidget* SubdocPageLayout::СледующееПоле(int n) {
    const ОписаниеПоддокумента* description = m_window.описание();
    SectionEditorEngine* engine = m_window.engine();
    if (!description || !engine)
        return nullptr;
    const int s = engine->текущийРаздел();
    const int base = n - n % 1000;
    // A missing variant list and an empty one are treated alike here: both fall back to all the
    // section's records.
    const QList<int> records = walkedRecords(s).value_or(QList<int>{});
    QList<int> all = records;
    if (all.isEmpty())
        for (int d = description->НачалоРаздела(s); d < description->НачалоРаздела(s + 1); ++d)
            all.append(d);
    for (int d : all) {
        if (d <= n % 1000)
            continue;
        QWidget* w = m_window.Элемент(base + d, 0);
        // isVisible() is also false for a control whose parent is hidden, so fields on a page not
        // shown are passed over.
        if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}

// Needs the window's description, which is dereferenced without a test.
void SubdocPageLayout::открытьСписки() {
    ОписаниеПоддокумента& о = *m_window.описание();
    QString ошибка;
    const QHash<int, QStringList> списки = ФайлыПоддокумента::ОткрытьСписки(о, ФайлыПоддокумента::ФайлСписков(), &ошибка);
    if (!ошибка.isEmpty())
        m_window.сообщить(ошибка);
    for (auto it = списки.cbegin(); it != списки.cend(); ++it)
        if (auto* combo = qobject_cast<QComboBox*>(m_window.Элемент(it.key(), 0))) {
            // Adding items to an empty combo box makes Qt select the first one, which would
            // replace the field's value, so the text is kept and put back.
            const QString text = combo->currentText();
            combo->addItems(it.value());
            combo->setCurrentText(text);
        }
    // The same variable serves both files; without clearing it, an error of the first could be
    // reported again for the second.
    ошибка.clear();
    m_tableLists = ФайлыПоддокумента::ОткрытьСпискиТаблиц(о, ФайлыПоддокумента::ФайлСписковТаблиц(), &ошибка);
    if (!ошибка.isEmpty())
        m_window.сообщить(ошибка);
    // The in-cell lists: the classifiers' items, then the file's values.
    ЗаполнитьСпискиЯчеек(m_cellLists, о, m_tableLists, m_window.request().filtrDoc,
                         флажокГлавногоОкна(QStringLiteral("МПФильтр")));
}

// Each writer is given a callback and asks for the values by record number, so the files take the
// state at the moment of the save.
void SubdocPageLayout::сохранитьБоковыеФайлы() {
    ОписаниеПоддокумента& о = *m_window.описание();
    PlanDocument& document = m_document;
    ФайлыПоддокумента::СохранитьСписки(
        о,
        [this, &document](int d) {
            QStringList values;
            if (auto* combo = qobject_cast<QComboBox*>(m_window.Элемент(d, 0))) {
                for (int i = 0; i < combo->count(); ++i)
                    values << combo->itemText(i);
            }
            // The field's own value goes last, so a text typed but not in the combo box's list is
            // kept too; one already listed appears twice in what is handed over.
            values << document.value(d);
            return values;
        },
        ФайлыПоддокумента::ФайлСписков());
    ФайлыПоддокумента::СохранитьСпискиТаблиц(
        о, [this](int c) { return m_cellLists.элементыГрафы(c); }, ФайлыПоддокумента::ФайлСписковТаблиц());
    ФайлыПоддокумента::СохранитьНастройки(
        о,
        [this, &document](int d) {
            SectionEditor* editor = m_window.editor();
            // Without an editor there is no measured width, and 0.0 is passed instead.
            return ФайлыПоддокумента::ТаблицаПоля{document.grid(d), editor ? editor->gridWidthOf(d) : 0.0};
        },
        ФайлыПоддокумента::ФайлРазмеров());
}
