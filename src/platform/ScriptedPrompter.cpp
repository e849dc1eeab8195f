/*
 * Plays the user in tests by recording each box and then taking the next scripted reply. Messages,
 * questions and input boxes draw on three separate queues, so the script's order matters only
 * within one kind, while m_shown keeps one common order.
 */
#include <stdexcept>

#include "platform/ScriptedPrompter.h"

QStringList ScriptedPrompter::texts() const {
    QStringList result;
    for (const Shown& item : m_shown)
        result.append(item.text);
    return result;
}

// The box is recorded before the script is consulted, so unscripted ones are seen too. A scripted
// answer is not checked against `buttons`: Cancel queued for an Ok box comes back as Cancel.
Answer ScriptedPrompter::message(const QString& text, MessageButtons buttons, MessageIcon icon,
                                 const QString& title, std::optional<Answer> defaultAnswer) {
    m_shown.append({text, buttons, icon, title, false, {}});
    if (!m_answers.empty()) {
        Answer next = m_answers.front();
        m_answers.pop_front();
        return next;
    }
    return defaultAnswerOf(buttons, defaultAnswer);
}

Answer ScriptedPrompter::messageNamed(const QString& text, MessageButtons buttons, const QStringList& captions,
                                      MessageIcon icon, std::optional<Answer> defaultAnswer) {
    const Answer answer = message(text, buttons, icon, {}, defaultAnswer);
    // message() has just appended its record, so last() is this box; nothing may be appended
    // between the two lines.
    m_shown.last().captions = captions;
    return answer;
}

int ScriptedPrompter::choose(const QString& text, const QList<NamedButton>& buttons, int defaultButton, int,
                             MessageIcon icon, const QString& title) {
    Shown shown{text, MessageButtons::Ok, icon, title, false, {}};
    for (const NamedButton& b : buttons)
        shown.captions.append(b.caption);
    m_shown.append(shown);
    if (m_presses.empty())
        return defaultButton;
    const QString caption = m_presses.front();
    m_presses.pop_front();
    // The caption must match exactly, and the first match counts: with "A", "B" shown, a press of
    // "B" returns 1.
    const qsizetype index = shown.captions.indexOf(caption);
    if (index < 0)
        throw std::invalid_argument(("ScriptedPrompter: the question \"" + text + "\" has no button \"" + caption +
                                     "\" (it has: " + shown.captions.join(", ") + ")")
                                        .toStdString());
    return int(index);
}

std::optional<QString> ScriptedPrompter::input(const QString& prompt, const QString& title, const QString&) {
    m_shown.append({prompt, MessageButtons::OkCancel, MessageIcon::None, title, true, {}});
    // An empty queue and a queued nullopt both read as a cancel, but only the latter uses up an
    // entry.
    if (m_inputs.empty())
        return std::nullopt;
    auto next = m_inputs.front();
    m_inputs.pop_front();
    return next;
}
