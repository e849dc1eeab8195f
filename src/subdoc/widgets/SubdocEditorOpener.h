#pragma once

#include "subdoc/SubdocRequest.h"
#include "subdoc/widgets/SubdocShowHook.h"

class QWidget;
class SubdocOwner;

// Opens the sub-document editor the way every opener does: the request (the opening protocol)
// and the owner of the value, the window shown modally over the parent. The result is
// the window's answer: true only when a save wrote the value into the owner; false for a kind
// that is not in the catalogue (the window is never shown) and after any close without a
// successful save. The main window's edit command calls it with a PlanSubdocOwner over the
// plan; a nested editor calls it with its own window as the owner.
class SubdocEditorOpener {
public:
    static bool open(const SubdocRequest& request, SubdocOwner& owner, QWidget* parent = nullptr);
    // Settings mode and new requests: no owner.
    static bool open(const SubdocRequest& request, QWidget* parent = nullptr);

    // Tests and tools look at the loaded window instead of running its modal loop
    // (SubdocShowHook.h).
    using ShowHook = SubdocShowHook;
    using ShowHookService = SubdocShowHookService;
};
