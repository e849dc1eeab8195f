#pragma once

#include <QElapsedTimer>

#include <memory>

#include "extractimport/run/ImportRun.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "extractimport/run/ZoneChoice.h"

class CommandWindow;
class QProgressDialog;

// The main window as the extract import sees it: its plan, its selected tab, its section
// commands, and the run's dialogs over it: the choice, the bounds and zones, "Параметры
// вставки" and the default styles.
class ExtractImportInWindow final : public ОкноИмпорта {
public:
    explicit ExtractImportInWindow(CommandWindow& window);
    ~ExtractImportInWindow() override;

    СредаПлана& среда() override;
    QString ключВкладки() const override;
    QString подписьВкладки() const override;
    int числоВкладок() const override;
    bool ДобавитьРаздел() override;
    bool РазделЗаполнен(const QString& ключ, int экземпляр) override;
    void ПоказатьВыбор(ImportRun& run) override;
    void ПоследнийФайл() override;
    void очиститьВкладку(const QString& ключ, int экземпляр) override;
    void ДоступностьПолей() override;
    void выбратьВкладку(const QString& ключ, const QString& подпись) override;
    ДиалогиВыбораЗон& диалогиЗон() override;
    ДиалогПараметровВставки& диалогПараметров() override;
    ДиалогСтилейПоУмолчанию& диалогСтилей() override;
    // The progress window «Импорт сведений из XML» of a run of several objects, shown once the run
    // has taken a second (ЗадержкаХода), modal over the window, with «Отмена».
    bool ход(const QString& что, int сделано, int всего) override;

    // How long a run goes before its progress window shows, in milliseconds (a second; tests make it 0).
    static int& ЗадержкаХода();

private:
    CommandWindow& m_window;
    std::unique_ptr<QProgressDialog> m_progress;
    QElapsedTimer m_clock;
    // The run's dialogs over the main window, made at the run's first question of each.
    std::unique_ptr<ДиалогиВыбораЗон> m_zones;
    std::unique_ptr<ДиалогПараметровВставки> m_options;
    std::unique_ptr<ДиалогСтилейПоУмолчанию> m_styles;
};

// ИмпортXML over the main window ("ImpXML").
void ИмпортXMLОкна(CommandWindow& window);
