/*
 * Forwards both ways of opening to SubdocEditorWindow::открытьМодально; the one without an owner
 * passes a null pointer for it.
 */
#include "subdoc/widgets/SubdocEditorOpener.h"

#include "subdoc/widgets/SubdocEditorWindow.h"

bool SubdocEditorOpener::open(const SubdocRequest& request, SubdocOwner& owner, QWidget* parent) {
    return SubdocEditorWindow::открытьМодально(request, &owner, parent);
}

bool SubdocEditorOpener::open(const SubdocRequest& request, QWidget* parent) {
    return SubdocEditorWindow::открытьМодально(request, nullptr, parent);
}
