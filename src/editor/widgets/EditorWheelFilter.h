#pragma once

#include <QObject>

class SectionEditorControls;
class QWheelEvent;

// The mouse wheel in the window of a section editor, whichever control is under the
// mouse: in a grid (or a floating cell editor over one) it moves the current row, in a
// list field it does nothing, anywhere else it gives the focus to the tab strip and scrolls
// the page by one element. Every wheel turn in that window is taken.
class EditorWheelFilter : public QObject {
    Q_OBJECT
public:
    explicit EditorWheelFilter(SectionEditorControls& editor);
    ~EditorWheelFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turn(QWheelEvent* event);
    QWidget* activeControl() const;

    SectionEditorControls& m_editor;
};
