#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

#include "platform/Service.h"

// What a paste takes of the clipboard: its text (nothing when it holds none) and the HTML beside
// it as UTF-8 (empty when it holds none, or none was asked for); where it could not be taken,
// `failure` says why, in the program's words.
struct ClipboardContents {
    std::optional<QString> text;
    QByteArray html;
    QString failure;
};

// A taking of what the clipboard holds (Clipboard::taking), to be done by `take` on any thread
// while the window's thread goes on: a table of many thousand rows copied in another program
// takes seconds to come over. `take` gives up, giving nothing, once `stop` is set. Where the
// contents are in hand already (the program's own copy, a clipboard kept in memory), `inHand` says
// so, with the size of their HTML in characters, and `take` only hands them over.
struct ClipboardTaking {
    std::function<ClipboardContents(const std::atomic<bool>& stop)> take;
    bool inHand = true;
    qsizetype htmlSize = 0;
};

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
    // The taking of the text and, where `withHtml` asks for it or the clipboard holds no text,
    // the HTML beside it. By default both are in hand: text() and html() are taken at once.
    virtual ClipboardTaking taking(bool withHtml) const;
    // Puts the text alone on the clipboard (any HTML there goes).
    virtual void setText(const QString& text) = 0;
    virtual void clear() = 0;
};

// An HTML from the clipboard as UTF-8, whatever it came in: its byte order mark or "charset"
// said so, UTF-16 without a mark (as some browsers put it there), else UTF-8 (a byte that is
// none becoming the replacement character).
QByteArray ClipboardHtmlAsUtf8(const QByteArray& html);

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
