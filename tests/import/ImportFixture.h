#pragma once

#include <gtest/gtest.h>

#include "geometry/InsertOptions.h"
#include "geometry/PlanDocumentTables.h"
#include "import/CoordinateImportTarget.h"
#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "support/PlanOfEverySection.h"
#include "support/QtPrinters.h"

#include <QStringList>

// The plan environment of the import tests: the program's description tables and a plan of
// its own, counting the caption refreshes and the hiding of the floating editors.
class СредаИмпорта : public СредаОписаний {
public:
    СредаИмпорта(PlanDocument& plan, ТаблицаРастров& rasters) : СредаОписаний(plan, rasters) {}
    void ЗаголовокОкна() override { ++заголовков; }
    void УбратьКомбо() override { ++скрытий; }
    int заголовков = 0;
    int скрытий = 0;
};

class ImportFixture : public ::testing::Test {
protected:
    ImportFixture() {
        ЗагрузитьОписанияДляТестов();
        параметрыВставки() = {};
        поколение(8);
    }

    // Makes the generation current and builds a plan with instance 1 of every section.
    void поколение(int v) { ПланВсехРазделов(m_env, v); }
    int элемент(const QString& key, int instance = 1) {
        const int d = m_env.описания().НомерЗакладки(key);
        return d < 0 ? -1 : НомерЭлемента(instance, d);
    }
    TextGrid& таблица(const QString& key, int instance = 1) {
        TextGrid* grid = m_plan.grid(элемент(key, instance));
        EXPECT_NE(grid, nullptr) << key.toStdString();
        static TextGrid none;
        return grid ? *grid : none;
    }
    // The place of a cursor in column `col` of the table `key` of the section's first instance.
    МестоИмпорта место(const QString& section, const QString& key, int col = 1) {
        if (TextGrid* grid = m_plan.grid(элемент(key)))
            grid->col = col;
        return {section, РазделЯрлык(НомерРаздела(section)), элемент(key)};
    }
    // The plan's tables with one tab per section instance 1.
    ТаблицыДокумента таблицы() {
        std::vector<ТаблицыДокумента::Вкладка> tabs;
        for (int s = 0; s < ЧислоРазделов; ++s)
            tabs.push_back({РазделКлюч(s), РазделЯрлык(s)});
        return ТаблицыДокумента(m_plan, m_env.ВерсияXML(), tabs,
                                [this](const QString& key) { return m_env.описания().НомерЗакладки(key); });
    }
    QString статус() const { return m_status.currentStatus(); }

    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    PlanDocument m_plan;
    ТаблицаРастров m_rasters;
    СредаИмпорта m_env{m_plan, m_rasters};
};
