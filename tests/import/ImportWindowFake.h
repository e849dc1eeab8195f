#pragma once

#include "import/ImportRun.h"

#include <functional>

// The window side of the import tests: the selected tab and the tab count as the test sets
// them; the choice dialog answered by a function of the test (unanswered: cancelled).
class ТестовоеОкноИмпорта final : public ОкноИмпорта {
public:
    explicit ТестовоеОкноИмпорта(СредаПлана& среда) : m_env(среда) {}
    СредаПлана& среда() override { return m_env; }
    QString ключВкладки() const override { return ключ; }
    QString подписьВкладки() const override { return подпись; }
    int числоВкладок() const override { return вкладок; }
    bool ДобавитьРаздел() override { return false; }
    bool РазделЗаполнен(const QString&, int) override { return false; }
    void ПоказатьВыбор(ImportRun& run) override {
        ++показов;
        показанныйСписок = run.ИмпортВыборЧастей ? run.ИмпортОбозначение : run.ИмпортСтрокаВыбора;
        if (ответ)
            ответ(run);
        else
            run.ДиалогПодтвержден = false;
    }

    QString ключ = QStringLiteral("ОбразуемыеУчастки");
    QString подпись = QStringLiteral("ЗУ");
    int вкладок = 20;
    int показов = 0;
    QString показанныйСписок;
    std::function<void(ImportRun&)> ответ;

private:
    СредаПлана& m_env;
};
