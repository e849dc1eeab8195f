#include "subdoc/widgets/SubdocEditorOpener.h"

#include "subdoc/widgets/SubdocEditorWindow.h"

bool SubdocEditorOpener::open(const SubdocRequest& request, SubdocOwner& owner, QWidget* parent) {
    return run(request, &owner, parent);
}

bool SubdocEditorOpener::open(const SubdocRequest& request, QWidget* parent) { return run(request, nullptr, parent); }

bool SubdocEditorOpener::run(const SubdocRequest& request, SubdocOwner* owner, QWidget* parent) {
    SubdocEditorWindow window(request, owner, parent);
    if (!window.load())
        return false;
    const ShowHook* hook = ShowHookService::installed();
    if (hook && *hook) {
        window.show();
        (*hook)(window);
        if (window.isVisible())
            window.close();
    } else {
        window.exec();
    }
    return window.ДиалогПодтвержден();
}
