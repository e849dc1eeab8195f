#include "platform/ScriptedPrompter.h"

QStringList ScriptedPrompter::texts() const {
    QStringList result;
    for (const Shown& item : m_shown)
        result.append(item.text);
    return result;
}

Answer ScriptedPrompter::message(const QString& text, MessageButtons buttons, MessageIcon icon,
                                 const QString& title, std::optional<Answer> defaultAnswer) {
    m_shown.append({text, buttons, icon, title, false});
    if (!m_answers.empty()) {
        Answer next = m_answers.front();
        m_answers.pop_front();
        return next;
    }
    return defaultAnswerOf(buttons, defaultAnswer);
}

std::optional<QString> ScriptedPrompter::input(const QString& prompt, const QString& title, const QString&) {
    m_shown.append({prompt, MessageButtons::OkCancel, MessageIcon::None, title, true});
    if (m_inputs.empty())
        return std::nullopt;
    auto next = m_inputs.front();
    m_inputs.pop_front();
    return next;
}
