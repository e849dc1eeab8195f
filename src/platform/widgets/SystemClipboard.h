#pragma once

#include "platform/Clipboard.h"

// The window system's clipboard (QClipboard): text only; a clipboard that holds no text
// (nothing, or only a picture) gives nothing.
class SystemClipboard final : public Clipboard {
public:
    std::optional<QString> text() const override;
    QString html() const override;
    void setText(const QString& text) override;
    void clear() override;
};
