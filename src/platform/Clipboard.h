#pragma once

#include "platform/Service.h"

#include <QString>

#include <optional>

// The system clipboard as the commands see it: plain text only. The program installs the
// window system's clipboard (SystemClipboard); until then, and in tests, a clipboard kept in
// memory (MemoryClipboard) serves.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The text on the clipboard; nothing when it holds no text (empty, or a picture only).
    virtual std::optional<QString> text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual void clear() = 0;
};

// A clipboard kept in memory: what the tests put on it and read back.
class MemoryClipboard final : public Clipboard {
public:
    std::optional<QString> text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }
    void clear() override { m_text.reset(); }
    // Holds something that is no text (a picture): text() gives nothing.
    void setNonText() { m_text.reset(); }

private:
    std::optional<QString> m_text;
};

// The clipboard the program uses (Service<Clipboard>); a memory clipboard until one is installed.
template <>
Clipboard& Service<Clipboard>::fallback();
inline Clipboard& clipboard() { return Service<Clipboard>::get(); }
