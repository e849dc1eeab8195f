#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/Service.h"

// Message boxes, questions and input boxes. Logic never opens a window itself: it asks
// the prompter, which is a Qt dialog in the program and a script in the tests.
enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// A button named by what it does ("Сохранить копию", "Перезаписать"), and its role, which sets
// its place among the box's buttons as the desktop orders them.
enum class ButtonRole { Accept, Reject, Destructive, Action };
struct NamedButton {
    QString caption;
    ButtonRole role = ButtonRole::Accept;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows a message and returns the button pressed. An empty title means the
    // program's title. `defaultAnswer` is the button that Enter presses.
    virtual Answer message(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                           MessageIcon icon = MessageIcon::None, const QString& title = {},
                           std::optional<Answer> defaultAnswer = std::nullopt) = 0;

    // A message whose standard buttons carry the caller's captions ("Заменить", "Сохранить
    // как..."): `captions` name the buttons of `buttons` in their order (where a caption is
    // missing the usual one stays); the answer is the button's, as message() gives it. A
    // prompter that shows no buttons answers as message() does.
    virtual Answer messageNamed(const QString& text, MessageButtons buttons, const QStringList& captions,
                                MessageIcon icon = MessageIcon::None, std::optional<Answer> defaultAnswer = std::nullopt);

    // A question whose buttons are the caller's own, named by what they do: the index in
    // `buttons` of the button pressed. Enter presses `defaultButton`; Esc and the window's
    // close button answer `escapeButton`.
    virtual int choose(const QString& text, const QList<NamedButton>& buttons, int defaultButton, int escapeButton,
                       MessageIcon icon = MessageIcon::Question, const QString& title = {}) = 0;

    // An input box: the text typed, or nothing when the user cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title = {},
                                         const QString& defaultText = {}) = 0;
};

// The answer of a message left to itself: the default button, else the first one.
Answer defaultAnswerOf(MessageButtons buttons, std::optional<Answer> defaultAnswer);

// The prompter the program uses (Service<Prompter>). Until one is installed a silent prompter
// answers the default button (or the first), presses the default button of a question, and
// cancels input boxes.
template <>
Prompter& Service<Prompter>::fallback();
inline Prompter& prompter() { return Service<Prompter>::get(); }
