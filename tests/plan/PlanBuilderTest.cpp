/*
 * Builds plans from a small set of field descriptions and checks which values and grids appear,
 * how wide the grid columns are and how rows get numbered. СоздатьПоляПлана fills a whole plan,
 * while СоздатьПоляНовогоЭкземпляра adds a single instance that the plan must already have been
 * told about. Both store their results in the PlanDocument under element numbers made of instance
 * and description index. A change to the fixture's widths or field kinds shifts the expected
 * numbers below.
 */
#include <gtest/gtest.h>

#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

namespace {

// A title sheet with one field of every kind, a settings section with the width option,
// and a repeatable section with a table of sub-objects.
struct Fixture {
    FixtureDescriptions d;
    // Description indexes as returned by addField. For instance 1 they are also the element
    // numbers; a higher instance adds 1000 for each step.
    int text, combo, date, yes, no, caption, rule, calc, table, hiddenTable, option, parcel, parts;

    Fixture() {
        text = d.addField(РазделТитульныйЛист, "КРЗаказчик", "Текст", "Заказчик");
        combo = d.addField(РазделТитульныйЛист, "КРКатегория", "Комбо", "Категория");
        date = d.addField(РазделТитульныйЛист, "КРДата", "Дата", "Дата");
        yes = d.addField(РазделТитульныйЛист, "КРДа", "ГалочкаДа", "Да");
        no = d.addField(РазделТитульныйЛист, "КРНет", "ГалочкаНет", "Нет");
        caption = d.addField(РазделТитульныйЛист, "", "Надпись", "Сведения");
        rule = d.addField(РазделТитульныйЛист, "", "Разделитель", "");
        calc = d.addField(РазделТитульныйЛист, "КРПлощадь", "Расчет", "", "0");
        table = d.addField(РазделТитульныйЛист, "КРДокументы", "Таблица", "Документы", "5");
        hiddenTable = d.addField(РазделТитульныйЛист, "КРСкрытая", "ТаблицаН", "", "0");
        // This option lies in another section than the table it governs. Its kind starts checked,
        // so column widths are carried over unless a test clears it.
        option = d.addField(РазделСодержание, "МПШиринаГраф", "ГалочкаДа", "Сохранять ширину граф");
        parcel = d.addField(РазделОбразуемыеУчастки, "ОУНомерЗемУч", "Текст", "Обозначение");
        parts = d.addField(РазделОбразуемыеУчастки, "ОУЧасти", "Таблица", "Части", "3");
        // Marks the table as one of sub-objects, which is what the colouring in
        // ПронумероватьСтроки depends on. The other tables lack it.
        d.field(parts).subObjects = "1";
        // Widths are percentages of the width given to the builder. -1 leaves the column out of
        // the grid, whereas 0 in the last table keeps it with no width, so later columns are
        // counted differently in the two cases.
        d.addColumns("КРДокументы", {{.key = "КРДНаим", .caption = "Наименование", .width = "15"},
                                     {.key = "КРДРекв", .caption = "Реквизиты", .width = "70"},
                                     {.key = "КРДКод", .caption = "Код", .width = "-1"}});
        d.addColumns("КРСкрытая", {{.key = "КРСК", .caption = "К", .width = "85"}});
        d.addColumns("ОУЧасти", {{.key = "ОУЧОбозн", .caption = "Обозначение", .width = "25"},
                                 {.key = "ОУЧХар", .caption = "Характеристика", .width = "60", .editor = "20"},
                                 {.key = "ОУЧXML", .caption = "", .width = "0"}});
    }
};

}  // namespace

TEST(PlanBuilder, ANewPlanGetsEveryFieldWithItsStartingValue) {
    Fixture f;
    PlanDocument plan;
    СоздатьПоляПлана(plan, f.d, 9000);

    EXPECT_TRUE(plan.hasValue(f.text));
    EXPECT_EQ(plan.value(f.text), "");
    EXPECT_TRUE(plan.hasValue(f.combo));
    EXPECT_EQ(plan.value(f.date), СегодняшняяДата());
    EXPECT_TRUE(plan.checked(f.yes));
    EXPECT_EQ(plan.value(f.no), "0");
    // Captions, rules and calculated fields are described but hold neither a value nor a grid in
    // the plan, so code that walks the descriptions has to expect both to be missing.
    for (int n : {f.caption, f.rule, f.calc}) {
        EXPECT_FALSE(plan.hasValue(n));
        EXPECT_EQ(plan.grid(n), nullptr);
    }
    // A section without an instance gets its placeholder instance 1 all the same.
    EXPECT_TRUE(plan.hasValue(f.parcel));
    EXPECT_FALSE(plan.ПланИзменен()) << "building is no edit";
}

TEST(PlanBuilder, TablesGetACaptionRowOneNumberedRowAndTheirColumns) {
    Fixture f;
    PlanDocument plan;
    СоздатьПоляПлана(plan, f.d, 9000);
    const TextGrid* grid = plan.grid(f.table);
    ASSERT_NE(grid, nullptr);
    // The caption row and one data row. The 5 given as the default in the description doesn't set
    // the row count.
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->cols(), 3) << "the -1 column gets no grid column";
    EXPECT_EQ(grid->text(0, 1), "Наименование");
    EXPECT_EQ(grid->text(0, 2), "Реквизиты");
    EXPECT_EQ(grid->text(1, 0), "1");
    // Of the 9000 twips the row number column takes a tenth, 900. The others follow their
    // percentages: 15 % gives 1350 and 70 % gives 6300.
    EXPECT_EQ(grid->colWidth(0), 900);
    EXPECT_EQ(grid->colWidth(1), 1350);
    EXPECT_EQ(grid->colWidth(2), 6300);

    // A hidden table gets its columns but no row numbers.
    const TextGrid* hidden = plan.grid(f.hiddenTable);
    ASSERT_NE(hidden, nullptr);
    // One described column plus the row number column, which is there even though its cell stays
    // empty.
    EXPECT_EQ(hidden->cols(), 2);
    EXPECT_EQ(hidden->text(1, 0), "");

    // A zero-width column is there, 0 twips wide.
    const TextGrid* parts = plan.grid(f.parts);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->cols(), 4);
    EXPECT_EQ(parts->colWidth(3), 0);
}

TEST(PlanBuilder, TheRowNumberColumnRoundsHalvesToEven) {
    Fixture f;
    // A tenth of 9005 is 900.5 and goes down to 900, and a tenth of 9015 is 901.5 and goes up to
    // 902. Rounding halves upwards would give 901 in the first case.
    for (const auto& [width, expected] : {std::pair{9005.0, 900}, std::pair{9015.0, 902}}) {
        PlanDocument plan;
        СоздатьПоляПлана(plan, f.d, width);
        EXPECT_EQ(plan.grid(f.table)->colWidth(0), expected);
    }
}

TEST(PlanBuilder, Instance31GetsElementNumbersFrom30000) {
    Fixture f;
    PlanDocument plan;
    const int s = РазделОбразуемыеУчастки;
    // The builder is given the section but no instance number, so it has to find the new instance
    // in the plan. Count and presence must therefore be set before the call.
    plan.УстановитьЧислоЭкземпляров(s, 31);
    plan.УстановитьЭкземпляр(s, 31, true);
    СоздатьПоляНовогоЭкземпляра(plan, f.d, s, 9000);
    // The offset is (31 - 1) * 1000 = 30000. With a smaller factor the numbers of neighbouring
    // instances would overlap.
    EXPECT_TRUE(plan.hasValue(30000 + f.parcel));
    EXPECT_NE(plan.grid(30000 + f.parts), nullptr);
    EXPECT_FALSE(plan.hasValue(f.parcel)) << "only the new instance is built";
}

TEST(PlanBuilder, ANewInstanceTakesTheColumnSharesOfTheNearestExistingOneBelow) {
    Fixture f;
    PlanDocument plan;
    const int s = РазделОбразуемыеУчастки;
    plan.УстановитьЧислоЭкземпляров(s, 1);
    plan.УстановитьЭкземпляр(s, 1, true);
    СоздатьПоляПлана(plan, f.d, 9000);
    ASSERT_TRUE(plan.checked(f.option));
    plan.grid(f.parts)->setColWidth(1, 2700);  // dragged to 30 %

    // Instances 2 and 3 don't exist, so the search downwards from 4 ends at instance 1.
    plan.УстановитьЧислоЭкземпляров(s, 4);
    plan.УстановитьЭкземпляр(s, 4, true);
    СоздатьПоляНовогоЭкземпляра(plan, f.d, s, 9000);
    // The share travels through the descriptions: 2700 of 9000 is 30 %, which is stored as the
    // column's width and then used for the new grid. The descriptions are thus changed by building
    // an instance.
    EXPECT_EQ(f.d.ГрафШирина(f.d.НомерНачальныйТаблицы("ОУЧасти").value()), "30");
    EXPECT_EQ(plan.grid(3000 + f.parts)->colWidth(1), 2700);

    // With the option cleared nothing is copied.
    f.d.УстановитьГрафШирина(*f.d.НомерНачальныйТаблицы("ОУЧасти"), "25");
    plan.setChecked(f.option, false);
    plan.УстановитьЧислоЭкземпляров(s, 5);
    plan.УстановитьЭкземпляр(s, 5, true);
    СоздатьПоляНовогоЭкземпляра(plan, f.d, s, 9000);
    // 25 % of 9000 is 2250, although instances 1 and 4 both have 2700 in this column.
    EXPECT_EQ(plan.grid(4000 + f.parts)->colWidth(1), 2250);
}

TEST(PlanBuilder, NumberingColoursTheSubDialogCellsOfSubObjectTables) {
    Fixture f;
    PlanDocument plan;
    // The element number belongs to instance 2, so the function has to reduce it to the
    // description index to find the sub-object mark.
    TextGrid* grid = plan.createGrid(1000 + f.parts, 4, 4);
    grid->setText(1, 0, "1");
    grid->setText(2, 0, "2");
    // A wrong number, as it might stand after a row was removed: numbering overwrites what is
    // there instead of filling empty cells only.
    grid->setText(3, 0, "5");
    ПронумероватьСтроки(*grid, 1000 + f.parts, 2, f.d);
    EXPECT_EQ(grid->text(3, 0), "3");
    EXPECT_EQ(grid->text(0, 0), "") << "the header cell stays";
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid->cell(r, 2).backColor, ЦветЯчейкиПоддокумента);
        // -1 stands for a cell without a colour of its own. Column 2 is described with an editor
        // and gets coloured, column 1 has none and doesn't.
        EXPECT_EQ(grid->cell(r, 1).backColor, -1);
    }
    // The current cell isn't restored: it ends in the last row, so a caller that needs the old
    // position must keep it.
    EXPECT_EQ(grid->row, 3);
    EXPECT_EQ(grid->col, 2);

    TextGrid plain(3, 4);
    ПронумероватьСтроки(plain, f.table, 2, f.d);
    EXPECT_EQ(plain.text(2, 0), "2");
    EXPECT_EQ(plain.cell(1, 2).backColor, -1) << "a table without sub-objects is not coloured";

    // Numbers of every width, where a digit carries over.
    TextGrid big(1235, 2);
    ПронумероватьСтроки(big, f.table, 2, f.d);
    for (const int k : {1, 9, 10, 99, 100, 999, 1000, 1234})
        EXPECT_EQ(big.text(k, 0), QString::number(k));
}
