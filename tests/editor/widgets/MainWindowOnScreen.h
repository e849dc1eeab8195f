#pragma once

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/MainWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// Shows a window at a working size and makes it the active window, as the user's click
// would; false when the platform gives no window the focus.
inline bool показатьАктивным(QWidget& window, int width = 1100, int height = 800) {
    window.resize(width, height);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window, 1000);
}

// Selects the last tab of a section of the main window, as the user's click on it.
inline void показатьРаздел(MainWindow& window, const QString& section) {
    SectionEditorEngine& engine = window.editorEngine();
    const int tab = engine.последняяВкладкаРаздела(section);
    ASSERT_GE(tab, 0) << section.toStdString();
    engine.выбратьВкладкуКомандой(tab);
    QApplication::processEvents();
}
