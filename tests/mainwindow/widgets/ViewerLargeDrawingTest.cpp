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

namespace {

// The viewer's view drawn on this thread with its labels placed here, the way the window drew
// it before its labels went to a worker; `labels` off: the same view without them. The sizes
// of the texts are kept in `memory` from one call to the next, as the window keeps them.
QImage drawnHere(DrawingViewerWindow& viewer, bool labels, ПамятьРасстановки& memory) {
    QImage image(viewer.picture()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    МассивТочек points = viewer.просмотрщик().модель().ТочкиЧертежа;
    СостояниеВида view = viewer.вид();
    view.keyABC = labels;
    DrawingCanvas canvas(image);
    canvas.setFont(viewer.picture()->font());
    НарисоватьЧертеж(canvas, points, viewer.просмотрщик().модель().ЛинииЧертежа, РастрРаздела{}, QImage(), view, false,
                     &memory);
    return image;
}


// Whether the window's picture shows the labels of the picture drawn here: the two differ only in
// single smoothed pixels of the letters (the worker's thread keeps a font engine of its own, whose
// smoothing of a letter's or its halo's edge may take another shade), never in a run of pixels as
// a label placed elsewhere, missing or added does, and in far fewer pixels than the labels change.
::testing::AssertionResult sameLabels(const QImage& shown, const QImage& labelledHere, const QImage& unlabelledHere) {
    if (shown.size() != labelledHere.size())
        return ::testing::AssertionFailure() << "the pictures differ in size";
    const QImage a = shown.convertToFormat(QImage::Format_RGB32), b = labelledHere.convertToFormat(QImage::Format_RGB32),
                 u = unlabelledHere.convertToFormat(QImage::Format_RGB32);
    const int w = a.width(), h = a.height();
    std::vector<char> differs(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    qint64 differing = 0, labelled = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool d = a.pixel(x, y) != b.pixel(x, y);
            differs[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = d;
            differing += d;
            labelled += b.pixel(x, y) != u.pixel(x, y);
        }
    // The largest run of differing pixels that touch (side by side or corner to corner).
    int largest = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (!differs[static_cast<size_t>(y0) * static_cast<size_t>(w) + static_cast<size_t>(x0)])
                continue;
            int size = 0;
            stack.assign(1, {x0, y0});
            differs[static_cast<size_t>(y0) * static_cast<size_t>(w) + static_cast<size_t>(x0)] = 0;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        char& c = differs[static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx)];
                        if (c) {
                            c = 0;
                            stack.push_back({nx, ny});
                        }
                    }
            }
            largest = std::max(largest, size);
        }
    if (labelled > 0 && differing * 100 <= labelled && largest <= 12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ (the labels change " << labelled
                                         << "), the largest run of them " << largest << " pixels";
}
}  // namespace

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
        if (viewer.подписиВпереди()) {
            Снимок(&viewer, "viewer-large-drawing-labels-coming");
            EXPECT_FALSE(viewer.panel(3)->text().contains("не читаются")) << "nothing said of labels not yet drawn";
        }
        ASSERT_TRUE(labelsShown());
        Снимок(&viewer, "viewer-large-drawing-labels-shown");
        // The crowd of the fitted view said as the labels come.
        EXPECT_TRUE(viewer.panel(3)->text().contains("легли одна на другую и не читаются в этом масштабе"))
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
