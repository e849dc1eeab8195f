#include "subdoc/widgets/SubdocEditorOpener.h"

#include "app/Globals.h"
#include "subdoc/widgets/SubdocEditorWindow.h"

namespace {

SubdocEditorOpener::ShowHook& showHook() {
    static SubdocEditorOpener::ShowHook hook;
    return hook;
}

}  // namespace

bool SubdocEditorOpener::open(const SubdocRequest& request, SubdocOwner& owner, QWidget* parent) {
    return run(request, &owner, parent);
}

bool SubdocEditorOpener::open(const SubdocRequest& request, QWidget* parent) { return run(request, nullptr, parent); }

void SubdocEditorOpener::setShowHook(ShowHook hook) { showHook() = std::move(hook); }

bool SubdocEditorOpener::run(const SubdocRequest& request, SubdocOwner* owner, QWidget* parent) {
    ДиалогПодтвержден = false;
    SubdocEditorWindow window(request, owner, parent);
    if (!window.load())
        return ДиалогПодтвержден = false;
    if (showHook()) {
        window.show();
        showHook()(window);
        if (window.isVisible())
            window.close();
    } else {
        window.exec();
    }
    return ДиалогПодтвержден;
}
