#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// Saves the window's picture as <name>.png into the folder TESSERA_SCREENSHOTS names, when one
// is given.
inline void Снимок(QWidget* window, const QString& name) {
    if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty())
        window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// Clicks a check box or option button on its indicator, as the engineer does (the middle of a
// wide button may lie beyond its caption, where a click does nothing).
inline void Щелкнуть(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Gives the control the keyboard focus in its window, made the active one; false when the
// platform gives none.
inline bool ДатьФокус(QWidget* control) {
    QApplication::setActiveWindow(control->window());
    control->setFocus();
    QApplication::processEvents();
    return QApplication::focusWidget() == control;
}

// Types the text into the widget as the keyboard delivers it: one key event per character
// carrying its text, so that Cyrillic letters, "№" or a character outside the basic plane
// arrive as they do from a real keyboard (QTest::keyClicks knows Latin-1 only).
inline void Напечатать(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}
