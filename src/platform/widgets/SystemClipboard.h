#pragma once

#include "platform/Clipboard.h"

// The window system's clipboard (QClipboard): its text and HTML; a clipboard that holds no text
// (nothing, or only a picture) gives no text. What another program put on an X display's clipboard
// is taken over a connection of the reading's own (X11Selection), off the window's thread;
// the program's own copy, and any clipboard of another window system, through Qt's clipboard at
// once.
class SystemClipboard final : public Clipboard {
public:
    std::optional<QString> text() const override;
    QString html() const override;
    ClipboardTaking taking(bool withHtml) const override;
    void setText(const QString& text) override;
    void clear() override;
};
