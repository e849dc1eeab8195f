#pragma once

#include <QStringList>

#include <functional>

#include "extractimport/run/ImportRun.h"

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

// A choice list of n entries "/*/label--tag": labels by `подпись`(i), "(ЕЗП) " before those
// whose position is among `единые`, tags from `первыйТег` on.
inline QString СписокВыбора(int n, const std::function<QString(int)>& подпись, const QList<int>& единые = {},
                            int первыйТег = 0) {
    QString список;
    for (int i = 0; i < n; ++i)
        список += QStringLiteral("/*/") + (единые.contains(i) ? QStringLiteral("(ЕЗП) ") : QString()) + подпись(i) +
                  QStringLiteral("--") + QString::number(первыйТег + i);
    return список;
}
