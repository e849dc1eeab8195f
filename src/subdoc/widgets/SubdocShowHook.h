#pragma once

#include <functional>

#include "platform/Service.h"

class SubdocEditorWindow;

// SubdocShowHook: what tests and tools do with a loaded sub-document editor instead of running
// its modal loop; called after the load, in place of the modal show; the window closes
// afterwards when the hook has not closed it. Installed for a scope:
// `SubdocShowHookService::Scope::holding(hook)` (SubdocEditorOpener::ShowHookService).
using SubdocShowHook = std::function<void(SubdocEditorWindow&)>;
struct SubdocShowHookTag;
using SubdocShowHookService = Service<SubdocShowHook, SubdocShowHookTag>;
