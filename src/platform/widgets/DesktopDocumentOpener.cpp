/*
 * Passes local paths, turned into file URLs, and ready URLs to the desktop, returning
 * QDesktopServices' answer.
 */
#include <QDesktopServices>
#include <QUrl>

#include "platform/widgets/DesktopDocumentOpener.h"

bool DesktopDocumentOpener::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopDocumentOpener::openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }
