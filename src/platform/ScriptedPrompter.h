#pragma once

#include <QList>

#include <deque>

#include "platform/Prompter.h"
#include "platform/StatusSink.h"

// A prompter for tests: records every message, question and input box shown and answers from
// a script. An unscripted message gets its default answer (else the first button), an
// unscripted question its default button, an unscripted input box is cancelled. Installs
// itself for its lifetime.
class ScriptedPrompter final : public Prompter {
public:
    struct Shown {
        QString text;
        MessageButtons buttons = MessageButtons::Ok;
        MessageIcon icon = MessageIcon::None;
        QString title;
        bool isInput = false;
        // The buttons' captions of a message with named buttons (messageNamed) or of a
        // question (choose); empty for the others.
        QStringList captions;
    };

    ScriptedPrompter() : m_scope(*this) {}

    void answer(Answer next) { m_answers.push_back(next); }
    void type(std::optional<QString> next) { m_inputs.push_back(std::move(next)); }
    // The next question is answered with the button of this caption (a question without such a
    // button throws std::invalid_argument, which fails the test).
    void press(const QString& caption) { m_presses.push_back(caption); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

    Answer message(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title,
                   std::optional<Answer> defaultAnswer) override;
    Answer messageNamed(const QString& text, MessageButtons buttons, const QStringList& captions, MessageIcon icon,
                        std::optional<Answer> defaultAnswer) override;
    int choose(const QString& text, const QList<NamedButton>& buttons, int defaultButton, int escapeButton,
               MessageIcon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<QString> m_presses;
    QList<Shown> m_shown;
    Service<Prompter>::Scope m_scope;
};

// A status sink for tests that keeps every text shown. Installs itself for its lifetime.
class RecordingStatusSink final : public StatusSink {
public:
    RecordingStatusSink() : m_scope(*this) {}
    void showStatus(const QString& text) override { m_texts.append(text); }
    QString currentStatus() const override { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    const QStringList& texts() const { return m_texts; }

private:
    QStringList m_texts;
    Service<StatusSink>::Scope m_scope;
};
