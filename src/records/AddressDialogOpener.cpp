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

NotAvailableAddressOpener notAvailable;
AddressDialogOpener* installed = nullptr;

}  // namespace

AddressDialogOpener& addressDialogOpener() { return installed ? *installed : notAvailable; }

void setAddressDialogOpener(AddressDialogOpener* opener) { installed = opener; }
