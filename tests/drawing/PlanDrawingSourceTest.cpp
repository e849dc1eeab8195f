/*
 * Checks how the drawing model reads a plan: a field key goes through a description lookup to an
 * index and a section, and the index with an instance number picks a value or grid of the
 * PlanDocument. The PlanDrawingSource tests use a six-key description made here. The
 * DrawingOverDescriptions tests use the program's own description sets, which are shared state,
 * and compare them with the tables and label styles the drawing works from.
 */
#include <gtest/gtest.h>

#include <map>

#include "drawing/DrawingTableList.h"
#include "drawing/PlanDrawingSource.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "support/QtPrinters.h"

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

// The lambda owns its copy of the map, so the returned lookup stays valid after this call.
ПоискПоляОписания lookup() {
    return [fields = description()](const QString& key) -> std::optional<ПолеОписания> {
        const auto it = fields.find(key);
        return it == fields.end() ? std::nullopt : std::optional<ПолеОписания>(it->second);
    };
}

}  // namespace

// Instance 2 reaches the model only through the (2) in the tab's caption. Row 0 and column 0 of
// the 3 by 4 grid stay blank, so the data rows are 1 and 2 and give two points.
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
    // A decoy under the same field in instance 1: if instances were mixed, 99 or a third point
    // would show up below.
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
    // An empty string means the field is described but has no value in the plan, while nullopt
    // means the key itself is unknown.
    EXPECT_EQ(source.значение("ОУНомерЗемУч", 1), "");  // described, never filled
    EXPECT_EQ(source.таблица("ОУТочкиЗемУч", 1), nullptr);
    EXPECT_EQ(source.таблица("ОУТочкиЗемУч", 301), nullptr);
    // A source built with an empty lookup answers as if no key were described.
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
    // The size 11,5 is read with a decimal comma, the single 1 becomes the single true flag, and
    // the empty colour becomes -1. The italic and underline keys are not in the small description,
    // so their flags stay false.
    EXPECT_EQ(styles[ПодписиТочек], (СтильПодписи{"Arial", 11.5f, false, true, false, -1}));
    EXPECT_EQ(styles[ПодписиУчастков], СтильПодписи());
}

// The built-in description tables agree with the drawing model's table list and style columns.
class DrawingOverDescriptions : public ::testing::Test {
protected:
    void SetUp() override {
        УстановитьВерсиюXML(8);
        ЗагрузитьОписанияРазделов(QString());
    }
    // The current description set outlives a test, and a failed ASSERT can leave the generation
    // loop with an older set installed, so set 8 is put back here.
    void TearDown() override { СделатьТекущимНаборОписаний(НаборОписанийВерсии(8)); }
};

TEST_F(DrawingOverDescriptions, EveryListedTableIsDescribedInItsSection) {
    // A listed table without an entry here makes sections.at throw, which fails the test, so a new
    // table needs a line in this map.
    const std::map<QString, QString> sections = {
        {"ОУТочкиЗемУч", "ОбразуемыеУчастки"},  {"ОУТочкиЧастиЗемУч", "ОбразуемыеУчастки"},
        {"ИУГраницыЧастей", "ИзмененныеУчастки"}, {"ИУГраницыЧасти", "ИзмененныеУчастки"},
        {"УУТочки", "УточняемыеУчастки"},        {"УУГраницыЧасти", "УточняемыеУчастки"},
        {"УУУГраницыЧасти", "УточняемыеУчастки"}, {"ОбразЧастиА", "ОбразуемыеЧасти"},
        {"ОЧГраницыЧасти", "ОбразуемыеЧасти"},   {"ГПТочки", "ГеодезическиеПостроения"},
        {"РУТочки", "РасположениеУчастков"},     {"ЧУТочки", "ЧертежУчастков"},
        {"АбрисАТочки", "АбрисыТочек"},          {"АбрисБТочки", "АбрисыТочек"},
        {"АбрисВТочки", "АбрисыТочек"},          {"АбрисГТочки", "АбрисыТочек"},
        {"ИДГеоОснова", "ИсходныеДанные"},       {"СхемаМежЗнТочки", "СхемаМежЗн"},
        {"СхемаКПТТочки", "СхемаКПТ"},
    };
    for (int generation : {2, 3, 4, 5, 6, 8}) {
        SCOPED_TRACE(generation);
        // The set must be current before the lookup is taken from it.
        СделатьТекущимНаборОписаний(НаборОписанийВерсии(generation));
        const ПоискПоляОписания find = ПоискВТекущемОписании();
        for (const ТаблицаЧертежа& entry : СписокТаблицЧертежа(generation)) {
            SCOPED_TRACE(entry.точки.toStdString());
            const std::optional<ПолеОписания> field = find(entry.точки);
            ASSERT_TRUE(field.has_value());
            EXPECT_EQ(field->раздел, sections.at(entry.точки));
            // An empty линии marks a table without a companion line table; where there is one,
            // both must lie in the same section.
            if (!entry.линии.isEmpty()) {
                ASSERT_TRUE(find(entry.линии).has_value());
                EXPECT_EQ(find(entry.линии)->раздел, field->раздел);
            }
        }
    }
}

TEST_F(DrawingOverDescriptions, StyleColumnsFollowTheYColumnOfStyledTables) {
    for (const ТаблицаЧертежа& entry : СписокТаблицЧертежа(8)) {
        if (!entry.стильная)
            continue;
        SCOPED_TRACE(entry.точки.toStdString());
        const std::optional<int> first = НомерНачальныйТаблицы(entry.точки);
        ASSERT_TRUE(first.has_value());
        // Columns count from 1 and *first is the number of column 1, hence the - 1: with first 200
        // and y 4, the four captions are read at 204 to 207.
        auto caption = [&](int column) { return ГрафНадпись(*first + column - 1); };
        EXPECT_EQ(caption(entry.y + 1), "Тип точки");
        EXPECT_EQ(caption(entry.y + 2), "Цвет точки");
        EXPECT_EQ(caption(entry.y + 3), "Тип линии");
        EXPECT_EQ(caption(entry.y + 4), "Цвет линии");
        const std::optional<int> lines = НомерНачальныйТаблицы(entry.линии);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(ГрафНадпись(*lines + 2), "Тип линии");
        EXPECT_EQ(ГрафНадпись(*lines + 3), "Цвет линии");
    }
}

TEST_F(DrawingOverDescriptions, TheLabelStyleFieldsAreSettingsFields) {
    const ПоискПоляОписания find = ПоискВТекущемОписании();
    for (const ПоляСтиляПодписи& kind : ПоляСтилейПодписей()) {
        for (const QString& key : {kind.шрифт, kind.размер, kind.жирный, kind.курсив, kind.подчеркивание, kind.цвет}) {
            SCOPED_TRACE(key.toStdString());
            const std::optional<ПолеОписания> field = find(key);
            ASSERT_TRUE(field.has_value());
            EXPECT_EQ(field->раздел, "Содержание");
        }
    }
}

TEST_F(DrawingOverDescriptions, TheModelOfAPlanInTheCurrentGeneration) {
    PlanDocument plan;
    const int index = НомерЗакладки("ЧУТочки");
    ASSERT_GE(index, 0);
    // Only row 1 of the three is filled and the caption carries no number, so the model must read
    // instance 1 and make a single point, dropping the blank row 2. Column 5, right after the Y,
    // holds the point's type.
    TextGrid* grid = plan.createGrid(НомерЭлемента(1, index), 3, 12);
    grid->setText(1, 1, ":ЗУ1");
    grid->setText(1, 2, "1");
    grid->setText(1, 3, "100");
    grid->setText(1, 4, "200");
    grid->setText(1, 5, "станция");
    НаборТочек set;
    bool found = false;
    EXPECT_TRUE(ПостроитьМодельЧертежа(set, plan, "ЧертежУчастков", "Чертеж", found).построен);
    EXPECT_TRUE(found);
    ASSERT_EQ(set.ТочкиЧертежа.size(), 1u);
    EXPECT_EQ(set.ТочкиЧертежа[0].ТипТочки, "станция");
    EXPECT_EQ(set.ТочкиЧертежа[0].КлючТаблицы, "ЧУТочки");
}
