/*
 * Turns focus changes into requests to the hint panel. focusMoved walks outward from the focused
 * widget and asks with -2 for a cell editor or with the element number for a field; Подсказка then
 * gathers section key, grid column and field caption into one request and shows what the lookup
 * yields. Both return early while the panel is switched off.
 */
#include <QApplication>
#include <QLabel>

#include "editor/widgets/HintFollower.h"

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditorControls.h"
#include "model/HelpTexts.h"
#include "model/widgets/HintPanel.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

namespace {

// The floating cell editors of the grids, by name.
bool isCellEditor(const QWidget* w) {
    const QString& name = w->objectName();
    return name == u"CmU2" || name == u"ICm1" || name == u"txtEdit" || name == u"CmT";
}

}  // namespace

HintFollower::HintFollower(SectionEditorControls& editor, HintPanel& panel) : m_editor(editor), m_panel(panel) {
    m_focus = QObject::connect(qApp, &QApplication::focusChanged, &m_panel,
                               [this](QWidget*, QWidget* now) { focusMoved(now); });
}

// The connection's context is the panel, while its lambda holds this; a panel that outlives the
// follower would otherwise call into a destroyed object.
HintFollower::~HintFollower() { QObject::disconnect(m_focus); }

void HintFollower::Подсказка(int id) {
    if (!m_shown || !m_loaded)
        return;
    SectionEditorEngine& engine = m_editor.engine();
    ЗапросПодсказки request;
    request.id = id;
    request.панельВключена = m_shown;
    request.окноЗагружено = m_loaded;
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = m_editor.editorWidget().window();
    request.естьФокус = focus && (focus == window || window->isAncestorOf(focus));
    request.ключРаздела = engine.текущийКлюч();
    // A floating cell editor: the column of its grid's current cell.
    for (QWidget* w = focus; request.естьФокус && w && w != &m_editor.editorWidget(); w = w->parentWidget()) {
        if (!isCellEditor(w))
            continue;
        request.редакторЯчейки = true;
        // Stands when no GridView is found among the editor's parents; otherwise the number of the
        // grid found below replaces it.
        request.FGIndex = engine.FGIndex;
        for (QWidget* g = w->parentWidget(); g && g != &m_editor.editorWidget(); g = g->parentWidget())
            if (auto* grid = qobject_cast<GridView*>(g)) {
                request.FGIndex = grid->elementNumber();
                break;
            }
        const TextGrid* grid = engine.plan().grid(request.FGIndex);
        request.столбец = grid ? grid->col : 0;
        break;
    }
    if (id >= 0)
        if (auto* caption = qobject_cast<QLabel*>(m_editor.Элемент(id, 1)))
            request.надписьПоля = caption->text();
    // The :: reaches the free lookup, which the member of the same name hides; without a result
    // the panel is left untouched.
    if (const std::optional<ТекстПанелиПодсказок> hint = ::Подсказка(request))
        m_panel.показать(*hint);
}

void HintFollower::focusMoved(QWidget* now) {
    if (!now || !m_shown || !m_editor.editorWidget().isAncestorOf(now) || m_panel.isAncestorOf(now))
        return;
    // Innermost first: a cell editor is met before the grid around it, so the column's hint wins
    // over the grid's element number.
    for (QWidget* w = now; w && w != &m_editor.editorWidget(); w = w->parentWidget()) {
        if (isCellEditor(w)) {
            Подсказка(-2);
            return;
        }
        const int n = ЭлементНомер(w);
        if (n >= 0) {
            Подсказка(n);
            return;
        }
    }
}
