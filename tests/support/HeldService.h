#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "platform/Service.h"

// A service slot's value held by a test fixture or a test body for as long as it needs it:
// each install replaces what it held, reset() (or its end) gives the slot back as it was.
template <class S>
class HeldService {
public:
    using Value = typename S::Value;

    // Installs an object of the test (not owned).
    void install(Value& value) {
        m_scope.reset();
        m_scope.emplace(value);
    }
    // Installs a copy of a hook (a std::function slot).
    template <class F>
    void hold(F hook) {
        m_scope.reset();
        m_scope.emplace(std::make_unique<Value>(std::move(hook)));
    }
    void reset() { m_scope.reset(); }

private:
    std::optional<typename S::Scope> m_scope;
};
