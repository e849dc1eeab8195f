#pragma once

#include "platform/ColourChooser.h"

// Colour choice through Qt's colour dialog over the active window.
class DialogColourChooser final : public ColourChooser {
public:
    std::optional<int> chooseColour(int initial) override;
};
