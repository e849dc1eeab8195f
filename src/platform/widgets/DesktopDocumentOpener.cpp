#include "platform/widgets/DesktopDocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopDocumentOpener::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopDocumentOpener::openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }
