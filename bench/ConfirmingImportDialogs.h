#pragma once

#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"

// The user of an import benchmark: the insert options and the default styles confirmed as shown.
class ConfirmOptions final : public ДиалогПараметровВставки {
public:
    bool Показать(const ТаблицыПлана&, const ПоказПараметровВставки&) override { return true; }
};
class ConfirmStyles final : public ДиалогСтилейПоУмолчанию {
public:
    bool Показать() override { return true; }
};
