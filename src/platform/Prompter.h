#pragma once

#include "platform/Service.h"

#include <QString>

#include <optional>

// Message boxes, questions and input boxes. Logic never opens a window itself: it asks
// the prompter, which is a Qt dialog in the program and a script in the tests.
enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows a message and returns the button pressed. An empty title means the
    // program's title. `defaultAnswer` is the button that Enter presses.
    virtual Answer message(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                           MessageIcon icon = MessageIcon::None, const QString& title = {},
                           std::optional<Answer> defaultAnswer = std::nullopt) = 0;

    // An input box: the text typed, or nothing when the user cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title = {},
                                         const QString& defaultText = {}) = 0;
};

// The answer of a message left to itself: the default button, else the first one.
Answer defaultAnswerOf(MessageButtons buttons, std::optional<Answer> defaultAnswer);

// The prompter the program uses (Service<Prompter>). Until one is installed a silent prompter
// answers the default button (or the first) and cancels input boxes.
template <>
Prompter& Service<Prompter>::fallback();
inline Prompter& prompter() { return Service<Prompter>::get(); }
