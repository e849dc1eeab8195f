#include "editor/TabList.h"

#include "model/SectionTable.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"

namespace {

// The plan's own section table, as a description without records names it.
class PlanSections final : public PlanDescriptions {
public:
    int fieldCount() const override { return 0; }
    int НачалоРаздела(int) const override { return 0; }
    QString ЗаклРаздел(int) const override { return {}; }
    QString ЗаклИмя(int) const override { return {}; }
    QString ЗаклНадпись(int) const override { return {}; }
    QString ЗаклПодсказка(int) const override { return {}; }
    QString ЗаклВид(int) const override { return {}; }
    QString ЗаклРазмер(int) const override { return {}; }
    void УстановитьЗаклРазмер(int, const QString&) override {}
    float ЗаклВысота(int) const override { return 0; }
    void УстановитьЗаклВысота(int, float) override {}
    QString ЗаклВыделение(int) const override { return {}; }
    QString ЗаклРежим(int) const override { return {}; }
    QString ЗаклСПодобъектами(int) const override { return {}; }
    QString ЗаклМаксДлина(int) const override { return {}; }
    QString ЗаклСправочник(int) const override { return {}; }
    QString ЗаклРезерв(int) const override { return {}; }
    int columnCount() const override { return 0; }
    QString ГрафТаблица(int) const override { return {}; }
    QString ГрафИмя(int) const override { return {}; }
    QString ГрафНадпись(int) const override { return {}; }
    QString ГрафШирина(int) const override { return {}; }
    void УстановитьГрафШирина(int, const QString&) override {}
    QString ГрафШиринаИсходная(int) const override { return {}; }
    QString ГрафРедактор(int) const override { return {}; }
    QString ГрафФормат(int) const override { return {}; }
    QString ГрафМаксДлина(int) const override { return {}; }
    QString ГрафСправочник(int) const override { return {}; }
    int НомерЗакладки(const QString&) override { return -1; }
    std::optional<int> НомерНачальныйТаблицы(const QString&, bool) override { return std::nullopt; }
    int НомерГрафы(const QString&, const QString&) override { return 0; }
    int ВерсияXML() const override { return 0; }
};

const PlanDescriptions& planSections() {
    static const PlanSections sections;
    return sections;
}

}  // namespace

QString ПодписьВкладки(const PlanDescriptions& descriptions, int s, int j) {
    if (j <= 1)
        return descriptions.ярлыкРаздела(s);
    return descriptions.ярлыкРаздела(s) + QStringLiteral(" (") + QString::number(j) + QLatin1Char(')');
}

QList<SectionTab> СписокВкладок(const PlanDocument& plan, const PlanDescriptions& descriptions) {
    QList<SectionTab> tabs;
    for (int s = 0; s < descriptions.числоРазделов(); ++s) {
        for (int j : plan.instancesToBuild(s))
            tabs.append({s, j, descriptions.ключРаздела(s), ПодписьВкладки(descriptions, s, j),
                         descriptions.заголовокРаздела(s)});
    }
    return tabs;
}

QList<SectionTab> ВкладкиПослеСброса(const PlanDescriptions& descriptions) {
    QList<SectionTab> tabs;
    for (int s = 0; s < descriptions.числоРазделов(); ++s)
        tabs.append({s, 1, descriptions.ключРаздела(s), descriptions.ярлыкРаздела(s), QString()});
    return tabs;
}

QString ПодписьВкладки(int s, int j) { return ПодписьВкладки(planSections(), s, j); }

QList<SectionTab> СписокВкладок(const PlanDocument& plan) { return СписокВкладок(plan, planSections()); }

QList<SectionTab> ВкладкиПослеСброса() { return ВкладкиПослеСброса(planSections()); }
