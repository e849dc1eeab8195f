#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include "geometry/PlanTables.h"

class PlanDocument;

// The plan's point tables and fields as the open plan document holds them. The tab strip and
// the description tables belong to the editor and the model: the caller hands over the tabs in
// their order (tag and caption of each) and the look-up of a field's description index by its
// key (НомерЗакладки, -1 when the current generation has no such field).
class ТаблицыДокумента : public ТаблицыПлана {
public:
    struct Вкладка {
        QString Тег;
        QString Заголовок;
    };
    using НомерЗакладкиФн = std::function<int(const QString& key)>;

    ТаблицыДокумента(const PlanDocument& plan, int версияXML, std::vector<Вкладка> tabs, НомерЗакладкиФн номерЗакладки);
    // The generation in force and НомерЗакладки of the current description tables.
    ТаблицыДокумента(const PlanDocument& plan, std::vector<Вкладка> tabs);

    int ВерсияXML() const override { return m_version; }
    int ЧислоВкладок() const override { return static_cast<int>(m_tabs.size()); }
    QString ТегВкладки(int tab) const override;
    QString ЗаголовокВкладки(int tab) const override;
    bool ЭкземплярЕсть(int section, int instance) const override;
    int ЧислоЭкземпляров(int section) const override;
    const TextGrid* Таблица(int instance, const QString& key) const override;
    std::optional<QString> Значение(int instance, const QString& key) const override;

private:
    int element(int instance, const QString& key) const;

    const PlanDocument& m_plan;
    int m_version;
    std::vector<Вкладка> m_tabs;
    НомерЗакладкиФн m_index;
};
