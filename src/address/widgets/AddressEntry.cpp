/*
 * Runs one modal pass of the address dialog: load() fills it before exec() shows it, and the
 * result is copied out before the dialog is destroyed.
 */
#include "address/widgets/AddressEntry.h"

#include "address/widgets/AddressDialog.h"

std::optional<AddressResult> AddressEntry::open(const AddressRequest& request, QWidget* parent) {
    AddressDialog dialog(request, parent);
    dialog.load();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.result();
}
