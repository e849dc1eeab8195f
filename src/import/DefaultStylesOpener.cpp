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

ДиалогСтилейПоУмолчанию*& установленныйДиалогСтилей() {
    static ДиалогСтилейПоУмолчанию* dialog = nullptr;
    return dialog;
}

}  // namespace

ДиалогСтилейПоУмолчанию& диалогСтилейПоУмолчанию() {
    static НетДиалогаСтилей none;
    ДиалогСтилейПоУмолчанию* installed = установленныйДиалогСтилей();
    return installed ? *installed : none;
}

void УстановитьДиалогСтилейПоУмолчанию(ДиалогСтилейПоУмолчанию* dialog) { установленныйДиалогСтилей() = dialog; }
