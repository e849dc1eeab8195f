/*
 * Keeps a hash from element number to the widgets of that field, filled one section instance at a
 * time. instanceBuilt only notes that an instance may have controls; Элемент or ensureInstance
 * makes them later and notes them as built. controlsOf, showValue and showLists create nothing, so
 * they reach only the fields made so far. clear empties the hash and both sets together.
 */
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "editor/widgets/SectionFieldControls.h"

#include "editor/widgets/GridView.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

namespace {

// Section 2, instance 3 gives 2003; keys stay distinct as long as j is below 1000.
int instanceKey(int s, int j) { return s * 1000 + j; }

}  // namespace

SectionFieldControls::SectionFieldControls(QWidget& page, PlanDocument& plan, PlanDescriptions& descriptions,
                                           Hooks hooks)
    : m_page(page), m_plan(plan), m_descriptions(descriptions), m_hooks(std::move(hooks)) {}

QWidget* SectionFieldControls::Элемент(int n, int mode) {
    if (n < 0 || n >= PlanDocument::МаксЭлемент)
        return nullptr;
    const int d = ИндексОписания(n);
    if (d >= m_descriptions.fieldCount())
        return nullptr;
    // A field record belongs to the section that starts at or before it and whose successor starts
    // after it. For an instance not yet known nothing is made, and the lookup below gives nullptr.
    if (!m_controls.contains(n)) {
        // The controls of an instance the model has built are made when first asked for.
        for (int s = 0; s < m_descriptions.числоРазделов(); ++s)
            if (d >= m_descriptions.НачалоРаздела(s) && d < m_descriptions.НачалоРаздела(s + 1) &&
                m_knownInstances.contains(instanceKey(s, ЭкземплярЭлемента(n))))
                ensureInstance(s, ЭкземплярЭлемента(n));
    }
    const auto it = m_controls.constFind(n);
    if (it == m_controls.cend())
        return nullptr;
    switch (mode) {
    case 0: return it->value;
    case 1: return it->caption;
    case 2: return it->hint;
    case 3: return it->button;
    default: return nullptr;
    }
}

GridView* SectionFieldControls::gridOf(int n) { return qobject_cast<GridView*>(Элемент(n, 0)); }

FieldControls* SectionFieldControls::controlsOf(int n) {
    // The pointer leads into the hash, so use it before an insert or clear can invalidate it.
    const auto it = m_controls.find(n);
    return it == m_controls.end() ? nullptr : &*it;
}

QList<GridView*> SectionFieldControls::grids() const {
    QList<GridView*> found;
    for (const FieldControls& controls : m_controls)
        if (GridView* grid = controls.grid())
            found.append(grid);
    return found;
}

void SectionFieldControls::instanceBuilt(int s, int j) { m_knownInstances.insert(instanceKey(s, j)); }

bool SectionFieldControls::hasInstanceControls(int s, int j) const {
    return m_builtInstances.contains(instanceKey(s, j));
}

void SectionFieldControls::ensureInstance(int s, int j) {
    if (s < 0 || j < 1 || j >= PlanDocument::Экземпляров || hasInstanceControls(s, j))
        return;
    // Marked before the loop: a call for the same instance coming back from the gridMade hook
    // returns at once.
    m_builtInstances.insert(instanceKey(s, j));
    m_knownInstances.insert(instanceKey(s, j));
    for (int d = m_descriptions.НачалоРаздела(s); d < m_descriptions.НачалоРаздела(s + 1); ++d) {
        const int n = НомерЭлемента(j, d);
        if (m_controls.contains(n))
            continue;
        FieldControls controls = FieldControls::create(&m_page, m_plan, m_descriptions, d, n, m_hooks.lists());
        if (GridView* grid = controls.grid())
            m_hooks.gridMade(*grid, d);
        // The page as context ends the connection with the page. The lambda keeps the number n,
        // not a reference into the hash, whose entries move when it grows.
        if (controls.button)
            QObject::connect(controls.button, &QPushButton::clicked, &m_page, [this, n] { m_hooks.buttonPressed(n); });
        m_controls.insert(n, controls);
    }
}

void SectionFieldControls::clear() {
    // The widgets go first, while the hash still holds their pointers.
    for (FieldControls& controls : m_controls)
        controls.destroy();
    m_controls.clear();
    m_builtInstances.clear();
    m_knownInstances.clear();
}

bool SectionFieldControls::showValue(int n) {
    const auto it = m_controls.constFind(n);
    if (it == m_controls.cend())
        return false;
    it->showValue(m_plan, n);
    return true;
}

void SectionFieldControls::showLists() {
    // Asked for once, so the whole pass works from one answer.
    const FieldControls::ListItems lists = m_hooks.lists();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        it->showList(m_plan, m_descriptions, it.key(), lists);
}

void SectionFieldControls::hideFloatingEditors() {
    // The floating cell editors of the grids close with their grids' editing.
    for (const FieldControls& controls : std::as_const(m_controls))
        if (GridView* grid = controls.grid())
            grid->closeFloatingEditor();
}
