#pragma once

#include "platform/Prompter.h"

// Message and input boxes as Qt dialogs over the active window, with Russian button
// texts (or the captions the caller names them by); an empty title gives the program's title.
// A message longer than the screen holds (a list of remarks) scrolls inside its box, whose
// buttons stay on the screen.
class DialogPrompter final : public Prompter {
public:
    explicit DialogPrompter(QString defaultTitle) : m_defaultTitle(std::move(defaultTitle)) {}

    Answer message(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title,
                   std::optional<Answer> defaultAnswer) override;
    Answer messageNamed(const QString& text, MessageButtons buttons, const QStringList& captions, MessageIcon icon,
                        std::optional<Answer> defaultAnswer) override;
    int choose(const QString& text, const QList<NamedButton>& buttons, int defaultButton, int escapeButton,
               MessageIcon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    Answer show(const QString& text, MessageButtons buttons, const QStringList& captions, MessageIcon icon,
                const QString& title, std::optional<Answer> defaultAnswer);

    QString m_defaultTitle;
};
