#pragma once

#include <functional>
#include <optional>

#include "platform/Service.h"

#include "address/AddressConfirmation.h"
#include "address/AddressRequest.h"
#include "subdoc/SubdocReader.h"

class QWidget;
class SubdocCommandWindow;

// `Редактирование` of the sub-document editor: the second-level dialog of the field or grid
// cell being edited — a nested sub-document editor over this window as its owner (the nested
// save writes the field pair or the row's holder and visible cells, and marks this window
// unsaved), or the address dialog, whose result this command writes itself. Reached from the
// "Исправить" fields' buttons (through ТекущееПоле and ТекущееПолеТекста), from keyRed under a
// floating cell editor, and from the copy of document details (with the copied value).
class SubdocNestedEditing {
public:
    explicit SubdocNestedEditing(SubdocCommandWindow& window) : m_window(window) {}

    // The field being edited and its display field, -1 for none (a grid cell); the caller
    // sets them before the call and back to -1 afterwards.
    int ТекущееПоле = -1;
    int ТекущееПолеТекста = -1;

    // `Редактирование`(itsCopy): with itsCopy the value comes from `копия` (the chosen row of
    // ХранилищеПоддокументов) instead of the field or cell.
    void Редактирование(bool itsCopy, const std::optional<ИсточникПоддокумента::Копия>& копия = std::nullopt);

    // Whether the window's active control is a floating cell editor, or there is none.
    static bool вРедактореЯчейки(const QWidget* active);

    // The address dialog; AddressEntry::open unless one is installed (tests).
    using AddressOpener = std::function<std::optional<AddressResult>(const AddressRequest&, QWidget*)>;
    struct AddressOpenerTag;
    using AddressOpenerService = Service<AddressOpener, AddressOpenerTag>;

private:
    SubdocCommandWindow& m_window;
};
