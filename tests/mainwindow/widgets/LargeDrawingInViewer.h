#pragma once

#include <QApplication>
#include <QString>
#include <QTest>

#include <cmath>
#include <functional>

#include "ProgramPlanWindowFixture.h"
#include "ViewerByF5.h"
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

// A key typed in the viewer, as the engineer types it: to the control with the focus.
inline void клавиша(DrawingViewerWindow& viewer, char key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &viewer ? focus : viewer.picture(), key);
}

