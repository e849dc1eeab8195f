/*
 * Answers the schema analyser's questions from the main window's live state and carries out its
 * jumps there. Showing a field goes through the shared jump to a plan place; selecting a column
 * first makes that jump, then works on the grid it brought up. The opening function passes this
 * object to the analyser as its link to the plan, so the object must stay alive while the analyser
 * uses it.
 */
#include <QLabel>

#include "mainwindow/widgets/SchemaAnalyserInWindow.h"

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/CommandWindow.h"
#include "mainwindow/widgets/PlanPlaceInWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "export/ExportDocument.h"
#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/StatusSink.h"
#include "tools/SchemaAnalyser.h"
#include "tools/widgets/SchemaAnalyserWindow.h"

SchemaAnalyserInWindow::SchemaAnalyserInWindow(CommandWindow& window) : QObject(window.окно()), m_window(window) {}

QList<ПланДляСхемы::Вкладка> SchemaAnalyserInWindow::вкладки() const {
    QList<Вкладка> out;
    for (const SectionTab& tab : m_window.editorEngine().tabs())
        out.append({tab.tag, tab.caption});
    return out;
}

// An instance the plan holds (a section's placeholder tab is not one: the editor offers to
// add the section when it is opened).
bool SchemaAnalyserInWindow::экземплярЕсть(int раздел, int экземпляр) const {
    return currentPlan().ЭкземплярыРазделов(раздел, экземпляр);
}

// Prefers the text of the label the editor holds for instance 1, as the user sees it; without an
// editor or such a label it takes the caption from the description tables.
QString SchemaAnalyserInWindow::надписьПоля(int запись) const {
    if (SectionEditor* editor = m_window.sectionEditor())
        if (auto* label = qobject_cast<QLabel*>(editor->Элемент(НомерЭлемента(1, запись), 1)))
            return label->text();
    return ЗаклНадпись(запись);
}

void SchemaAnalyserInWindow::показатьПоле(int раздел, int экземпляр, int запись) {
    ExportOrigin place;
    place.section = раздел;
    place.instance = экземпляр;
    place.field = запись;
    ПерейтиКМестуПлана(m_window, place);
}

// The jump must come first, since the grid is looked up in the editor afterwards. No grid for the
// table ends the call with the jump alone.
void SchemaAnalyserInWindow::выделитьГрафу(int раздел, int экземпляр, int таблица, const QString& надписьГрафы) {
    показатьПоле(раздел, экземпляр, таблица);
    SectionEditor* editor = m_window.sectionEditor();
    GridView* view = editor ? editor->gridOf(НомерЭлемента(экземпляр, таблица)) : nullptr;
    TextGrid* grid = view ? view->grid() : nullptr;
    if (!grid)
        return;
    // Row 0 holds the captions and column 0 is skipped. A match at column 3 of a 5-row grid
    // selects rows 0 to 4 of column 3, header included.
    for (int k = 1; k < grid->cols(); ++k)
        if (grid->text(0, k) == надписьГрафы)
            ВыделитьДиапазон(*grid, 0, k, grid->rows() - 1, k);
    m_window.окно()->activateWindow();
}

// The chosen schema kind is also left in the shared ВыборДиалога. A null analyser means either a
// cancel or a failure, and the flag tells them apart.
void ОткрытьАнализаторСхемы(CommandWindow& window, SchemaAnalyserInWindow& link) {
    ВыборДиалога = ВидСхемыВерсии(ВерсияXML());
    bool cancelled = false;
    SchemaAnalyserWindow* analyser = SchemaAnalyserWindow::open(quint8(ВыборДиалога), &link, window.окно(), &cancelled);
    if (!analyser) {
        // A cancelled compile has said so in the status line already.
        if (!cancelled)
            statusSink().showStatus(QStringLiteral("Схема-XSD не открыта."));
        return;
    }
    analyser->show();
}
