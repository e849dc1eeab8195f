/*
 * Supplies the default dialogs for a window that overrides none of the getters. They return
 * references, so a run can use the result without a null check, and a derived window may replace
 * each getter independently.
 */
#include "coordimport/CoordinateImportWindow.h"

#include "coordimport/CoordinateTextReaders.h"
#include "coordimport/MifColumnsForm.h"
#include "coordimport/TableImportForm.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"

ДиалогПараметровВставки& ОкноИмпортаТочек::диалогПараметров() { return недоступныйДиалогПараметров(); }
ДиалогСтилейПоУмолчанию& ОкноИмпортаТочек::диалогСтилей() { return недоступныйДиалогСтилей(); }
ДиалогИмпортаТекста& ОкноИмпортаТочек::диалогТекста() { return недоступныйДиалогТекста(); }
ДиалогMIF& ОкноИмпортаТочек::диалогMIF() { return недоступныйДиалогMIF(); }
ДиалогТаблицы& ОкноИмпортаТочек::диалогТаблицы() { return недоступныйДиалогТаблицы(); }
