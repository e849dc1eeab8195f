#include "records/DocumentWindow.h"

#include "platform/Prompter.h"

namespace {

class NotAvailableChooser final : public DocumentChooser {
public:
    std::optional<int> выбрать(const QList<ЗаписьХранилища>&, DocumentWindow&) override {
        prompter().message(ВыборДокументаНедоступен, MessageButtons::Ok, MessageIcon::Information);
        return std::nullopt;
    }
};

NotAvailableChooser notAvailable;
DocumentChooser* installed = nullptr;

}  // namespace

DocumentChooser& documentChooser() { return installed ? *installed : notAvailable; }

void setDocumentChooser(DocumentChooser* chooser) { installed = chooser; }
