#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include "support/WidgetDriving.h"

// The engineer clicks into `box`, selects what it holds and types `text` over it, key by key, into
// the widget that then has the focus (Cyrillic letters as a Cyrillic keyboard layout sends them).
// Returns the widget the keys went to, nothing when no widget has the focus.
inline QWidget* набратьВПоле(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return nullptr;
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused, Qt::Key_Backspace);
    Напечатать(focused, text);
    return focused;
}
