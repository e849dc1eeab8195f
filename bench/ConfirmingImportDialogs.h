#pragma once

#include "coordimport/CoordinateImportWindow.h"
#include "coordimport/CoordinateTextReaders.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"

// The user of an import benchmark: the insert options and the default styles confirmed as shown.
class ConfirmOptions final : public ДиалогПараметровВставки {
public:
    bool Показать(const ТаблицыПлана&, const ПоказПараметровВставки&, ПараметрыВставки&) override { return true; }
};
class ConfirmStyles final : public ДиалогСтилейПоУмолчанию {
public:
    bool Показать() override { return true; }
};

// The window of a benchmark's coordinate import: the insert options and the default styles
// confirmed, the delimited text's settings those of the benchmark's dialog when it gives one.
class ConfirmingCoordinateWindow final : public ОкноИмпортаТочек {
public:
    ConfirmingCoordinateWindow() = default;
    explicit ConfirmingCoordinateWindow(ДиалогИмпортаТекста& text) : m_text(&text) {}
    ДиалогПараметровВставки& диалогПараметров() override { return m_options; }
    ДиалогСтилейПоУмолчанию& диалогСтилей() override { return m_styles; }
    ДиалогИмпортаТекста& диалогТекста() override { return m_text ? *m_text : ОкноИмпортаТочек::диалогТекста(); }

private:
    ConfirmOptions m_options;
    ConfirmStyles m_styles;
    ДиалогИмпортаТекста* m_text = nullptr;
};
