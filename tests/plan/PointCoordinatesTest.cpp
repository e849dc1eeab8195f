#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include "model/SectionTable.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDocument.h"
#include "plan/PointCoordinates.h"
#include "plan/TextGrid.h"
#include "support/FixtureDescriptions.h"
#include "support/QtPrinters.h"

namespace {

// The empty coordinates of table `key` holding `rows` (cells from column 1 on), as "row:column".
QStringList пустые(FixtureDescriptions& d, int table, int cols, const QList<QStringList>& rows) {
    PlanDocument plan;
    TextGrid* grid = plan.createGrid(table, static_cast<int>(rows.size()) + 1, cols + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setText(r + 1, c + 1, rows[r][c]);
    QStringList named;
    for (const ЯчейкаНеЧисло& cell : ПустыеКоординаты(plan, d, table)) {
        EXPECT_TRUE(cell.текст.isEmpty());
        named << QStringLiteral("%1:%2").arg(cell.строка).arg(cell.графа);
    }
    return named;
}

}  // namespace

// A point is a row that holds either coordinate of a pair, or, in a table of one pair after the
// designation, its designation and anything else: such a row leaving a coordinate empty (blank,
// "-", dashes and blanks) is named. A row naming a contour and a row with nothing in it are none.
TEST(PointCoordinates, APointLeavingACoordinateEmptyIsNamed) {
    FixtureDescriptions d;
    const int table = d.addField(РазделОбразуемыеУчастки, "Точки", "Таблица", "Точки", "5");
    d.addColumns("Точки", {{.key = "Имя", .caption = "! Обозначение"},
                           {.key = "X", .caption = "! X, м", .format = "00"},
                           {.key = "Y", .caption = "! Y, м", .format = "00"},
                           {.key = "Mt", .caption = "Mt, м", .format = "00"}});
    EXPECT_EQ(пустые(d, table, 4,
                     {{"н1", "10", "20", "0.1"},
                      {"н2", "", "20", ""},
                      {"н3", "10", "-", ""},
                      {"н4", " - ", "  ", "0.1"},
                      {":ЗУ1(2)", "", "", ""},
                      {"", "", "", ""},
                      {"", "", "", "0.1"},
                      {"", "", "5", ""}}),
              (QStringList{"2:2", "3:3", "4:2", "4:3", "8:2"}));
}

// In a table of two pairs (existing and refined) each pair is a point of its own: a row without
// one pair is a point that does not exist on that side.
TEST(PointCoordinates, EachPairOfATwoPairTableStandsAlone) {
    FixtureDescriptions d;
    const int table = d.addField(РазделУточняемыеУчастки, "Точки", "Таблица", "Точки", "5");
    d.addColumns("Точки", {{.key = "Имя", .caption = "! Обозначение"},
                           {.key = "Уточ", .caption = "Обозначение уточняемых точек"},
                           {.key = "XS", .caption = "X сущ, м", .format = "00"},
                           {.key = "YS", .caption = "Y сущ, м", .format = "00"},
                           {.key = "X", .caption = "X уточ, м", .format = "00"},
                           {.key = "Y", .caption = "Y уточ, м", .format = "00"},
                           {.key = "Mt", .caption = "Mt, м", .format = "00"}});
    EXPECT_EQ(пустые(d, table, 7,
                     {{"1", "", "10", "20", "-", "-", "0.1"},
                      {"н2", "", "", "", "10", "20", "0.1"},
                      {"3", "", "", "20", "10", "", ""},
                      {"4", "", "", "", "", "", "0.1"}}),
              (QStringList{"3:3", "3:6"}));
}

// Columns that are no coordinates (no two decimals, or not captioned X then Y) are never named.
TEST(PointCoordinates, OnlyCoordinateColumnsCount) {
    FixtureDescriptions d;
    const int table = d.addField(РазделОбразуемыеУчастки, "Стороны", "Таблица", "Стороны", "5");
    d.addColumns("Стороны", {{.key = "От", .caption = "от т."},
                             {.key = "Длина", .caption = "Горизонтальное проложение (S), м", .format = "00"},
                             {.key = "X", .caption = "X, м"},
                             {.key = "Y", .caption = "Y, м"}});
    EXPECT_TRUE(пустые(d, table, 4, {{"н1", "", "10", ""}, {"н2", "5", "", "7"}}).isEmpty());
}
