#pragma once

#include <QString>

#include <optional>

#include "platform/Service.h"

// Passphrases and PINs: typed hidden, never shown again, kept by nobody. Logic asks the input,
// which is a Qt dialog in the program; until one is installed the prompter's input box asks
// (tests answer it as any other input box).
class ВводСекрета {
public:
    virtual ~ВводСекрета() = default;
    // The secret typed; nothing when the user cancelled.
    virtual std::optional<QString> спросить(const QString& prompt) = 0;
};

// Service<ВводСекрета>: the prompter's input box until one is installed.
template <>
ВводСекрета& Service<ВводСекрета>::fallback();
inline ВводСекрета& вводСекрета() { return Service<ВводСекрета>::get(); }
