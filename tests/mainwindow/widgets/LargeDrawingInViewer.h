#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "ProgramPlanWindowFixture.h"
#include "ViewerByF5.h"
#include "drawing/DrawingCanvas.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/widgets/DrawingViewerWindow.h"
#include "editor/SectionEditorEngine.h"
#include "editor/SectionInstanceCommands.h"
#include "model/SectionTable.h"
#include "plan/TextGrid.h"

// F5 over a large drawing: its labels placed by a worker while the window answers.
class ViewerLargeDrawing : public ProgramPlanWindowTest {
protected:
    // The drawing section's point table filled with `contours` plots of ten named points each, in
    // rows of plots packed so close that their labels crowd at the fitted view.
    void заполнитьЧертеж(int contours) {
        SectionEditorEngine& engine = window->editorEngine();
        engine.выбратьВкладку(engine.последняяВкладкаРаздела("ЧертежУчастков"));
        if (!currentPlan().ЭкземплярыРазделов(РазделЧертежУчастков, 1)) {
            QString name;
            ASSERT_TRUE(SectionInstanceCommands(engine).ДобавитьРаздел(name, true));
        }
        показатьРаздел(*window, "ЧертежУчастков");
        TextGrid* grid = currentPlan().grid(НомерЗакладки("ЧУТочки"));
        ASSERT_NE(grid, nullptr);
        grid->setRows(contours * 10 + 1);
        const int columns = static_cast<int>(std::ceil(std::sqrt(contours)));
        const char* symbols[] = {"окружн.", "точка", "окружн. зал.", "треуг."};
        for (int k = 0; k < contours; ++k)
            for (int i = 0; i < 10; ++i) {
                const int row = k * 10 + i + 1;
                const double a = 2 * 3.14159265358979 * i / 10;
                const QString cells[8] = {QString(":ЗУ%1").arg(k + 1), QString("н%1").arg(row),
                                          QString::number(1000 + (k / columns) * 40 + 12 * std::cos(a), 'f', 2),
                                          QString::number(2000 + (k % columns) * 30 + 12 * std::sin(a), 'f', 2),
                                          symbols[(k + i) % 4], "черный", "сплошная", "красный"};
                for (int c = 0; c < 8; ++c)
                    grid->setText(row, c + 1, cells[c]);
            }
        currentPlan().УстановитьПланИзменен(false);
    }

    bool просмотр(const std::function<void(DrawingViewerWindow&)>& inViewer) { return ПросмотрПоF5(*window, inViewer); }
};

// The viewer's first picture of a large drawing, which a worker draws while the window is open,
// shown; false when it never came.
inline bool первыйЧертежПоказан(DrawingViewerWindow& viewer) {
    return QTest::qWaitFor([&] { return !viewer.рисуетсяПервый(); }, 600000) && !viewer.picture()->image().isNull();
}

// A key typed in the viewer, as the engineer types it: to the control with the focus.
inline void клавиша(DrawingViewerWindow& viewer, char key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &viewer ? focus : viewer.picture(), key);
}

// The viewer's view drawn on this thread with its labels placed here, the way the window drew
// it before its labels went to a worker; `labels` off: the same view without them. The sizes
// of the texts are kept in `memory` from one call to the next, as the window keeps them.
inline QImage drawnHere(DrawingViewerWindow& viewer, bool labels, ПамятьРасстановки& memory) {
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
inline ::testing::AssertionResult sameLabels(const QImage& shown, const QImage& labelledHere, const QImage& unlabelledHere) {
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
