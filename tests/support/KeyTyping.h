#pragma once

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// The engineer clicks into `box`, selects what it holds and types `text` over it, key by key, into
// the widget that then has the focus; a Cyrillic letter comes as a Cyrillic keyboard layout sends
// it (its key code and its text). Returns the widget the keys went to.
inline QWidget* набратьВПоле(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return nullptr;
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(focused, c.toLatin1());
            continue;
        }
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, focused, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, focused, key, QString(c), Qt::NoModifier);
    }
    return focused;
}
