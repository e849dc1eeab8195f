#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "LargeDrawingInViewer.h"
#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/widgets/DrawingViewerWindow.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "model/SectionTable.h"
#include "plan/TextGrid.h"
#include "support/EventLoopTurns.h"
#include "support/ThreadClock.h"
#include "support/Waits.h"
#include "support/WidgetDriving.h"

// F5 on 10,000 named points in 1,000 plots: the viewer shows the drawing while a worker places
// its labels, and they arrive the same as placed on the window's thread, at the fitted view and
// after «+». The step «+» holds the window's thread less than the placement would: its processor
// time until its labels are shown, and the longest of it between two turns of the window's
// events (EventLoopTurns), each stay below the midpoint between the same view drawn here without
// its labels and with them placed here; the window's events run while the labels are placed.
TEST_F(ViewerLargeDrawing, F5AnswersAtOnceAndTheLabelsFollowAsPlacedOnTheWindowsThread) {
    заполнитьЧертеж(1000);
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        ASSERT_EQ(viewer.просмотрщик().n() + 1, 10000);
        ASSERT_TRUE(viewer.вид().keyABC);
        auto labelsShown = [&] { return modal::waitFor([&] { return !viewer.подписиВпереди(); }, QStringLiteral("the labels shown"), 600000); };
        ASSERT_TRUE(первыйЧертежПоказан(viewer));
        if (viewer.подписиВпереди()) {
            Снимок(&viewer, "viewer-large-drawing-labels-coming");
            EXPECT_FALSE(viewer.panel(3)->text().contains(" не чита")) << "nothing said of labels not yet drawn";
        }
        ASSERT_TRUE(labelsShown());
        Снимок(&viewer, "viewer-large-drawing-labels-shown");
        // The crowd of the fitted view said as the labels come.
        EXPECT_TRUE(viewer.panel(3)->text().contains(" не читаются в этом масштабе") ||
                    viewer.panel(3)->text().contains(" не читается в этом масштабе"))
            << viewer.panel(3)->text().toStdString();
        ПамятьРасстановки memory;
        const QImage unlabelled = drawnHere(viewer, false, memory);
        EXPECT_NE(viewer.picture()->image(), unlabelled) << "the labels are shown";
        EXPECT_TRUE(sameLabels(viewer.picture()->image(), drawnHere(viewer, true, memory), unlabelled))
            << "the labels of the fitted view";

        qint64 step = threadProcessorMs(), stretch = 0;
        int turnsWhilePlaced = 0;
        {
            const EventLoopTurns turns([&] { turnsWhilePlaced += viewer.подписиВпереди() ? 1 : 0; });
            клавиша(viewer, '+');
            ASSERT_TRUE(labelsShown());
            stretch = turns.longestStretchMs();
        }
        step = threadProcessorMs() - step;
        EXPECT_NE(viewer.picture()->image(), drawnHere(viewer, false, memory));
        // The same view drawn here: with its labels placed (the texts' sizes known from the view
        // before, as the window knows them), and without.
        qint64 placedHere = threadProcessorMs();
        const QImage labelledHere = drawnHere(viewer, true, memory);
        placedHere = threadProcessorMs() - placedHere;
        qint64 unlabelledHere = threadProcessorMs();
        const QImage unlabelledAfterStep = drawnHere(viewer, false, memory);
        unlabelledHere = threadProcessorMs() - unlabelledHere;
        EXPECT_TRUE(sameLabels(viewer.picture()->image(), labelledHere, unlabelledAfterStep)) << "the labels after «+»";
        EXPECT_LT(step, (placedHere + unlabelledHere) / 2)
            << "the step took " << step << " ms of the window's thread's processor; drawn here " << unlabelledHere
            << " ms without labels, " << placedHere << " ms with them placed";
        EXPECT_LT(stretch, (placedHere + unlabelledHere) / 2)
            << "the step held the window's thread " << stretch << " ms of its processor between two turns of its events; drawn here "
            << unlabelledHere << " ms without labels, " << placedHere << " ms with them placed";
        EXPECT_GT(turnsWhilePlaced, 0) << "the window's events ran while the labels were placed";
    }));
}

// A style edited while the labels are placed and the viewer closed while they are: the worker's
// picture of the view before is dropped, the labels shown are those of the drawing as it is now,
// and the window closes at once, the edit written back.
TEST_F(ViewerLargeDrawing, AStyleEditedOrTheViewerClosedWhileTheLabelsArePlaced) {
    заполнитьЧертеж(300);
    bool pendingAfterEdit = false, pendingAtClose = false;
    ASSERT_TRUE(просмотр([&](DrawingViewerWindow& viewer) {
        ASSERT_TRUE(modal::waitFor([&] { return !viewer.подписиВпереди(); }, QStringLiteral("the labels shown"), 600000));
        клавиша(viewer, '+');
        // The first point selected (a click on the status line's third panel) and its label put in
        // italics while the labels of «+» are placed.
        QTest::mouseClick(viewer.panel(3), Qt::LeftButton);
        ASSERT_EQ(viewer.вид().ВыбраннаяТочка, 0);
        ASSERT_TRUE(viewer.button("keyItalic")->isEnabled());
        viewer.button("keyItalic")->trigger();
        pendingAfterEdit = viewer.подписиВпереди();
        ASSERT_TRUE(modal::waitFor([&] { return !viewer.подписиВпереди(); }, QStringLiteral("the labels shown"), 600000));
        ПамятьРасстановки memory;
        const QImage labelledHere = drawnHere(viewer, true, memory);
        EXPECT_TRUE(sameLabels(viewer.picture()->image(), labelledHere, drawnHere(viewer, false, memory)));
        клавиша(viewer, '-');
        pendingAtClose = viewer.подписиВпереди();
    }));
    EXPECT_TRUE(pendingAfterEdit);
    EXPECT_TRUE(pendingAtClose);
    modal::waitFor([] { return currentPlan().grid(НомерЗакладки("ЧУТочки"))->text(1, 9) == "+"; },
                   QStringLiteral("the style edited written back"));
    EXPECT_EQ(currentPlan().grid(НомерЗакладки("ЧУТочки"))->text(1, 9), "+");
}
