#pragma once

#include <QString>

#include <optional>

#include "platform/Service.h"

// The system clipboard as the commands see it: plain text, and the HTML beside it that a word
// processor puts there (its table). The program installs the
// window system's clipboard (SystemClipboard); until then, and in tests, a clipboard kept in
// memory (MemoryClipboard) serves.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The text on the clipboard; nothing when it holds no text (empty, or a picture only).
    virtual std::optional<QString> text() const = 0;
    // The HTML the clipboard holds beside its text (a table copied in a word processor); empty
    // when none.
    virtual QString html() const { return {}; }
    // Puts the text alone on the clipboard (any HTML there goes).
    virtual void setText(const QString& text) = 0;
    virtual void clear() = 0;
};

// A clipboard kept in memory: what the tests put on it and read back.
class MemoryClipboard final : public Clipboard {
public:
    std::optional<QString> text() const override { return m_text; }
    QString html() const override { return m_html; }
    void setText(const QString& text) override {
        m_text = text;
        m_html.clear();
    }
    // The text and the HTML a word processor puts there together.
    void setTextAndHtml(const QString& text, const QString& html) {
        m_text = text;
        m_html = html;
    }
    void clear() override {
        m_text.reset();
        m_html.clear();
    }
    // HTML alone, without a text beside it: text() gives nothing.
    void setHtmlOnly(const QString& html) {
        m_text.reset();
        m_html = html;
    }
    // Holds something that is no text (a picture): text() gives nothing.
    void setNonText() {
        m_text.reset();
        m_html.clear();
    }

private:
    std::optional<QString> m_text;
    QString m_html;
};

// The clipboard the program uses (Service<Clipboard>); a memory clipboard until one is installed.
template <>
Clipboard& Service<Clipboard>::fallback();
inline Clipboard& clipboard() { return Service<Clipboard>::get(); }
