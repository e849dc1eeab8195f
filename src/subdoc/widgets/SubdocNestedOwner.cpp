/*
 * Passes a nested write's change mark on to both the base owner and the parent window.
 */
#include <QWidget>

#include "subdoc/widgets/SubdocNestedOwner.h"

#include "app/TextHelpers.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocCommandWindow.h"

// The parent must already have its description, because the pointer is dereferenced here.
SubdocNestedOwner::SubdocNestedOwner(SubdocCommandWindow& parent)
    : PlanSubdocOwner(parent.документ(), *parent.описание(), QString()), m_parent(parent) {}

QString SubdocNestedOwner::заголовок() const { return НормализоватьПробелы(m_parent.окно()->windowTitle()); }

void SubdocNestedOwner::отметитьИзменение() {
    PlanSubdocOwner::отметитьИзменение();
    m_parent.установитьИзменен(true);
}
