/*
 * Supplies the sub-document editor's own rules for leaving and entering a field. On leaving, the
 * document's value is turned into a cleaned text, or into nullopt where no cleaning applies; on
 * entering, the list of request numbers is refilled from the installed function.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "subdoc/widgets/SubdocFieldEvents.h"

#include "editor/FieldEventRules.h"
#include "plan/PlanDocument.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocCommandWindow.h"

SubdocFieldEvents::SubdocFieldEvents(SubdocCommandWindow& window) : FieldControlEvents(window), m_window(window) {}

std::optional<QString> SubdocFieldEvents::очищенныйПриУходе(QWidget* control, int n) {
    const ОписаниеПоддокумента& о = *m_window.описание();
    // The description is addressed by the remainder, the document by the full number: element 2015
    // has description 15.
    const int d = n % 1000;
    const QString kind = о.ЗаклВид(d);
    const QString value = m_window.документ().value(n);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A list bound to a classifier keeps its text exactly.
        if (!о.ЗаклСправочник(d).isEmpty())
            return std::nullopt;
        // -1 stands for a list without a "Tag" limit.
        return ТекстСпискаПриУходе(value, combo->property("Tag").isValid() ? combo->property("Tag").toInt() : -1);
    }
    if (qobject_cast<QLineEdit*>(control)) {
        if (kind == u"Пароль" || kind == u"Обзор")
            return std::nullopt;
        return ОчищенныйТекст(QString(), value);
    }
    // Every memo is cleaned, whatever its kind.
    if (qobject_cast<QPlainTextEdit*>(control))
        return ОчищенныйТекст(QString(), value);
    return std::nullopt;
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
    // Keeps the refill from being taken for an edit of the combo box.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(m_requestNumbers());
    combo->setCurrentIndex(-1);
    // Must come last, since clearing the list and the selection also empties the edit text.
    combo->setEditText(text);
}
