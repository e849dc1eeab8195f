#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>

#include "editor/widgets/FieldControls.h"

class GridView;
class PlanDescriptions;
class PlanDocument;
class QWidget;

// SectionFieldControls: the controls of a section editor's fields by element number (a field's
// value, caption, hint and button, a table's grid), made for an instance of a section when its
// page is first laid out or a control of it is first asked for, kept showing the plan's values
// and lists, and destroyed together when the plan is cleared. A grid made is handed to the
// grid's events, a pressed browse button to the editor.
class SectionFieldControls {
public:
    struct Hooks {
        // A grid made for field record d.
        std::function<void(GridView& grid, int d)> gridMade;
        // The browse button of element n was pressed.
        std::function<void(int n)> buttonPressed;
        // The layout plug-in's own items of the list fields (nothing: the classifiers').
        std::function<FieldControls::ListItems()> lists;
    };
    // The controls are made inside `page`.
    SectionFieldControls(QWidget& page, PlanDocument& plan, PlanDescriptions& descriptions, Hooks hooks);

    // Элемент: mode 0 the value control of element n (nullptr for "Расчет"), 1 the caption
    // label, 2 the hint label, 3 the button; nullptr for -1, a missing control or another mode.
    // The controls of an instance the plan has built are made when first asked for.
    QWidget* Элемент(int n, int mode = 0);
    GridView* gridOf(int n);
    // The controls of element n as made so far; nullptr for none.
    FieldControls* controlsOf(int n);
    // Every grid made so far.
    QList<GridView*> grids() const;
    // Number of field controls made so far (all instances).
    int count() const { return static_cast<int>(m_controls.size()); }

    // The plan has built instance j of section s: its controls may be made when asked for.
    void instanceBuilt(int s, int j);
    bool hasInstanceControls(int s, int j) const;
    // Makes the controls of instance j of section s, unless they are made.
    void ensureInstance(int s, int j);
    // Destroys every control.
    void clear();
    // Shows the plan's value of element n; false when it has no control.
    bool showValue(int n);
    // Gives every list field the items it offers now.
    void showLists();
    // Hides the floating cell editors of every grid.
    void hideFloatingEditors();

private:
    QWidget& m_page;
    PlanDocument& m_plan;
    PlanDescriptions& m_descriptions;
    Hooks m_hooks;
    QHash<int, FieldControls> m_controls;
    QSet<int> m_builtInstances;  // s * 1000 + j whose controls exist
    QSet<int> m_knownInstances;  // s * 1000 + j that the model has built
};
