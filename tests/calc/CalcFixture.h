#pragma once

#include <gtest/gtest.h>

#include <QStringList>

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
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"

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
    ЗаданныеКонтуры() : m_installed(*this) {}
    Service<ЧтениеКонтуров>::Scope m_installed;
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

class CalcFixture : public PlanFixture<СредаРасчета> {
protected:
    void расчет(const QString& key, int instance = 1) { Расчет(m_env, элемент(key, instance)); }
    QString статус() const { return m_status.currentStatus(); }

    ЗаданныеКонтуры m_contours;
};
