#include <gtest/gtest.h>

#include "geometry/CoordinateSystems.h"
#include "geometry/PlanDocumentTables.h"
#include "geometry/PointRegistry.h"
#include "model/SectionTable.h"
#include "plan/PlanDocument.h"
#include "support/QtPrinters.h"

namespace {
// Description indexes of the few fields these tests use.
int descriptionIndex(const QString& key) {
    if (key == "ОУТочкиЗемУч")
        return 40;
    if (key == "ОУСистемаКоординат")
        return 41;
    return -1;
}
}  // namespace

TEST(PlanDocumentTables, RegistryAndSystemsReadThePlanDocument) {
    PlanDocument plan;
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 1, true);
    plan.УстановитьЭкземпляр(РазделОбразуемыеУчастки, 2, true);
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
    EXPECT_EQ(НомерТочкиБольш(tables), 21);
    const РеестрТочек registry = ТочкиВТаблицахПрограммы(tables, "");
    ASSERT_EQ(registry.Записи().size(), 2u);
    EXPECT_EQ(registry.Записи()[1].Обозначение, "н20");
    EXPECT_EQ(registry.Записи()[1].Y, 2);

    TextGrid systems(1, 3);
    systems.setText(0, 1, "! Наименование системы координат");
    ИДДокументы(systems, tables);
    EXPECT_EQ(systems.rows(), 3);
    EXPECT_EQ(systems.text(2, 1), "МСК-2");

    EXPECT_EQ(tables.Таблица(1, "нет такой"), nullptr);
    EXPECT_EQ(tables.Значение(3, "ОУСистемаКоординат"), std::nullopt);
}
