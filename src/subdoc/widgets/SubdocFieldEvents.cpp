#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "subdoc/widgets/SubdocFieldEvents.h"

#include "editor/FieldEventRules.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "model/ClassifierTable.h"
#include "plan/PlanDocument.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocRequest.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocCommandWindow.h"

namespace {

const char* const кПодключено = "subdocFieldEventsConnected";
const QString кНайти = QStringLiteral("Найти...");
using О = ОписаниеПоддокумента;

}  // namespace

SubdocFieldEvents::SubdocFieldEvents(SubdocCommandWindow& window) : FieldControlEvents(*window.окно()), m_window(window) {}

QWidget* SubdocFieldEvents::элемент(int n) const { return m_window.Элемент(n); }

bool SubdocFieldEvents::слушать() const { return m_window.loaded() && m_window.описание(); }

PlanDescriptions& SubdocFieldEvents::описание() const { return *m_window.описание(); }

PlanDocument& SubdocFieldEvents::документ() const { return m_window.документ(); }

void SubdocFieldEvents::нажатьРедактировать() { m_window.команды().выполнить(QStringLiteral("keyRed")); }

// --- Next field -----------------------------------------------------------------------------------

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
    PlanDocument& док = m_window.документ();
    if (m_window.заполняется() || !док.hasValue(n))
        return;
    О& о = *m_window.описание();
    const int d = n % 1000;
    const QString kind = о.ЗаклВид(d);
    std::optional<QString> cleaned;
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A list bound to a classifier keeps its text exactly.
        if (!о.ЗаклСправочник(d).isEmpty())
            return;
        cleaned = ТекстСпискаПриУходе(док.value(n), combo->property("Tag").isValid() ? combo->property("Tag").toInt() : -1);
    } else if (qobject_cast<QLineEdit*>(control)) {
        if (kind == u"Пароль" || kind == u"Обзор")
            return;
        cleaned = ОчищенныйТекст(QString(), док.value(n));
    } else if (qobject_cast<QPlainTextEdit*>(control)) {
        // Every memo is cleaned, whatever its kind.
        cleaned = ОчищенныйТекст(QString(), док.value(n));
    }
    if (cleaned)
        док.setValue(n, *cleaned);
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
    return искатьВСписке(list, classifiers, classifier, фильтр(), caption, previous, m_window.окно());
}

void SubdocFieldEvents::НайтиВСправочнике(QComboBox* combo, int n) {
    О& о = *m_window.описание();
    const int d = n % 1000;
    const QString previous = m_window.документ().value(n);
    const int chosen = искать(combo, о.ЗаклСправочник(d), о.ЗаклНадпись(d), previous);
    m_window.документ().setValue(n, chosen >= 0 ? combo->itemText(chosen) : previous);
}

std::optional<QString> SubdocFieldEvents::НайтиВСправочникеЯчейки(const QStringList& items, const QString& caption,
                                                                  const QString& classifier) {
    const НаборСправочников* classifiers = m_window.описание() ? m_window.описание()->справочники() : nullptr;
    const int chosen = искатьСреди(items, classifiers, classifier, фильтр(), caption, m_window.окно());
    return chosen < 0 ? std::nullopt : std::optional<QString>(items.at(chosen));
}
