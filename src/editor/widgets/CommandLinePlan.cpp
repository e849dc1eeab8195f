/*
 * Puts off the opening of a given plan file until the event loop runs, then refreshes the window's
 * name box and caption.
 */
#include "editor/widgets/CommandLinePlan.h"

#include "editor/EditorPlanEnvironment.h"
#include "editor/widgets/MainWindow.h"
#include "plan/PlanFileState.h"
#include "plan/PlanReader.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

void ОткрытьПланПослеЗапуска(MainWindow& window, const QString& path) {
    if (path.isEmpty())
        return;
    QPointer<MainWindow> guarded(&window);
    // The window as context drops the call if it is destroyed before the timer fires.
    QTimer::singleShot(0, &window, [guarded, path] {
        if (!guarded)
            return;
        EditorPlanEnvironment environment(guarded->editorEngine());
        bool force = false;
        ЧтениеПлана::Открыть(environment, path, force);
        guarded->planNameBox()->setText(файлПлана().TextFile);
        guarded->ЗаголовокОкна();
    });
}
