#pragma once

#include <gtest/gtest.h>

#include "calc/CalculateCommand.h"
#include "calc/ContourList.h"
#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "plan/CurrentDescriptions.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

#include <QStringList>

// The message of a field the calculation does not cover.
inline const QString НеПредусмотрен =
    QStringLiteral("К сожалению, расчет для данного реквизита не предусмотрен.");

// The plan environment of the calculation tests: the program's description tables, a plan of
// its own, and counters for the caption refreshes and the hiding of the floating editors.
class СредаРасчета : public СредаОписаний {
public:
    СредаРасчета(PlanDocument& plan, ТаблицаРастров& rasters) : СредаОписаний(plan, rasters) {}
    void ЗаголовокОкна() override { ++заголовков; }
    void УбратьКомбо() override { ++скрытий; }
    int заголовков = 0;
    int скрытий = 0;
};

// Contours given by the test instead of read from the grid; it keeps what it was asked.
class ЗаданныеКонтуры final : public ЧтениеКонтуров {
public:
    ЗаданныеКонтуры() { установитьЧтениеКонтуров(this); }
    ~ЗаданныеКонтуры() override { установитьЧтениеКонтуров(nullptr); }
    СписокКонтуров прочитать(TextGrid&, const ЗапросКонтуров& запрос) override {
        запросы.push_back(запрос);
        if (очередь.empty())
            return СписокКонтуров{};
        СписокКонтуров next = очередь.front();
        очередь.erase(очередь.begin());
        return next;
    }
    std::vector<СписокКонтуров> очередь;
    std::vector<ЗапросКонтуров> запросы;
};

inline КонтурТаблицы Контур(const QString& designation, double area, double error = 0.1, int first = 0,
                            int last = 0) {
    КонтурТаблицы k;
    k.Обозначение = designation;
    k.Площадь = area;
    k.Погрешность = error;
    k.Внешний = area < 0 ? 0 : 1;
    k.ПерваяСтрока = first;
    k.ПоследняяСтрока = last;
    k.Прочитан = true;
    return k;
}

class CalcFixture : public ::testing::Test {
protected:
    CalcFixture() {
        static const bool loaded = [] {
            ЗагрузитьОписанияРазделов(QString());
            return true;
        }();
        (void)loaded;
        поколение(8);
    }

    // Makes the generation current and builds a new plan with one instance of every section.
    void поколение(int v) {
        m_env.СменитьВерсиюXML(v);
        m_env.ОчиститьРедактор();
        for (int s = 0; s < ЧислоРазделов; ++s) {
            m_plan.УстановитьЭкземпляр(s, 1, true);
            if (m_plan.ЧислоЭкземпляров(s) < 1)
                m_plan.УстановитьЧислоЭкземпляров(s, 1);
        }
        СоздатьПоляПлана(m_plan, m_env.описания(), 9000);
        m_plan.УстановитьПланИзменен(false);
    }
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
    void расчет(const QString& key, int instance = 1) { Расчет(m_env, элемент(key, instance)); }
    QString статус() const { return m_status.currentStatus(); }

    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    ЗаданныеКонтуры m_contours;
    PlanDocument m_plan;
    ТаблицаРастров m_rasters;
    СредаРасчета m_env{m_plan, m_rasters};
};
