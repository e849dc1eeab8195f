/*
 * Provides one shared dialog for windows without a default styles dialog; it shows a message and
 * reports that nothing was confirmed, so callers need no null check.
 */
#include "import/DefaultStylesOpener.h"

#include "app/Globals.h"
#include "platform/Prompter.h"

namespace {

class НетДиалогаСтилей final : public ДиалогСтилейПоУмолчанию {
public:
    bool Показать() override {
        prompter().message(QStringLiteral("Окно стилей по умолчанию пока недоступно."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
        return false;
    }
};

}  // namespace

ДиалогСтилейПоУмолчанию& недоступныйДиалогСтилей() {
    static НетДиалогаСтилей none;
    return none;
}
