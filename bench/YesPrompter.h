#pragma once

#include "platform/Prompter.h"

// The user of a benchmark: answers every question with Yes and cancels every input box.
class YesPrompter final : public Prompter {
public:
    Answer message(const QString&, MessageButtons, MessageIcon, const QString&, std::optional<Answer>) override {
        return Answer::Yes;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};
