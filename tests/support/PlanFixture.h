#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "support/PlanOfEverySection.h"

// A plan of the tests over the program's own description tables, with the plan environment
// `Env` (a СредаОписаний the test subsystem adjusts): a new plan of generation 8 with one
// instance of every section, and the look-ups of fields, values and grids by key.
template <class Env>
class PlanFixture : public ::testing::Test {
protected:
    PlanFixture() {
        ЗагрузитьОписанияДляТестов();
        поколение(8);
    }

    // Makes the generation current and builds a new plan with one instance of every section.
    void поколение(int v) { ПланВсехРазделов(m_env, v); }
    // Adds instance j of section s with its fields; removes one.
    void добавить(int s, int j) {
        m_plan.УстановитьЭкземпляр(s, j, true);
        if (m_plan.ЧислоЭкземпляров(s) < j)
            m_plan.УстановитьЧислоЭкземпляров(s, j);
        СоздатьПоляЭкземпляра(m_plan, m_env.описания(), s, j, 9000);
    }
    void убрать(int s, int j) { m_plan.УстановитьЭкземпляр(s, j, false); }
    int элемент(const QString& key, int instance = 1) {
        const int d = m_env.описания().НомерЗакладки(key);
        return d < 0 ? -1 : НомерЭлемента(instance, d);
    }
    QString значение(const QString& key, int instance = 1) { return m_plan.value(элемент(key, instance)); }
    void задать(const QString& key, const QString& text, int instance = 1) {
        ASSERT_TRUE(m_plan.setValue(элемент(key, instance), text)) << key.toStdString();
    }
    void строки(const QString& key, int instance, const QList<QStringList>& rows) {
        TextGrid& grid = таблица(key, instance);
        grid.setRows(static_cast<int>(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                grid.setText(r + 1, c + 1, rows[r][c]);
    }
    TextGrid& таблица(const QString& key, int instance = 1) {
        TextGrid* grid = m_plan.grid(элемент(key, instance));
        EXPECT_NE(grid, nullptr) << key.toStdString();
        static TextGrid none;
        return grid ? *grid : none;
    }
    // Fills data rows from row 1 on, cells from column 1 on.
    void строки(const QString& key, const QList<QStringList>& rows) { строки(key, 1, rows); }

    // Messages and status texts of the test, from before the plan is built.
    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    PlanDocument m_plan;
    ТаблицаРастров m_rasters;
    Env m_env{m_plan, m_rasters};
};
