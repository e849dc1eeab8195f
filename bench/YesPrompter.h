#pragma once

#include "platform/Prompter.h"

// The user of a benchmark: answers every question with Yes (a question with named buttons with
// its default button) and cancels every input box.
class YesPrompter final : public Prompter {
public:
    Answer message(const QString&, MessageButtons, MessageIcon, const QString&, std::optional<Answer>) override {
        return Answer::Yes;
    }
    int choose(const QString&, const QList<NamedButton>&, int defaultButton, int, MessageIcon, const QString&) override {
        return defaultButton;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};
