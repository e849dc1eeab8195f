#pragma once

#include <QString>

#include <optional>

#include "platform/Service.h"

// The address dialog as the record editor's address rows use it: opened in mode 0 with an
// address record (items separated by "'") and the editor's caption as its owner; it
// returns the display text and the address record confirmed, or nothing when it was closed
// without OK. The address entry implements it; until then the default says in one line
// that the dialog is not available yet.
class AddressDialogOpener {
public:
    struct Результат {
        QString текст;     // АдресТекст
        QString значение;  // АдресXMLРезультат (mode 0: an address record)
    };
    virtual ~AddressDialogOpener() = default;
    virtual std::optional<Результат> открыть(const QString& исходный, const QString& владелец) = 0;
};

// The opener the program uses (Service<AddressDialogOpener>); the "not available yet" one
// until the main window installs its address entry.
template <>
AddressDialogOpener& Service<AddressDialogOpener>::fallback();
inline AddressDialogOpener& addressDialogOpener() { return Service<AddressDialogOpener>::get(); }

// The one-line notice of the default opener.
inline const QString АдресНедоступен = QStringLiteral("Окно ввода адреса пока недоступно.");
