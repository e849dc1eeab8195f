#pragma once

#include <memory>

#include "extractimport/ExtractPointsImport.h"
#include "import/ImportOptionsForm.h"

class CommandWindow;

// The main window as the import of a parcel's points from an older extract sees it: the selected
// tab and its section commands (a new instance added with its messages while the window marks
// that the import adds it), the parcel choice in frmInput and "Параметры вставки" over the window.
class ExtractPointsInWindow final : public ОкноТочекВыписки {
public:
    explicit ExtractPointsInWindow(CommandWindow& window) : m_window(window) {}

    СредаПлана& среда() override;
    QString ключВкладки() const override;
    QString подписьВкладки() const override;
    bool РазделЗаполнен(const QString& ключ, int экземпляр) override;
    void очиститьВкладку(const QString& ключ, int экземпляр) override;
    bool ДобавитьРаздел() override;
    std::optional<int> ВыбратьУчасток(const std::vector<Запись>& записи) override;
    ДиалогПараметровВставки& диалогПараметров() override;
    void ПоследнийФайл() override;

private:
    CommandWindow& m_window;
    // Made when the import first asks for it.
    std::unique_ptr<ДиалогПараметровВставки> m_options;
};

// ИмпортТочекИзВыписки over the main window. No command of the program calls it.
bool ИмпортТочекИзВыпискиОкна(CommandWindow& window, int& экземпляр, const ГрафыТочекВыписки& графы, bool выписка);
