#pragma once

#include "platform/DocumentOpener.h"

// Opens documents and addresses through the desktop (QDesktopServices).
class DesktopDocumentOpener final : public DocumentOpener {
public:
    bool openDocument(const QString& path) override;
    bool openUrl(const QString& url) override;
};
