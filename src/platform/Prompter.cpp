/*
 * Gives answers when no window is there to ask: the silent prompter behind Service<Prompter> shows
 * nothing and returns at once. Its message answers and the default of messageNamed both end in
 * message(), and defaultAnswerOf() settles which button counts as pressed.
 */
#include "platform/Prompter.h"

namespace {

class SilentPrompter final : public Prompter {
public:
    Answer message(const QString&, MessageButtons buttons, MessageIcon, const QString&,
                   std::optional<Answer> defaultAnswer) override {
        return defaultAnswerOf(buttons, defaultAnswer);
    }
    int choose(const QString&, const QList<NamedButton>&, int defaultButton, int, MessageIcon, const QString&) override {
        return defaultButton;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

}  // namespace

// Drops the captions and passes an empty title, so a prompter that cannot rename buttons still
// returns an answer of the same set.
Answer Prompter::messageNamed(const QString& text, MessageButtons buttons, const QStringList&, MessageIcon icon,
                              std::optional<Answer> defaultAnswer) {
    return message(text, buttons, icon, {}, defaultAnswer);
}

Answer defaultAnswerOf(MessageButtons buttons, std::optional<Answer> defaultAnswer) {
    if (defaultAnswer)
        return *defaultAnswer;
    // Without a default the set's first button wins: YesNoCancel gives Yes, AbortRetryIgnore gives
    // Abort.
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return Answer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return Answer::Yes;
    case MessageButtons::RetryCancel:
        return Answer::Retry;
    case MessageButtons::AbortRetryIgnore:
        return Answer::Abort;
    }
    return Answer::Ok;
}

template <>
Prompter& Service<Prompter>::fallback() {
    static SilentPrompter silent;
    return silent;
}
