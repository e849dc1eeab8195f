/*
 * Lends an import window its default dialogs: each accessor returns a reference to the shared
 * dialog that is not available, so a reader can call it without a null check and only has to
 * handle refusal.
 */
#include "import/CoordinateImportWindow.h"

#include "import/CoordinateTextReaders.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "import/MifColumnsForm.h"
#include "import/TableImportForm.h"

ДиалогПараметровВставки& ОкноИмпортаТочек::диалогПараметров() { return недоступныйДиалогПараметров(); }
ДиалогСтилейПоУмолчанию& ОкноИмпортаТочек::диалогСтилей() { return недоступныйДиалогСтилей(); }
ДиалогИмпортаТекста& ОкноИмпортаТочек::диалогТекста() { return недоступныйДиалогТекста(); }
ДиалогMIF& ОкноИмпортаТочек::диалогMIF() { return недоступныйДиалогMIF(); }
ДиалогТаблицы& ОкноИмпортаТочек::диалогТаблицы() { return недоступныйДиалогТаблицы(); }
