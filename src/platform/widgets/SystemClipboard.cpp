/*
 * Reads and writes the clipboard through Qt, except for another program's copy under X11, which is
 * handed out as a function to be run later.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/widgets/SystemClipboard.h"

#include "platform/widgets/X11Selection.h"

std::optional<QString> SystemClipboard::text() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

QString SystemClipboard::html() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasHtml() ? data->html() : QString();
}

ClipboardTaking SystemClipboard::taking(bool withHtml) const {
    if (QGuiApplication::platformName() != u"xcb" || QGuiApplication::clipboard()->ownsClipboard())
        return Clipboard::taking(withHtml);
    ClipboardTaking taking;
    taking.inHand = false;
    // The display's name is read now and captured by value, so the function needs nothing of this
    // object when it runs; stop is passed on to the reading.
    taking.take = [display = qgetenv("DISPLAY"), withHtml](const std::atomic<bool>& stop) {
        return X11Selection::прочитать(display, withHtml, stop);
    };
    return taking;
}

void SystemClipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void SystemClipboard::clear() { QGuiApplication::clipboard()->clear(); }
