/*
 * Supplies the default address opener, which shows a notice and returns nothing, the same answer
 * as a dialog closed without OK.
 */
#include "records/AddressDialogOpener.h"

#include "platform/Prompter.h"

namespace {

class NotAvailableAddressOpener final : public AddressDialogOpener {
public:
    std::optional<Результат> открыть(const QString&, const QString&) override {
        prompter().message(АдресНедоступен, MessageButtons::Ok, MessageIcon::Information);
        return std::nullopt;
    }
};

}  // namespace

template <>
AddressDialogOpener& Service<AddressDialogOpener>::fallback() {
    static NotAvailableAddressOpener notAvailable;
    return notAvailable;
}
