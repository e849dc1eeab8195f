#pragma once

#include <functional>

#include "platform/Service.h"

#include "subdoc/SubdocRequest.h"

class QWidget;
class SubdocOwner;
class SubdocEditorWindow;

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

    // Tests and tools look at the loaded window instead of running its modal loop: called
    // after the load, in place of the modal show; the window closes afterwards when the hook
    // has not closed it. Installed for a scope: `ShowHookService::Scope::holding(hook)`.
    using ShowHook = std::function<void(SubdocEditorWindow&)>;
    struct ShowHookTag;
    using ShowHookService = Service<ShowHook, ShowHookTag>;

private:
    static bool run(const SubdocRequest& request, SubdocOwner* owner, QWidget* parent);
};
