#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

// The push button of `window` that carries `text`; nullptr when there is none.
inline QPushButton* buttonWithText(QWidget& window, const QString& text) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}
