/*
 * Supplies the document chooser used until another is installed: it shows a notice and returns no
 * choice, which the copier treats like a cancelled dialog.
 */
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

}  // namespace

template <>
DocumentChooser& Service<DocumentChooser>::fallback() {
    static NotAvailableChooser notAvailable;
    return notAvailable;
}
