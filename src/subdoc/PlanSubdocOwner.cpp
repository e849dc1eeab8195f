/*
 * Passes a sub-document's reads and writes on to the plan's fields and grids. A write marks the
 * plan changed only after the plan or grid has accepted it, and an absent grid reads as zero sizes
 * and empty text. The plan and descriptions are held by reference and must outlive this object.
 */
#include "subdoc/PlanSubdocOwner.h"

#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"

PlanSubdocOwner::PlanSubdocOwner(PlanDocument& plan, PlanDescriptions& descriptions, QString caption)
    : m_plan(plan), m_descriptions(descriptions), m_caption(std::move(caption)) {}

bool PlanSubdocOwner::естьПоле(int элемент) const { return m_plan.hasValue(элемент); }

QString PlanSubdocOwner::значение(int элемент) const { return m_plan.value(элемент); }

bool PlanSubdocOwner::установитьЗначение(int элемент, const QString& текст) {
    if (!m_plan.hasValue(элемент) || !m_plan.setValue(элемент, текст))
        return false;
    отметитьИзменение();
    return true;
}

int PlanSubdocOwner::числоГраф(int элемент) const {
    const TextGrid* grid = m_plan.grid(элемент);
    // Column 0 is not counted: a grid of 4 columns gives 3. числоСтрок, by contrast, counts row 0
    // too.
    return grid ? grid->cols() - 1 : 0;
}

int PlanSubdocOwner::числоСтрок(int элемент) const {
    const TextGrid* grid = m_plan.grid(элемент);
    return grid ? grid->rows() : 0;
}

QString PlanSubdocOwner::ячейка(int элемент, int строка, int графа) const {
    const TextGrid* grid = m_plan.grid(элемент);
    return grid ? grid->text(строка, графа) : QString();
}

bool PlanSubdocOwner::установитьЯчейку(int элемент, int строка, int графа, const QString& текст) {
    TextGrid* grid = m_plan.grid(элемент);
    // Row 0 and column 0 cannot be written, though ячейка does not bar reading them.
    if (!grid || строка < 1 || графа < 1 || !grid->setText(строка, графа, текст))
        return false;
    отметитьИзменение();
    return true;
}

void PlanSubdocOwner::отметитьИзменение() { m_plan.УстановитьПланИзменен(true); }
