#pragma once

#include <QMetaObject>

class HintPanel;
class SectionEditorControls;
class QWidget;

// The hint panel Frm2 of the section editor following the focus: while the panel is switched
// on and the window has loaded, Подсказка fills it for the selected tab's section (-3), for
// what has the focus (-2: the column of a focused floating cell editor, else nothing found)
// or for a field (its element number), and every move of the focus to a field or a cell
// editor of the page asks for that field or column. Focus moves elsewhere (the tab strip, the
// panel's own text box, other windows) leave the panel as it is.
class HintFollower {
public:
    HintFollower(SectionEditorControls& editor, HintPanel& panel);
    ~HintFollower();
    HintFollower(const HintFollower&) = delete;
    HintFollower& operator=(const HintFollower&) = delete;

    void setPanelShown(bool shown) { m_shown = shown; }
    bool panelShown() const { return m_shown; }
    void setWindowLoaded(bool loaded) { m_loaded = loaded; }

    void Подсказка(int id);
    // The focus went to `now`.
    void focusMoved(QWidget* now);

private:
    SectionEditorControls& m_editor;
    HintPanel& m_panel;
    bool m_shown = false;
    bool m_loaded = true;
    QMetaObject::Connection m_focus;
};
