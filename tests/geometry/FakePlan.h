#pragma once

#include <QMap>
#include <QSet>
#include <QString>

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/PlanTables.h"
#include "model/SectionTable.h"
#include "plan/TextGrid.h"

// A plan for the tests: tabs in order, the instances that exist, and per instance the tables
// and text fields by key.
class FakePlan : public ТаблицыПлана {
public:
    int версия = 8;

    // Adds a tab of a section instance, captioned as the editor does: "(n)" from the second on.
    void addTab(const QString& section, int instance, bool exists = true) {
        QString caption = section.left(6);
        if (instance > 1)
            caption += QString(" (%1)").arg(instance);
        m_tabs.push_back({section, caption});
        if (exists)
            m_instances.insert({НомерРаздела(section), instance});
    }
    // A point table of an instance, rows given as cells from column 1 on.
    TextGrid& addTable(int instance, const QString& key, std::initializer_list<QStringList> rows, int cols = 9) {
        auto grid = std::make_unique<TextGrid>(1, cols);
        for (const QStringList& cells : rows) {
            grid->setRows(grid->rows() + 1);
            for (int c = 0; c < cells.size(); ++c)
                grid->setText(grid->rows() - 1, c + 1, cells[c]);
        }
        TextGrid& ref = *grid;
        m_tables[{instance, key}] = std::move(grid);
        return ref;
    }
    void setValue(int instance, const QString& key, const QString& value) { m_values[{instance, key}] = value; }

    int ВерсияXML() const override { return версия; }
    int ЧислоВкладок() const override { return static_cast<int>(m_tabs.size()); }
    QString ТегВкладки(int tab) const override { return m_tabs[static_cast<size_t>(tab)].first; }
    QString ЗаголовокВкладки(int tab) const override { return m_tabs[static_cast<size_t>(tab)].second; }
    bool ЭкземплярЕсть(int section, int instance) const override { return m_instances.contains({section, instance}); }
    const TextGrid* Таблица(int instance, const QString& key) const override {
        const auto found = m_tables.find({instance, key});
        return found == m_tables.end() ? nullptr : found->second.get();
    }
    std::optional<QString> Значение(int instance, const QString& key) const override {
        const auto found = m_values.find({instance, key});
        if (found == m_values.end())
            return std::nullopt;
        return *found;
    }

private:
    std::vector<std::pair<QString, QString>> m_tabs;
    QSet<std::pair<int, int>> m_instances;
    std::map<std::pair<int, QString>, std::unique_ptr<TextGrid>> m_tables;
    QMap<std::pair<int, QString>, QString> m_values;
};
