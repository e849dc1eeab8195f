/*
 * Answers colour requests without a dialog: the fallback cancels each one, while the scripted
 * chooser hands out its queued answers, oldest first.
 */
#include "platform/ColourChooser.h"

namespace {

class CancellingColourChooser final : public ColourChooser {
public:
    std::optional<int> chooseColour(int) override { return std::nullopt; }
};

}  // namespace

template <>
ColourChooser& Service<ColourChooser>::fallback() {
    static CancellingColourChooser cancelling;
    return cancelling;
}

std::optional<int> ScriptedColourChooser::chooseColour(int) {
    // Counted before the queue is checked, so unanswered requests count too.
    ++m_requests;
    if (m_answers.empty())
        return std::nullopt;
    const std::optional<int> next = m_answers.front();
    m_answers.erase(m_answers.begin());
    return next;
}
