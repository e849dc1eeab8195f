/*
 * Takes over the mouse wheel for the whole window that holds the section editor. An
 * application-wide event filter catches wheel events while the editor is visible and turns them
 * into steps, so the widget under the pointer never scrolls by itself. What a step does depends on
 * the focus: in a grid or its floating cell editor it moves the current row, in a combo box it
 * does nothing, and elsewhere it scrolls the page.
 */
#include <QApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>

#include "editor/widgets/EditorWheelFilter.h"

#include "editor/MouseWheel.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditorControls.h"
#include "plan/TextGrid.h"

EditorWheelFilter::EditorWheelFilter(SectionEditorControls& editor) : m_editor(editor) { qApp->installEventFilter(this); }

EditorWheelFilter::~EditorWheelFilter() { qApp->removeEventFilter(this); }

bool EditorWheelFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    // Wheel events of other windows, such as dialogs, pass through untouched.
    if (target->window() != m_editor.editorWidget().window() || !m_editor.editorWidget().isVisible())
        return false;
    turn(static_cast<QWheelEvent*>(event));
    return true;
}

// Unnamed widgets and Qt's own "qt_" children are skipped on the way up, so focus in an inner
// viewport or edit box resolves to the named control around it.
QWidget* EditorWheelFilter::activeControl() const {
    // The focused control, or the field control or floating editor that contains it.
    for (QWidget* w = QApplication::focusWidget(); w && w != &m_editor.editorWidget(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w;
    return nullptr;
}

void EditorWheelFilter::turn(QWheelEvent* event) {
    // The static object outlives each call, so wheel movement can be carried from one event to the
    // next.
    static WheelTurns turns;
    const bool held = event->modifiers() != Qt::NoModifier || event->buttons() != Qt::NoButton;
    const WheelTurns::Step step = turns.take(event->angleDelta().y(), held);
    event->accept();
    if (!step.act)
        return;
    QWidget* active = activeControl();
    const QString name = active ? active->objectName() : QString();
    const bool floating = name == QStringLiteral("CmU2") || name == QStringLiteral("ICm1") ||
                          name == QStringLiteral("txtEdit") || name == QStringLiteral("CmT");
    // This test must come before the "Cm" one below: "CmU2" and "CmT" are cell editors and move
    // the grid's row, although their names begin like a combo's.
    if (name.startsWith(QLatin1String("FG")) || floating) {
        GridView* grid = name.startsWith(QLatin1String("FG")) ? qobject_cast<GridView*>(active)
                                                              : m_editor.gridOf(m_editor.engine().FGIndex);
        const TextGrid* cells = grid ? grid->grid() : nullptr;
        // With two rows or fewer there is at most one row below the captions, so there is nowhere
        // to move.
        if (!cells || cells->rows() <= 2)
            return;
        const int row = СтрокаПослеКолеса(cells->rows(), cells->row, step.direction);
        // The column is kept, but never below 1, so the current cell does not land in column 0.
        if (row != cells->row)
            grid->setCurrentGridCell(row, std::max(cells->col, 1));
    } else if (!name.startsWith(QLatin1String("Cm"))) {
        // Combo boxes ("Cm...") take no step; every other control hands the focus to the tabs.
        m_editor.tabBar()->setFocus();
        QScrollBar* scroll = m_editor.pageScrollBar();
        const int value = ПрокруткаПослеКолеса(scroll->value(), scroll->minimum(), scroll->maximum(), step.direction);
        if (value != scroll->value())
            scroll->setValue(value);
    }
}
