#include <gtest/gtest.h>

#include "drawing/PlanDrawingSource.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "support/QtPrinters.h"

#include <map>

namespace {

// A small description: field keys with their index and section.
std::map<QString, ПолеОписания> description() {
    return {
        {"ОУНомерЗемУч", {10, "ОбразуемыеУчастки"}},
        {"ОУТочкиЗемУч", {11, "ОбразуемыеУчастки"}},
        {"МПШрифтТочек", {40, "Содержание"}},
        {"МПРазмерТочек", {41, "Содержание"}},
        {"МПЖирныйТочек", {42, "Содержание"}},
        {"МПЦветТочек", {43, "Содержание"}},
    };
}

ПоискПоляОписания lookup() {
    return [fields = description()](const QString& key) -> std::optional<ПолеОписания> {
        const auto it = fields.find(key);
        return it == fields.end() ? std::nullopt : std::optional<ПолеОписания>(it->second);
    };
}

}  // namespace

TEST(PlanDrawingSource, TheModelReadsTheGridsAndFieldsOfTheTabsInstance) {
    PlanDocument plan;
    const int instance = 2;
    plan.createValue(НомерЭлемента(instance, 10), ":ЗУ2");
    TextGrid* grid = plan.createGrid(НомерЭлемента(instance, 11), 3, 4);
    grid->setText(1, 1, "н1");
    grid->setText(1, 2, "10,5");
    grid->setText(1, 3, "20");
    grid->setText(2, 1, "н2");
    grid->setText(2, 2, "11");
    grid->setText(2, 3, "21");
    plan.createGrid(НомерЭлемента(1, 11), 2, 4)->setText(1, 2, "99");

    const PlanDrawingSource source(plan, lookup());
    const МодельЧертежа model = СобратьМодельЧертежа(source, "ОбразуемыеУчастки", "Образуемые (2)", 8);
    EXPECT_TRUE(model.естьТаблицы);
    ASSERT_EQ(model.ТочкиЧертежа.size(), 2u);
    EXPECT_EQ(model.ТочкиЧертежа[0].X, 10.5);
    EXPECT_EQ(model.ТочкиЧертежа[0].КлючКонтура, ":ЗУ2");
    EXPECT_EQ(model.ТочкиЧертежа[1].Обозначение, "н2");
    EXPECT_EQ(model.ТочкиЧертежа[1].ТипЛинии, "нет");  // the last data row closes its contour
}

TEST(PlanDrawingSource, FieldsOutsideTheDescriptionAreMissing) {
    PlanDocument plan;
    const PlanDrawingSource source(plan, lookup());
    EXPECT_EQ(source.разделПоля("ОУТочкиЗемУч"), "ОбразуемыеУчастки");
    EXPECT_EQ(source.разделПоля("НетТакого"), std::nullopt);
    EXPECT_EQ(source.значение("НетТакого", 1), std::nullopt);
    EXPECT_EQ(source.значение("ОУНомерЗемУч", 1), "");  // described, never filled
    EXPECT_EQ(source.таблица("ОУТочкиЗемУч", 1), nullptr);
    EXPECT_EQ(source.таблица("ОУТочкиЗемУч", 301), nullptr);
    EXPECT_EQ(PlanDrawingSource(plan, {}).разделПоля("ОУТочкиЗемУч"), std::nullopt);
}

TEST(PlanDrawingSource, LabelStylesFromTheSettingsFields) {
    PlanDocument plan;
    plan.createValue(40, "Arial");
    plan.createValue(41, "11,5");
    plan.createValue(42, "1");
    plan.createValue(43, "");
    const PlanDrawingSource source(plan, lookup());
    const std::array<СтильПодписи, 3> styles = ПрочитатьСтилиПодписей(source);
    EXPECT_EQ(styles[ПодписиТочек], (СтильПодписи{"Arial", 11.5f, false, true, false, -1}));
    EXPECT_EQ(styles[ПодписиУчастков], СтильПодписи());
}
