#include "platform/DocumentOpener.h"

#include "platform/ProcessRunner.h"

namespace {

class XdgOpener final : public DocumentOpener {
public:
    bool openDocument(const QString& path) override {
        return ProcessRunner::startDetached(QStringLiteral("xdg-open"), {path});
    }
    bool openUrl(const QString& url) override { return ProcessRunner::startDetached(QStringLiteral("xdg-open"), {url}); }
};

XdgOpener xdgOpener;
DocumentOpener* currentOpener = &xdgOpener;

}  // namespace

DocumentOpener& documentOpener() { return *currentOpener; }

void setDocumentOpener(DocumentOpener* opener) { currentOpener = opener ? opener : &xdgOpener; }
