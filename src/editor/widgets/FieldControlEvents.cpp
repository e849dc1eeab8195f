/*
 * Turns the Qt events of an editor window into actions on its fields. The whole application's
 * events pass through eventFilter, which drops other types and other windows, finds the value
 * control with its element number, and then cleans a value on leaving, applies the key rules or
 * connects a list's signals. Picking the search item of a list runs a modal classifier window; the
 * outcome is written to the document explicitly, because the list's signals are blocked while the
 * choice is put into it.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include "editor/widgets/FieldControlEvents.h"

#include "editor/ClassifierSearch.h"
#include "editor/FieldEventRules.h"
#include "editor/widgets/ClassifierSearchWindow.h"
#include "editor/widgets/EditorWindow.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"

namespace {

// Dynamic property that marks a control whose signals are already connected.
const char* const кСобытияПодключены = "fieldControlEventsConnected";
const QString кПунктНайти = QStringLiteral("Найти...");

// Lists, date pickers and check boxes count as locked only when disabled; text controls also when
// read-only, which is how a dialog field with a classifier is made.
bool locked(const QWidget* control) {
    if (!control->isEnabled())
        return true;
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->isReadOnly();
    return false;
}

}  // namespace

FieldControlEvents::FieldControlEvents(EditorWindow& window) : QObject(window.окно()), m_window(window) {
    qApp->installEventFilter(this);
}

QWidget* FieldControlEvents::элемент(int n) const {
    SectionEditor* editor = m_window.редакторПолей();
    return editor ? editor->Элемент(n) : nullptr;
}

// Dereferences the pointer unchecked, so it may be called only once the window's descriptions are
// loaded.
PlanDescriptions& FieldControlEvents::описание() const { return *m_window.описаниеПолей(); }

PlanDocument& FieldControlEvents::документ() const { return m_window.документПолей(); }

bool FieldControlEvents::СледующееПоле(int n) {
    QWidget* target = m_window.следующееПоле(n);
    SectionEditor* editor = m_window.редакторПолей();
    QScrollBar* scroll = editor ? editor->pageScrollBar() : nullptr;
    // Whether a field is laid out depends on the scroll position, so the window is asked again
    // after each single step. With the bar at 3 of 5 that is at most two more tries, at 4 and 5.
    // The page stays scrolled even when no field is found.
    while (!target && scroll && scroll->value() < scroll->maximum()) {
        scroll->setValue(scroll->value() + 1);
        target = m_window.следующееПоле(n);
    }
    // An element that cannot take the focus leaves it where it is.
    if (!target || !target->isVisible() || !target->isEnabled())
        return false;
    target->setFocus(Qt::TabFocusReason);
    return true;
}

void FieldControlEvents::focusLeft(QWidget* control, int n) {
    PlanDocument& document = документ();
    if (m_window.поляЗаполняются() || !document.hasValue(n))
        return;
    // No result leaves the document untouched, while a result holding an empty string does empty
    // the value.
    if (const std::optional<QString> cleaned = очищенныйПриУходе(control, n))
        document.setValue(n, *cleaned);
}

void FieldControlEvents::connectControl(QWidget* control, int n) {
    // Both Show and FocusIn lead here, repeatedly for the same control; without the mark one pick
    // would open the search several times.
    if (control->property(кСобытияПодключены).toBool())
        return;
    control->setProperty(кСобытияПодключены, true);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        connect(combo, &QComboBox::activated, this, [this, combo, n](int index) { listActivated(combo, n, index); });
}

void FieldControlEvents::listActivated(QComboBox* combo, int n, int index) {
    const int d = ИндексОписания(n);
    // The search item is told from ordinary entries by its text alone, and it acts only in a field
    // that has a classifier and while the window is not filling its controls.
    if (!m_window.поляЗаполняются() && combo->itemText(index) == кПунктНайти && !описание().ЗаклСправочник(d).isEmpty())
        НайтиВСправочнике(combo, n, m_window.фильтрПоиска(d));
}

void FieldControlEvents::НайтиВСправочнике(QComboBox* combo, int n, const QString& prefix) {
    PlanDescriptions& descriptions = описание();
    const int d = ИндексОписания(n);
    // The field's value before the search: "Найти..." is never one.
    const QString previous = документ().value(n);
    const int chosen = искатьВСписке(combo, descriptions.справочники(), descriptions.ЗаклСправочник(d), prefix,
                                     descriptions.ЗаклНадпись(d), previous, m_window.окно());
    // The list's signals were blocked during the selection, so the field's own handler has not
    // stored the text. On cancel the earlier value is written back.
    документ().setValue(n, chosen >= 0 ? combo->itemText(chosen) : previous);
}

std::optional<QString> FieldControlEvents::НайтиВСправочникеЯчейки(const QStringList& items, const QString& caption,
                                                                   const QString& classifier) {
    // Unlike the field search, this tolerates descriptions that are not loaded: a null classifier
    // set makes искатьСреди return -1 without opening a window.
    const НаборСправочников* classifiers = m_window.описаниеПолей() ? m_window.описаниеПолей()->справочники() : nullptr;
    const int chosen =
        искатьСреди(items, classifiers, classifier, m_window.фильтрПоиска(-1), caption, m_window.окно());
    return chosen < 0 ? std::nullopt : std::optional<QString>(items.at(chosen));
}

FieldControlEvents::~FieldControlEvents() {
    // The application object may already be gone when the window is destroyed late.
    if (qApp)
        qApp->removeEventFilter(this);
}

// Climbs from the watched object through at most three widgets, so the viewport of a memo leads to
// the memo one step up. The first widget with an element number decides: if it lies in another
// window or is not the value control of that element, the result is nullptr and the climb ends.
// The number in n is meaningful only with a non-null result.
QWidget* FieldControlEvents::fieldControl(QObject* watched, int& n) const {
    auto* w = qobject_cast<QWidget*>(watched);
    // The control itself, or the edit box or viewport inside it.
    for (int depth = 0; w && depth < 3; ++depth, w = w->parentWidget()) {
        n = ЭлементНомер(w);
        if (n >= 0)
            return w->window() == m_window.окно() && элемент(n) == w ? w : nullptr;
    }
    return nullptr;
}

bool FieldControlEvents::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The type is tested first because this filter sees the events of the whole application, and
    // the search for a control is needed for only a few of them.
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut &&
        type != QEvent::ContextMenu && type != QEvent::MouseButtonDblClick && type != QEvent::Show)
        return false;
    if (!m_window.поляСлушают())
        return false;
    int n = -1;
    QWidget* control = fieldControl(watched, n);
    if (!control)
        return false;
    switch (type) {
    case QEvent::Show:
        if (watched == control)
            connectControl(control, n);
        return false;
    case QEvent::KeyPress:
        return keyPressed(control, n, static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        // A list's own drop-down takes the focus for a moment: that is no leaving.
        if (watched == control && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            focusLeft(control, n);
        return false;
    case QEvent::FocusIn:
        // A control shown before the window was listening missed its connection on Show, so focus
        // makes up for it.
        connectControl(control, n);
        // Nor is getting it back when the drop-down closes: a list rebuilt on entering would
        // drop the item just picked from it.
        if (watched == control && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            focusEntered(control, n);
        return false;
    default:
        return другоеСобытие(control, watched, n, event);
    }
}

// Returning true keeps the key from the control. Grids and other kinds of control are passed over,
// so they handle their keys themselves.
bool FieldControlEvents::keyPressed(QWidget* control, int n, QKeyEvent* key) {
    const bool multiLine = qobject_cast<QPlainTextEdit*>(control);
    const bool singleLine = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                            qobject_cast<QDateEdit*>(control) || qobject_cast<QCheckBox*>(control);
    if (!multiLine && !singleLine)
        return false;
    // An open list takes Enter itself.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->view() && combo->view()->isVisible())
        return false;
    // A memo has no key rules of its own: Enter makes a new line.
    switch (РешениеКлавиши(описание(), n, multiLine, locked(control) && !multiLine, key->key(), key->modifiers())) {
    case ДействиеКлавиши::Ничего:
        return false;
    case ДействиеКлавиши::СледующееПоле:
        // The result is ignored: Enter is taken even when no further field can have the focus.
        СледующееПоле(n);
        return true;
    case ДействиеКлавиши::ВопросОчистки: {
        // Any answer but Yes still takes the key, and neither the field nor its companion changes.
        if (prompter().message(ВопросОчисткиПоля, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
            return true;
        PlanDocument& document = документ();
        document.setValue(n, QString());
        if (const int companion = КомпаньонПоля(описание(), n); companion >= 0)
            document.setValue(companion, QString());
        return true;
    }
    case ДействиеКлавиши::Редактировать:
        m_window.нажатьРедактировать();
        return true;
    }
    return false;
}

int FieldControlEvents::искатьСреди(const QStringList& items, const НаборСправочников* classifiers,
                                    const QString& classifier, const QString& prefix, const QString& caption,
                                    QWidget* parent) {
    // Without a classifier there is nothing to search, so no window opens and the caller gets the
    // same -1 as on cancel.
    if (classifier.isEmpty() || !classifiers)
        return -1;
    const ИсточникНабора source(*classifiers);
    ClassifierSearchWindow search(source, classifier, prefix, QStringLiteral("Найти: ") + caption, parent);
    search.exec();
    // The confirmed value is matched against the items given at the start, so the index refers to
    // that copy and not to whatever a list holds by now.
    return search.ДиалогПодтвержден() ? ПунктНайденного(items, classifier, search.ЗначениеДляДиалога()) : -1;
}

int FieldControlEvents::искатьВСписке(QComboBox* list, const НаборСправочников* classifiers, const QString& classifier,
                                     const QString& prefix, const QString& caption, const QString& previous,
                                     QWidget* parent) {
    if (classifier.isEmpty() || !classifiers)
        return -1;
    QStringList items;
    // Copied in list order, so an index found among the texts is also the row in the list.
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    const QPointer<QComboBox> alive(list);
    const int chosen = искатьСреди(items, classifiers, classifier, prefix, caption, parent);
    if (!alive)
        return chosen;
    // Selecting an entry or setting the text would otherwise fire the list's change signals and
    // store through the field's handler; storing is left to the caller.
    const QSignalBlocker blocker(list);
    if (chosen >= 0) {
        list->setCurrentIndex(chosen);
        return chosen;
    }
    // Cancelled (or nothing to select): the text as it was.
    list->setCurrentIndex(static_cast<int>(items.indexOf(previous)));
    // Must follow the index change, which replaces the shown text. A value typed by hand, say "C"
    // in a list of "A" and "B", has index -1, and only this call brings it back.
    list->setEditText(previous);
    return -1;
}
