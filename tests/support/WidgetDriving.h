#pragma once

#include <QAbstractButton>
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
