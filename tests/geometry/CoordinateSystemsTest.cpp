#include <gtest/gtest.h>

#include "FakePlan.h"
#include "geometry/CoordinateSystems.h"
#include "support/QtPrinters.h"

namespace {
TextGrid systemsTable(std::initializer_list<QString> names = {}) {
    TextGrid grid(1, 3);
    grid.setText(0, 1, "! Наименование системы координат");
    for (const QString& name : names) {
        grid.setRows(grid.rows() + 1);
        grid.setText(grid.rows() - 1, 1, name);
    }
    return grid;
}
QStringList column(const TextGrid& grid, int col) {
    QStringList texts;
    for (int r = 1; r < grid.rows(); ++r)
        texts << grid.text(r, col);
    return texts;
}
}  // namespace

TEST(CoordinateSystems, NamesAreCollectedInSourceAndTabOrderOnce) {
    FakePlan plan;
    plan.версия = 6;
    plan.addTab("ИсходныеДанные", 1);
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTab("ОбразуемыеУчастки", 2);
    plan.addTab("ОбразуемыеУчастки", 3, /*exists=*/false);
    plan.addTab("УточняемыеУчастки", 1);
    plan.setValue(1, "ИДСистемаКоординат", "МСК-50");
    plan.setValue(1, "ОУСистемаКоординат", "МСК-50 зона 2");
    plan.setValue(2, "ОУСистемаКоординат", " МСК-50 зона 1 \r\n");
    plan.setValue(3, "ОУСистемаКоординат", "удаленная");
    plan.setValue(1, "УУЧастиСК", "мск-50");  // another letter case is another name
    TextGrid grid = systemsTable();
    grid.setRows(2);  // a cleared table: one empty data row
    ИДДокументы(grid, plan);
    EXPECT_EQ(column(grid, 1), QStringList({"МСК-50", "МСК-50 зона 2", "МСК-50 зона 1", "мск-50"}));
    EXPECT_EQ(column(grid, 2), QStringList({"", "", "", ""}));
}

TEST(CoordinateSystems, KnownNamesAreSkippedButATailOfOneIsANameOfItsOwn) {
    FakePlan plan;
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTab("ОбразуемыеУчастки", 2);
    plan.addTab("ОбразуемыеУчастки", 3);
    plan.addTab("ОбразуемыеЧасти", 1);
    plan.setValue(1, "ОУСистемаКоординат", "зона 2");  // the tail of a name in the table
    plan.setValue(2, "ОУСистемаКоординат", "МСК-77");  // in the table already
    plan.setValue(3, "ОУСистемаКоординат", "2");       // the tail of a name found in this walk
    plan.setValue(1, "ОЧЧастиСК", "-");
    TextGrid grid = systemsTable({"МСК-50 зона 2", "МСК-77"});
    ИДДокументы(grid, plan);
    EXPECT_EQ(column(grid, 1), QStringList({"МСК-50 зона 2", "МСК-77", "зона 2", "2"}));
}

TEST(CoordinateSystems, ZoneCodesFromTheListInGeneration8) {
    FakePlan plan;
    plan.addTab("ИсходныеДанные", 1);
    plan.addTab("ОбразуемыеУчастки", 1);
    plan.addTab("ОбразуемыеУчастки", 2);
    plan.setValue(1, "ИДСистемаКоординат", "МСК-50");
    plan.setValue(1, "ОУСистемаКоординат", "МСК-77");
    plan.setValue(2, "ОУСистемаКоординат", "МСК-23");
    const QStringList codes{"МСК-50 | 50.1 ", "МСК-77| 77.1", "МСК-2 | 23.9", "МСК-23 зона | 23.2"};
    TextGrid grid = systemsTable();
    ИДДокументы(grid, plan, &codes);
    EXPECT_EQ(column(grid, 1), QStringList({"МСК-50", "МСК-77", "МСК-23"}));
    EXPECT_EQ(column(grid, 2), QStringList({"50.1", "", ""}));

    plan.версия = 6;  // below 8 the codes are never written
    TextGrid older = systemsTable();
    ИДДокументы(older, plan, &codes);
    EXPECT_EQ(column(older, 2), QStringList({"", "", ""}));
}

TEST(CoordinateSystems, RowsAreAddedOnlyAfterData) {
    FakePlan plan;
    plan.addTab("ИсходныеДанные", 1);
    plan.setValue(1, "ИДСистемаКоординат", "МСК-50");
    TextGrid grid = systemsTable({"МСК-77"});
    grid.setRows(3);  // an empty last row is filled rather than followed
    ИДДокументы(grid, plan);
    EXPECT_EQ(column(grid, 1), QStringList({"МСК-77", "МСК-50"}));

    FakePlan missing;  // a field the generation lacks, and a tab of the first instance only
    missing.addTab("ИзмененныеУчастки", 1);
    TextGrid untouched = systemsTable({"МСК-77"});
    ИДДокументы(untouched, missing);
    EXPECT_EQ(untouched.rows(), 2);
}

// The code of a system is the zone code of its row; a description that an older import left in
// that column ("условная") is no code, and neither is a dash.
TEST(CoordinateSystems, TheCodeOfARowIsAZoneCodeOnly) {
    TextGrid grid = systemsTable({"МСК-77", "Местная", "МСК-50", "МСК-23"});
    grid.setText(1, 2, " 77.1 ");
    grid.setText(2, 2, "условная");
    grid.setText(3, 2, "-");
    const struct {
        const char* name;
        const char* code;
    } cases[] = {{"МСК-77", "77.1"}, {"Местная", ""}, {"МСК-50", ""}, {"МСК-23", ""}, {"нет такой", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(КодСистемыИзТаблицы(grid, c.name), c.code) << c.name;
}
