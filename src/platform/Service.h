#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// One slot per service that logic reaches through an interface (the prompter, the status bar,
// a dialog of a command, the portal client...). Logic asks `Service<T>::get()` (or the short
// getter beside the interface, e.g. `prompter()`); the implementation is installed for a scope
// by `Service<T>::Scope`, which puts the previous one back when it ends, also when an exception
// leaves the scope. The program installs its services in one place (main.cpp and
// MainWindow::installServices); a test holds a scope for as long as it needs its own.
//
// While nothing is installed, `get()` gives the service's fallback, defined beside each
// interface: a working default (a memory clipboard, a silent prompter in tests) or one that
// says in one line that the part is not set up. `installed()` gives nullptr then, for callers
// that do something else when the part is missing.
//
// `Tag` tells apart two slots of one type (two hooks of the same std::function type).
//
// Window thread only: the slots are plain program-wide stacks without a lock. Work on another
// thread gets what it needs handed in before it starts, never through a slot.
template <class T, class Tag = T>
class Service {
public:
    using Value = T;

    static T& get() {
        T* value = installed();
        return value ? *value : fallback();
    }

    static T* installed() {
        const std::vector<T*>& scopes = stack();
        return scopes.empty() ? nullptr : scopes.back();
    }

    // What serves while nothing is installed: specialised beside each interface.
    static T& fallback();

    // Installs a value for its lifetime. The value of the latest scope still open serves; a
    // scope that ends out of turn (two windows closed in the order they opened) takes only
    // its own value away.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(T& value) : m_value(&value) { stack().push_back(m_value); }
        // Installs and owns the value.
        explicit Scope(std::unique_ptr<T> value) : m_owned(std::move(value)), m_value(m_owned.get()) {
            stack().push_back(m_value);
        }
        // Nothing installed for the scope: the fallback serves.
        explicit Scope(std::nullptr_t) { stack().push_back(nullptr); }
        ~Scope() {
            std::vector<T*>& scopes = stack();
            const auto mine = std::find(scopes.rbegin(), scopes.rend(), m_value);
            if (mine != scopes.rend())
                scopes.erase(std::next(mine).base());
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // A scope that owns a copy of `value` (a hook held by value).
        static Scope holding(T value) { return Scope(std::make_unique<T>(std::move(value))); }

    private:
        std::unique_ptr<T> m_owned;
        T* m_value = nullptr;
    };

private:
    static std::vector<T*>& stack() {
        static std::vector<T*> scopes;
        return scopes;
    }
};

// Scopes of several services held together and ended in reverse order: what a window
// installs for as long as it is open.
class ServiceScopes {
public:
    ServiceScopes() = default;
    ServiceScopes(const ServiceScopes&) = delete;
    ServiceScopes& operator=(const ServiceScopes&) = delete;
    ~ServiceScopes() { clear(); }

    // A scope of the slot S (a Service<T>), made of `args`.
    template <class S, class... Args>
    void install(Args&&... args) {
        m_scopes.push_back(std::make_unique<Held<S>>(std::forward<Args>(args)...));
    }

    void clear() {
        while (!m_scopes.empty())
            m_scopes.pop_back();
    }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class S>
    struct Held final : Base {
        template <class... Args>
        explicit Held(Args&&... args) : scope(std::forward<Args>(args)...) {}
        typename S::Scope scope;
    };
    std::vector<std::unique_ptr<Base>> m_scopes;
};
