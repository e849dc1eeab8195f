/*
 * Passes paths and addresses unchanged to xdg-open as its single argument and returns what
 * ProcessRunner::startDetached reports; one static opener serves as the fallback.
 */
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

}  // namespace

template <>
DocumentOpener& Service<DocumentOpener>::fallback() {
    static XdgOpener xdg;
    return xdg;
}
