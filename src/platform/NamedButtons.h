#pragma once

#include "platform/Prompter.h"

#include <QStringList>

#include <optional>

// A message whose buttons are named by what they do ("Заменить", "Сохранить как..."): the
// prompter that can name its buttons (the program's dialogs) implements this beside Prompter.
class NamedButtonPrompter {
public:
    virtual ~NamedButtonPrompter() = default;
    // `captions` are the texts of the buttons of `buttons`, in their order (where a caption is
    // missing the usual one stays); the answer is the button's, as Prompter::message gives it.
    virtual Answer messageNamed(const QString& text, MessageButtons buttons, const QStringList& captions,
                                MessageIcon icon, std::optional<Answer> defaultAnswer) = 0;
};

// The message through the prompter in use, its buttons named by `captions` where the prompter
// can name them (otherwise the usual buttons, with the same answers).
Answer messageNamed(const QString& text, MessageButtons buttons, const QStringList& captions,
                    MessageIcon icon = MessageIcon::None, std::optional<Answer> defaultAnswer = std::nullopt);
