#pragma once

#include "coordimport/CoordinateImportWindow.h"
#include "coordimport/CoordinateTextReaders.h"
#include "coordimport/MifColumnsForm.h"
#include "coordimport/TableImportForm.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"

// The window of a coordinate import in the logic tests: the dialogs the test hands it answer the
// run; the others are those that say they are not available.
class ТестовоеОкноИмпортаТочек final : public ОкноИмпортаТочек {
public:
    ДиалогПараметровВставки& диалогПараметров() override {
        return параметры ? *параметры : ОкноИмпортаТочек::диалогПараметров();
    }
    ДиалогСтилейПоУмолчанию& диалогСтилей() override { return стили ? *стили : ОкноИмпортаТочек::диалогСтилей(); }
    ДиалогИмпортаТекста& диалогТекста() override { return текст ? *текст : ОкноИмпортаТочек::диалогТекста(); }
    ДиалогMIF& диалогMIF() override { return mif ? *mif : ОкноИмпортаТочек::диалогMIF(); }
    ДиалогТаблицы& диалогТаблицы() override { return таблица ? *таблица : ОкноИмпортаТочек::диалогТаблицы(); }
    ДиалогСтолбцов& диалогСтолбцов() override { return столбцы ? *столбцы : ОкноИмпортаТочек::диалогСтолбцов(); }

    ДиалогПараметровВставки* параметры = nullptr;
    ДиалогСтилейПоУмолчанию* стили = nullptr;
    ДиалогИмпортаТекста* текст = nullptr;
    ДиалогMIF* mif = nullptr;
    ДиалогТаблицы* таблица = nullptr;
    ДиалогСтолбцов* столбцы = nullptr;
};
