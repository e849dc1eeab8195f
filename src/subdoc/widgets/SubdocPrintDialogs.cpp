#include "subdoc/widgets/SubdocPrintDialogs.h"

namespace {

ДиалогиПечати* installed = nullptr;

}  // namespace

ДиалогиПечати* диалогиПечати() { return installed; }

void установитьДиалогиПечати(ДиалогиПечати* dialogs) { installed = dialogs; }
