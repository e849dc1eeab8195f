#pragma once

#include "import/ImportRun.h"

class MainWindow;

// The main window as the extract import sees it: its plan, its selected tab, its section
// commands and the choice dialog over it.
class ImportWindow final : public ОкноИмпорта {
public:
    explicit ImportWindow(MainWindow& window) : m_window(window) {}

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

private:
    MainWindow& m_window;
};

// ИмпортXML over the main window ("ImpXML").
void ИмпортXMLОкна(MainWindow& window);
