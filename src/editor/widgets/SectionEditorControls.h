#pragma once

class GridView;
class QGroupBox;
class QScrollBar;
class QTabBar;
class QWidget;
class SectionEditorEngine;

// What the section editor's helpers (the mouse wheel, the field availability, the hint panel
// following the focus) ask of the editor: its widget, its engine, the controls of a field, the
// tab strip and the page. The editor implements it; the helpers see nothing else of it.
class SectionEditorControls {
public:
    virtual ~SectionEditorControls() = default;
    // The editor's own widget (the page, the tabs and the fields are inside it).
    virtual QWidget& editorWidget() = 0;
    virtual SectionEditorEngine& engine() = 0;
    // Элемент: mode 0 the value control of element n, 1 the caption label, 2 the hint label,
    // 3 the button; nullptr for -1, a missing control or another mode.
    virtual QWidget* Элемент(int n, int mode = 0) = 0;
    virtual GridView* gridOf(int n) = 0;
    virtual QTabBar* tabBar() const = 0;
    virtual QGroupBox* page() const = 0;
    virtual QScrollBar* pageScrollBar() const = 0;
    // Hides the floating cell editors and the browse buttons.
    virtual void hideFloatingEditors() = 0;
};
