#pragma once

#include <optional>
#include <vector>

#include "platform/Service.h"

// The choice of a colour (the palette item of the colour combos). Colours are whole numbers
// R + 256 G + 65536 B. The program's chooser is Qt's colour dialog; tests script it.
class ColourChooser {
public:
    virtual ~ColourChooser() = default;
    // A colour, `initial` preselected; nothing when the user cancelled.
    virtual std::optional<int> chooseColour(int initial) = 0;
};

// The chooser the program uses (Service<ColourChooser>). Until one is installed every choice
// is cancelled.
template <>
ColourChooser& Service<ColourChooser>::fallback();
inline ColourChooser& colourChooser() { return Service<ColourChooser>::get(); }

// A chooser for tests: gives the scripted answers in order (nothing: cancelled) and records
// the colours it was opened with. Installs itself for its lifetime.
class ScriptedColourChooser final : public ColourChooser {
public:
    ScriptedColourChooser() : m_scope(*this) {}
    void choose(int colour) { m_answers.push_back(colour); }
    void cancel() { m_answers.push_back(std::nullopt); }
    int requests() const { return m_requests; }
    std::optional<int> chooseColour(int initial) override;

private:
    std::vector<std::optional<int>> m_answers;
    int m_requests = 0;
    Service<ColourChooser>::Scope m_scope;
};
