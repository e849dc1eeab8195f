#pragma once

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "support/Waits.h"

// The opening of a drawing section's model as the view command makes it, its tab «Чертеж».
inline ОткрытиеПросмотра открытиеЧертежа(НаборТочек& модель) {
    ОткрытиеПросмотра открытие;
    открытие.модель = &модель;
    открытие.раздел = РазделЧертежУчастков;
    открытие.подписьВкладки = "Чертеж";
    return открытие;
}

// Opens the viewer over `открытие` as its opener does, then shows it at a working size, active
// and laid out; false when its start-up refused to open it.
inline bool открытьПросмотрНаЭкране(std::unique_ptr<DrawingViewerWindow>& окно, const ОткрытиеПросмотра& открытие,
                                   QSize size) {
    окно = std::make_unique<DrawingViewerWindow>(открытие);
    if (!окно->загрузить())
        return false;
    окно->resize(size);
    окно->show();
    окно->activateWindow();
    QApplication::setActiveWindow(окно.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(окно.get(), modal::kAMomentMs));
    QApplication::processEvents();
    return true;
}
