#pragma once

#include "platform/Prompter.h"

// Message and input boxes as Qt dialogs over the active window, with Russian button
// texts; an empty title gives the program's title.
class DialogPrompter final : public Prompter {
public:
    explicit DialogPrompter(QString defaultTitle) : m_defaultTitle(std::move(defaultTitle)) {}

    Answer message(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title,
                   std::optional<Answer> defaultAnswer) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    QString m_defaultTitle;
};
