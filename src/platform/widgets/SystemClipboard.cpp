#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/widgets/SystemClipboard.h"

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

void SystemClipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void SystemClipboard::clear() { QGuiApplication::clipboard()->clear(); }
