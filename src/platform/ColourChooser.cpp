#include "platform/ColourChooser.h"

namespace {

class CancellingColourChooser final : public ColourChooser {
public:
    std::optional<int> chooseColour(int) override { return std::nullopt; }
};

CancellingColourChooser cancelling;
ColourChooser* current = &cancelling;

}  // namespace

ColourChooser& colourChooser() { return *current; }

void setColourChooser(ColourChooser* chooser) { current = chooser ? chooser : &cancelling; }

ScriptedColourChooser::ScriptedColourChooser() : m_previous(&colourChooser()) { setColourChooser(this); }

ScriptedColourChooser::~ScriptedColourChooser() { setColourChooser(m_previous == this ? nullptr : m_previous); }

std::optional<int> ScriptedColourChooser::chooseColour(int) {
    ++m_requests;
    if (m_answers.empty())
        return std::nullopt;
    const std::optional<int> next = m_answers.front();
    m_answers.erase(m_answers.begin());
    return next;
}
