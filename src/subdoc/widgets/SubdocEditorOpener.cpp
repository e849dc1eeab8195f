#include "subdoc/widgets/SubdocEditorOpener.h"

#include "app/Globals.h"
#include "subdoc/widgets/SubdocEditorWindow.h"

bool SubdocEditorOpener::open(const SubdocRequest& request, SubdocOwner& owner, QWidget* parent) {
    return run(request, &owner, parent);
}

bool SubdocEditorOpener::open(const SubdocRequest& request, QWidget* parent) { return run(request, nullptr, parent); }

bool SubdocEditorOpener::run(const SubdocRequest& request, SubdocOwner* owner, QWidget* parent) {
    ДиалогПодтвержден = false;
    SubdocEditorWindow window(request, owner, parent);
    if (!window.load())
        return ДиалогПодтвержден = false;
    const ShowHook* hook = ShowHookService::installed();
    if (hook && *hook) {
        window.show();
        (*hook)(window);
        if (window.isVisible())
            window.close();
    } else {
        window.exec();
    }
    return ДиалогПодтвержден;
}
