#pragma once

#include <optional>

#include "address/AddressConfirmation.h"
#include "address/AddressRequest.h"

class QWidget;

// The one way to enter an address: shows the dialog "Адрес" modally for the request and
// returns what was confirmed, or nothing after Cancel or Escape.
//
//   AddressRequest request;
//   request.value = stored;                 // record (mode 0) or address XML (modes 1-4)
//   request.mode = 1;
//   request.opener = ОткрывательАдреса::РедакторПоддокумента;
//   ЗаполнитьИзПлана(request, plan);        // the classifier path and the type-first setting
//   if (auto result = AddressEntry::open(request, window)) {
//       field = result->АдресXMLРезультат;   // the stored form of the mode
//       textField = result->shownText();     // АдресТекст trimmed, one trailing "," dropped
//   }
//
// The main window's browse button (mode 0) also gives `plan`, `field` and `companion`: the
// dialog writes the record and the text into them itself on OK. The record editor gets the
// record in АдресXMLРезультат and the text starting with the codes; the sub-document editor
// in mode 0 gets the older Location XML.
class AddressEntry {
public:
    static std::optional<AddressResult> open(const AddressRequest& request, QWidget* parent = nullptr);
};
