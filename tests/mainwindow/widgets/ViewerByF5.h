#pragma once

#include <QApplication>
#include <QTest>

#include <functional>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "support/DialogDriver.h"

// F5 pressed in the main window as the engineer presses it (to the control with the focus); the
// viewer that opens is worked by `inViewer`, then closed with Escape. False when no viewer opened.
inline bool ПросмотрПоF5(QWidget& главное, const std::function<void(DrawingViewerWindow&)>& inViewer) {
    bool seen = false;
    modal::Driver driver;
    driver.on<DrawingViewerWindow>([&](DrawingViewerWindow& viewer) {
        seen = true;
        QApplication::processEvents();
        inViewer(viewer);
        QTest::keyClick(viewer.picture(), Qt::Key_Escape);
        if (viewer.isVisible())
            viewer.reject();
        return true;
    });
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &главное ? focus : &главное, Qt::Key_F5);
    return seen;
}
