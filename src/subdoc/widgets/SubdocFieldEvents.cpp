#include "subdoc/widgets/SubdocFieldEvents.h"

#include "editor/ClassifierSearch.h"
#include "editor/FieldEventRules.h"
#include "editor/widgets/ClassifierSearchWindow.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "model/ClassifierTable.h"
#include "plan/PlanDocument.h"
#include "platform/Prompter.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocEditorWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

const char* const кПодключено = "subdocFieldEventsConnected";
const QString кНайти = QStringLiteral("Найти...");
using О = ОписаниеПоддокумента;

bool locked(const QWidget* control) {
    if (!control->isEnabled())
        return true;
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->isReadOnly();
    return false;
}

}  // namespace

SubdocFieldEvents::SubdocFieldEvents(SubdocEditorWindow& window) : QObject(&window), m_window(window) {
    qApp->installEventFilter(this);
}

SubdocFieldEvents::~SubdocFieldEvents() {
    if (qApp)
        qApp->removeEventFilter(this);
}

QWidget* SubdocFieldEvents::fieldControl(QObject* watched, int& n) const {
    auto* w = qobject_cast<QWidget*>(watched);
    // The control itself, or the edit box or viewport inside it.
    for (int depth = 0; w && depth < 3; ++depth, w = w->parentWidget()) {
        n = ЭлементНомер(w);
        if (n >= 0)
            return w->window() == &m_window && m_window.Элемент(n) == w ? w : nullptr;
    }
    return nullptr;
}

bool SubdocFieldEvents::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::Show)
        return false;
    if (!m_window.loaded() || !m_window.описание())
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
        connectControl(control, n);
        if (watched == control)
            focusEntered(control, n);
        return false;
    default:
        return false;
    }
}

// --- Keys -----------------------------------------------------------------------------------------

bool SubdocFieldEvents::keyPressed(QWidget* control, int n, QKeyEvent* key) {
    const bool multiLine = qobject_cast<QPlainTextEdit*>(control);
    const bool singleLine = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                            qobject_cast<QDateEdit*>(control) || qobject_cast<QCheckBox*>(control);
    if (!multiLine && !singleLine)
        return false;
    // An open list takes Enter itself.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->view() && combo->view()->isVisible())
        return false;
    О& описание = *m_window.описание();
    switch (РешениеКлавиши(описание, n, multiLine, locked(control) && !multiLine, key->key(), key->modifiers())) {
    case ДействиеКлавиши::Ничего:
        return false;
    case ДействиеКлавиши::СледующееПоле:
        СледующееПоле(n);
        return true;
    case ДействиеКлавиши::ВопросОчистки: {
        if (prompter().message(ВопросОчисткиПоля, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
            return true;
        PlanDocument& документ = m_window.документ();
        документ.setValue(n, QString());
        if (const int companion = КомпаньонПоля(описание, n); companion >= 0)
            документ.setValue(companion, QString());
        return true;
    }
    case ДействиеКлавиши::Редактировать:
        m_window.команды().выполнить(QStringLiteral("keyRed"));
        return true;
    }
    return false;
}

bool SubdocFieldEvents::СледующееПоле(int n) {
    QWidget* target = m_window.СледующееПоле(n);
    QScrollBar* scroll = m_window.editor() ? m_window.editor()->pageScrollBar() : nullptr;
    while (!target && scroll && scroll->value() < scroll->maximum()) {
        scroll->setValue(scroll->value() + 1);
        target = m_window.СледующееПоле(n);
    }
    if (!target)
        return false;
    target->setFocus(Qt::TabFocusReason);
    return true;
}

// --- Focus ----------------------------------------------------------------------------------------

void SubdocFieldEvents::focusLeft(QWidget* control, int n) {
    PlanDocument& документ = m_window.документ();
    if (m_window.заполняется() || !документ.hasValue(n))
        return;
    О& описание = *m_window.описание();
    const int d = n % 1000;
    const QString kind = описание.ЗаклВид(d);
    std::optional<QString> cleaned;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A list bound to a classifier keeps its text exactly.
        if (!описание.ЗаклСправочник(d).isEmpty())
            return;
        cleaned = ТекстСпискаПриУходе(документ.value(n), combo->property("Tag").isValid() ? combo->property("Tag").toInt() : -1);
    } else if (qobject_cast<QLineEdit*>(control)) {
        if (kind == u"Пароль" || kind == u"Обзор")
            return;
        cleaned = ОчищенныйТекст(QString(), документ.value(n));
    } else if (qobject_cast<QPlainTextEdit*>(control)) {
        // Every memo is cleaned, whatever its kind.
        cleaned = ОчищенныйТекст(QString(), документ.value(n));
    }
    if (cleaned)
        документ.setValue(n, *cleaned);
}

void SubdocFieldEvents::focusEntered(QWidget* control, int n) {
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo || m_window.описание()->ЗаклИмя(n % 1000) != u"Requests_GZK_Realty/ReqRegFolder")
        return;
    if (!m_requestNumbers) {
        m_window.сообщить(QStringLiteral("Список номеров запросов плана пока недоступен."));
        return;
    }
    // The list is rebuilt on every focus; the typed number stays.
    const QString text = combo->currentText();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(m_requestNumbers());
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// --- Lists --------------------------------------------------------------------------------------

void SubdocFieldEvents::connectControl(QWidget* control, int n) {
    if (control->property(кПодключено).toBool())
        return;
    control->setProperty(кПодключено, true);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        connect(combo, &QComboBox::activated, this, [this, combo, n](int index) {
            if (!m_window.заполняется() && combo->itemText(index) == кНайти &&
                !m_window.описание()->ЗаклСправочник(n % 1000).isEmpty())
                НайтиВСправочнике(combo, n);
        });
}

QString SubdocFieldEvents::фильтр() const {
    // A box that cannot be read filters as a ticked one.
    return m_window.флажокГлавногоОкна(QStringLiteral("МПФильтр")).value_or(true) ? m_window.request().filtrDoc : QString();
}

int SubdocFieldEvents::искать(QComboBox* list, const QString& classifier, const QString& caption,
                             const QString& previous) {
    const НаборСправочников* classifiers = m_window.описание() ? m_window.описание()->справочники() : nullptr;
    if (classifier.isEmpty() || !classifiers)
        return -1;
    const ИсточникНабора source(*classifiers);
    ClassifierSearchWindow search(source, classifier, фильтр(), QStringLiteral("Найти: ") + caption, &m_window);
    search.exec();
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    const int chosen = search.ДиалогПодтвержден() ? ПунктНайденного(items, classifier, search.ЗначениеДляДиалога()) : -1;
    if (chosen >= 0) {
        list->setCurrentIndex(chosen);
        return chosen;
    }
    // Cancelled (or nothing to select): the text as it was, so that nothing typed is lost.
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(static_cast<int>(items.indexOf(previous)));
    list->setEditText(previous);
    return -1;
}

void SubdocFieldEvents::НайтиВСправочнике(QComboBox* combo, int n) {
    О& описание = *m_window.описание();
    const int d = n % 1000;
    const QString previous = m_window.документ().value(n);
    const int chosen = искать(combo, описание.ЗаклСправочник(d), описание.ЗаклНадпись(d), previous);
    m_window.документ().setValue(n, chosen >= 0 ? combo->itemText(chosen) : previous);
}

void SubdocFieldEvents::НайтиВСправочникеЯчейки(QComboBox* cell, const QString& caption, const QString& classifier) {
    GridView* grid = nullptr;
    for (QWidget* w = cell->parentWidget(); w && !grid; w = w->parentWidget())
        grid = qobject_cast<GridView*>(w);
    if (!grid)
        return;
    искать(cell, classifier, caption, grid->currentIndex().data(Qt::EditRole).toString());
}
