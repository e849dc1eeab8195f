#include "platform/Prompter.h"

namespace {

class SilentPrompter final : public Prompter {
public:
    Answer message(const QString&, MessageButtons buttons, MessageIcon, const QString&,
                   std::optional<Answer> defaultAnswer) override {
        return defaultAnswerOf(buttons, defaultAnswer);
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

}  // namespace

Answer defaultAnswerOf(MessageButtons buttons, std::optional<Answer> defaultAnswer) {
    if (defaultAnswer)
        return *defaultAnswer;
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
