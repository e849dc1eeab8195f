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

// A point is a row that holds either coordinate of a pair, or anything but a designation alone:
// such a row leaving a coordinate empty (blank, "-", dashes and blanks) is named, a row of its Mt
// alone by both coordinates. A row naming a contour and a row with nothing in it are none.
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
              (QStringList{"2:2", "3:3", "4:2", "4:3", "7:2", "7:3", "8:2"}));
}

// In a table of two pairs (existing and refined) each pair is a point of its own: a row without
// one pair is a point that does not exist on that side. A point without either pair that holds
// its Mt is named by its first pair.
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
              (QStringList{"3:3", "3:6", "4:3", "4:4"}));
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

// Which rows of a point table are points: each row of a small table of designation, X, Y, Mt and
// fixing (or of contour, designation, X, Y) is read as a point, a contour marker, a separator, a gap
// or a point that cannot be read (with the cells named), as the caller reads the contours; a
// designation alone or a blank row is a marker or a separator before a contour's first point and
// after its closing row, a point without coordinates or a gap inside a ring, never where the caller
// reads open pieces or the row names another contour.
TEST(PointCoordinates, EachRowOfAPointTableReadsOneWay) {
    using В = ВидСтрокиТочек;
    struct Case {
        const char* name;
        QList<QStringList> rows;  // designation, X, Y, Mt, fixing
        QList<В> kinds;
        QStringList named;  // "row:column" of the cells that make a point unreadable ("=text" when refused)
        ЧтениеКонтуровТочек reading = {};
        int x = 2;  // the X column, Y after it
        std::vector<std::pair<int, int>> contours = {};  // first and last row of each, when given
    };
    const QStringList н1{"н1", "0", "0", "0.1", ""}, н2{"н2", "0", "20", "0.1", ""}, н3{"н3", "20", "20", "", ""},
        н1снова{"н1", "0", "0", "", ""};
    const Case cases[] = {
        {"a closed contour after its marker, then a separator",
         {{":ЗУ1", "", "", "", ""}, н1, н2, н3, н1снова, {"", "", "", "", ""}},
         {В::Маркер, В::Точка, В::Точка, В::Точка, В::Точка, В::Разделитель},
         {}},
        {"a row of its Mt alone inside the contour",
         {н1, н2, {"", "", "", "0.10", ""}, н3, н1снова},
         {В::Точка, В::Точка, В::Нечитаемая, В::Точка, В::Точка},
         {"3:2", "3:3"}},
        {"a row of its fixing alone", {н1, н2, {"", "-", " ", "", "Металлический штырь"}, н3, н1снова},
         {В::Точка, В::Точка, В::Нечитаемая, В::Точка, В::Точка},
         {"3:2", "3:3"}},
        {"a point's name alone between the first point and the closing row",
         {н1, н2, {"н4", "", "", "", ""}, н3, н1снова},
         {В::Точка, В::Точка, В::Нечитаемая, В::Точка, В::Точка},
         {"3:2", "3:3"}},
        {"two points' names alone between the first point and the closing row",
         {н1, н2, {"н4", "", "", "", ""}, н3, {"н5", "", "", "", ""}, {"н6", "20", "0", "", ""}, н1снова},
         {В::Точка, В::Точка, В::Нечитаемая, В::Точка, В::Нечитаемая, В::Точка, В::Точка},
         {"3:2", "3:3", "5:2", "5:3"}, {}, 2, {{1, 7}}},
        {"a point's name alone before a contour's designation stays a designation alone",
         {н1, н2, {"н4", "", "", "", ""}, {":ЗУ1(2)", "", "", "", ""}, н3, н1снова},
         {В::Точка, В::Точка, В::Маркер, В::Маркер, В::Точка, В::Точка},
         {}},
        {"a contour's designation alone after an open chain ends it though a later point closes it",
         {н1, н2, {":ЗУ1(2)", "", "", "", ""}, н3, н1снова},
         {В::Точка, В::Точка, В::Маркер, В::Точка, В::Точка},
         {}, {}, 2, {{1, 2}, {4, 5}}},
        {"a designation alone after a closed contour names the next",
         {н1, н2, н3, н1снова, {":ЗУ1(2)", "", "", "", ""}, {"н5", "50", "50", "", ""}, {"н6", "50", "60", "", ""},
          {"н7", "60", "60", "", ""}, {"н5", "50.00", "50", "", ""}},
         {В::Точка, В::Точка, В::Точка, В::Точка, В::Маркер, В::Точка, В::Точка, В::Точка, В::Точка},
         {}},
        {"a designation alone after an open boundary that no row closes",
         {н1, н2, {":ЗУ2", "", "", "", ""}, {"н5", "50", "50", "", ""}},
         {В::Точка, В::Точка, В::Маркер, В::Точка},
         {}},
        {"a coordinate left empty and a text typing refuses",
         {н1, {"н2", "0", "", "", ""}, {"н3", "2 0000", "20", "", ""}, н1снова},
         {В::Точка, В::Нечитаемая, В::Нечитаемая, В::Точка},
         {"2:3", "3:2=2 0000"}},
        {"a blank row inside a ring is a gap", {н1, н2, {"", "", "", "", ""}, н3, н1снова},
         {В::Точка, В::Точка, В::Пропуск, В::Точка, В::Точка}, {}},
        {"rows of blanks, no-break spaces and dashes inside a ring are gaps",
         {н1, н2, {" ", "\u00a0", "-", "\u00a0", " - "}, {"", "", "", "", "\u00a0"}, н3, н1снова},
         {В::Точка, В::Точка, В::Пропуск, В::Пропуск, В::Точка, В::Точка}, {}},
        {"a blank row after an unclosed ring separates it from the next",
         {н1, н2, н3, {"", "", "", "", ""}, {"н5", "50", "50", "", ""}, {"н6", "50", "60", "", ""},
          {"н7", "60", "60", "", ""}},
         {В::Точка, В::Точка, В::Точка, В::Разделитель, В::Точка, В::Точка, В::Точка}, {}},
        {"a marker after an open chain, a later ring of its own passing its first point",
         {н1, н2, н3, {":ЗУ1", "", "", "", ""}, н3, {"н4", "20", "0", "", ""}, н1снова, н3},
         {В::Точка, В::Точка, В::Точка, В::Маркер, В::Точка, В::Точка, В::Точка, В::Точка}, {}},
        {"a ring touching the open chain at its first point",
         {н1, н2, н3, {"", "", "", "", ""}, н1, {"н5", "-20", "0", "", ""}, {"н6", "-20", "-20", "", ""}},
         {В::Точка, В::Точка, В::Точка, В::Разделитель, В::Точка, В::Точка, В::Точка}, {}},
        {"read as rings, a marker after an open chain ends it though a later piece comes back to its first point",
         {н1, н2, н3, {"(2)", "", "", "", ""}, н3, {"н4", "20", "0", "", ""}, н1снова},
         {В::Точка, В::Точка, В::Точка, В::Маркер, В::Точка, В::Точка, В::Точка}, {}, {}, 2, {{1, 3}, {5, 7}}},
        {"a break before a lone row repeating the first point, the next ring straight after",
         {н1, н2, н3, {"н4", "20", "0", "", ""}, {"", "", "", "", ""}, н1снова, {"н5", "50", "50", "", ""},
          {"н6", "50", "60", "", ""}, {"н7", "60", "60", "", ""}, {"н8", "60", "50", "", ""}, {"н5", "50", "50", "", ""}},
         {В::Точка, В::Точка, В::Точка, В::Точка, В::Пропуск, В::Точка, В::Точка, В::Точка, В::Точка, В::Точка,
          В::Точка},
         {}, {}, 2, {{1, 6}, {7, 11}}},
        {"a marker after an open chain ends it; a gap in the ring after it is a gap",
         {{":ЗУ1", "", "", "", ""}, н1, н2, н3, {":ЗУ1(2)", "", "", "", ""}, н3, н1, {"н4", "20", "0", "", ""},
          {"", "", "", "", ""}, {"н5", "40", "40", "", ""}, н3},
         {В::Маркер, В::Точка, В::Точка, В::Точка, В::Маркер, В::Точка, В::Точка, В::Точка, В::Пропуск, В::Точка,
          В::Точка},
         {}, {}, 2, {{2, 4}, {6, 11}}},
        {"a contour starting with a row of its Mt alone closes at its first point again",
         {{"", "", "", "0.1", ""}, н1, н2, н3, н1снова, {"н5", "50", "50", "", ""}, {"н6", "50", "60", "", ""},
          {"н7", "60", "60", "", ""}},
         {В::Нечитаемая, В::Точка, В::Точка, В::Точка, В::Точка, В::Точка, В::Точка, В::Точка},
         {"1:2", "1:3"}, {}, 2, {{1, 5}, {6, 8}}},
        {"read as open pieces, a marker and a blank row end the piece",
         {н1, н2, н3, {"(2)", "", "", "", ""}, н3, {"н4", "20", "0", "", ""}, н1снова, {"", "", "", "", ""}, н1,
          {"н4", "20", "0", "", ""}},
         {В::Точка, В::Точка, В::Точка, В::Маркер, В::Точка, В::Точка, В::Точка, В::Разделитель, В::Точка, В::Точка},
         {}, {.открытыеКонцы = true}},
        {"a name alone in the contour column ends the contour before it",
         {{"линия", "", "", ""}, {"", "1", "0", "0"}, {"", "2", "0", "20"}, {"", "3", "20", "20"}, {":ЗУ1", "", "", ""},
          {":ЗУ1", "4", "20", "0"}, {":ЗУ1", "1", "0", "0"}},
         {В::Маркер, В::Точка, В::Точка, В::Точка, В::Маркер, В::Точка, В::Точка}, {}, {.графаКонтура = 1}, 3},
        {"a designation alone in the designation column between an open chain and a chain back to its first point",
         {{"", "1", "0", "0"}, {"", "2", "0", "20"}, {"", "3", "20", "20"}, {"", "(2)", "", ""}, {"", "3", "20", "20"},
          {"", "4", "20", "0"}, {"", "1", "0", "0"}},
         {В::Точка, В::Точка, В::Точка, В::Маркер, В::Точка, В::Точка, В::Точка}, {}, {.графаКонтура = 1}, 3,
         {{1, 3}, {5, 7}}},
        {"two chains of one name, a marker between, the second through the first's first point",
         {{"линия", "", "", ""}, {"линия", "1", "0", "0"}, {"линия", "2", "0", "20"}, {"линия", "", "", ""},
          {"линия", "3", "20", "20"}, {"линия", "1", "0", "0"}, {"линия", "4", "20", "0"}},
         {В::Маркер, В::Точка, В::Точка, В::Маркер, В::Точка, В::Точка, В::Точка}, {}, {.графаКонтура = 1}, 3,
         {{2, 3}, {5, 7}}},
        {"a designation alone of the same contour inside its ring is a point without coordinates",
         {{":ЗУ1", "1", "0", "0"}, {":ЗУ1", "2", "0", "20"}, {":ЗУ1", "4", "", ""}, {":ЗУ1", "3", "20", "20"},
          {":ЗУ1", "1", "0", "0"}},
         {В::Точка, В::Точка, В::Нечитаемая, В::Точка, В::Точка}, {"3:3", "3:4"}, {.графаКонтура = 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid grid(static_cast<int>(c.rows.size()) + 1, 6);
        for (int r = 0; r < c.rows.size(); ++r)
            for (int col = 0; col < c.rows[r].size(); ++col)
                grid.setText(r + 1, col + 1, c.rows[r][col]);
        const ТочкиТаблицы points(grid, {{c.x, c.x + 1}}, c.reading);
        QList<В> kinds;
        for (int r = 1; r < grid.rows(); ++r)
            kinds << points.вид(r);
        EXPECT_EQ(kinds, c.kinds);
        QStringList named;
        for (const ЯчейкаНеЧисло& cell : points.нечитаемые())
            named << QStringLiteral("%1:%2%3").arg(cell.строка).arg(cell.графа).arg(cell.текст.isEmpty() ? QString() : u'=' + cell.текст);
        EXPECT_EQ(named, c.named);
        if (!c.contours.empty()) {
            EXPECT_EQ(points.контуры(), c.contours);
        }
        // A point gives its position; no other row gives one.
        for (int r = 1; r < grid.rows(); ++r)
            EXPECT_EQ(points.положение(r).has_value(), points.вид(r) == В::Точка) << r;
    }
}
