/*
 * Runs the table and value lookups over a real PlanDocument. The tests store grids and values
 * under element numbers built from a section instance and a description index, then wrap the plan
 * in ТаблицыДокумента, whose lookups by field name must reach the same data. The first test
 * supplies the indexes through a small function, the last takes them from the loaded descriptions,
 * and the middle one watches the change notifications while points are written.
 */
#include <gtest/gtest.h>

#include "geometry/CoordinateSystems.h"
#include "geometry/PlanDocumentTables.h"
#include "geometry/PointRegistry.h"
#include "geometry/PointTableWriter.h"
#include "model/DescriptionBuilder.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/PlanDocument.h"
#include "support/QtPrinters.h"

namespace {
// Description indexes of the few fields these tests use.
int descriptionIndex(const QString& key) {
    if (key == "ОУТочкиЗемУч")
        return 40;
    if (key == "ОУСистемаКоординат")
        return 41;
    // A name without a description gives -1; the lookup of such a table below must then return
    // null.
    return -1;
}
}  // namespace

TEST(PlanDocumentTables, RegistryAndSystemsReadThePlanDocument) {
    PlanDocument plan;
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, true);
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 2, true);
    // Instance 1 gets point н10 at (1, 1) and system МСК-1, instance 2 gets н20 at (1, 2) and
    // МСК-2, so each result shows which instance it came from.
    for (int instance : {1, 2}) {
        TextGrid* grid = plan.createGrid(НомерЭлемента(instance, 40), 2, 6);
        grid->setText(1, 1, QString("н%1").arg(instance * 10));
        grid->setText(1, 2, "1");
        grid->setText(1, 3, QString::number(instance));
        plan.createValue(НомерЭлемента(instance, 41), QString("МСК-%1").arg(instance));
    }
    const ТаблицыДокумента tables(plan, 8,
                                  {{"ОбразуемыеУчастки", "Образуемые"}, {"ОбразуемыеУчастки", "Образуемые (2)"}},
                                  descriptionIndex);
    // The result is one above the largest number in use, here 20 from н20.
    EXPECT_EQ(НомерТочкиБольш(tables), 21);
    const РеестрТочек registry = ТочкиВТаблицахПрограммы(tables, "");
    ASSERT_EQ(registry.Записи().size(), 2u);
    EXPECT_EQ(registry.Записи()[1].Обозначение, "н20");
    EXPECT_EQ(registry.Записи()[1].Y, 2);

    TextGrid systems(1, 3);
    systems.setText(0, 1, "! Наименование системы координат");
    ИДДокументы(systems, tables);
    // The grid began with its caption row alone; each of the two systems adds a row.
    EXPECT_EQ(systems.rows(), 3);
    EXPECT_EQ(systems.text(2, 1), "МСК-2");

    EXPECT_EQ(tables.Таблица(1, "нет такой"), nullptr);
    // There is no instance 3, and that is told apart from an empty value by nullopt.
    EXPECT_EQ(tables.Значение(3, "ОУСистемаКоординат"), std::nullopt);
}

TEST(PlanDocumentTables, WritingPointsIntoAPlanTableMarksThePlanChangedOnce) {
    PlanDocument plan;
    TextGrid* grid = plan.createGrid(НомерЭлемента(1, 40), 2, 4);
    // Cleared after the grid is created, so that the flag checked below can only come from writing
    // the points.
    plan.УстановитьПланИзменен(false);
    struct Counter : PlanObserver {
        int changes = 0;
        void gridChanged(int, int, int) override { ++changes; }
    } counter;
    plan.addObserver(&counter);
    МассивТочек points(3);
    for (int i = 0; i < 3; ++i) {
        points[static_cast<size_t>(i)].X = i;
        points[static_cast<size_t>(i)].Y = i * i;
    }
    ТочкиВТаблицу(*grid, points, {0}, ГрафыЗаписиТочек{});
    // counter is destroyed before plan, so leaving it registered would leave plan with a dangling
    // pointer.
    plan.removeObserver(&counter);
    EXPECT_TRUE(plan.ПланИзменен());
    EXPECT_EQ(counter.changes, 1);  // redraw was off while the rows were written
    EXPECT_EQ(grid->rows(), 5);
}

TEST(PlanDocumentTables, CurrentDescriptionTablesAddressTheFields) {
    УстановитьВерсиюXML(8);
    ЗагрузитьОписанияРазделов(QString());
    const int table = НомерЗакладки("ОУТочкиЗемУч");
    const int system = НомерЗакладки("ОУСистемаКоординат");
    // The element numbers below are built from these indexes, so the test stops here if a field is
    // not described.
    ASSERT_GE(table, 0);
    ASSERT_GE(system, 0);
    PlanDocument plan;
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 2, true);
    TextGrid* grid = plan.createGrid(НомерЭлемента(2, table), 2, 6);
    grid->setText(1, 1, "н41");
    grid->setText(1, 2, "10");
    grid->setText(1, 3, "20");
    plan.createValue(НомерЭлемента(2, system), "МСК-50");
    // Only one tab is listed, yet it is addressed as instance 2, the number in its caption and in
    // the element numbers above.
    const ТаблицыДокумента tables(plan, {{"ОбразуемыеУчастки", "Образуемые (2)"}});
    EXPECT_EQ(tables.ВерсияXML(), 8);
    EXPECT_EQ(НомерТочкиБольш(tables), 42);
    EXPECT_EQ(tables.Значение(2, "ОУСистемаКоординат"), std::optional<QString>("МСК-50"));
}
