#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <utility>
#include <vector>

#include "officetable/OfficeTable.h"
#include "support/QtPrinters.h"

namespace {

// The hairline column LibreOffice writes where the cell edges of two rows miss each other by a
// few twips ("0*") is no column: the cells that reach over it keep their columns, a merged cell
// that begins in it begins in the next, and merged cells are as wide as the columns they cover.
TEST(OfficeTableText, AHairlineColumnIsNoColumn) {
    const auto table = ЧтениеТаблицыОфиса::ИзHtml(
        "<table><col width=\"38*\"/><col width=\"90*\"/><col width=\"0*\"/><col width=\"77*\"/>"
        "<col width=\"51*\"/>"
        "<tr><td>н1</td><td colspan=2>10</td><td>20</td><td>0.1</td></tr>"
        "<tr><td colspan=2>н2</td><td colspan=2>21</td><td>0.1</td></tr>"
        "<tr><td rowspan=2 colspan=2>н3</td><td colspan=2>22</td><td>0.1</td></tr>"
        "<tr><td colspan=2>23</td><td>0.1</td></tr></table>");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Строки, (std::vector<QStringList>{{"н1", "10", "20", "0.1"},
                                                       {"н2", "", "21", "0.1"},
                                                       {"н3", "", "22", "0.1"},
                                                       {"", "", "23", "0.1"}}));
    ASSERT_TRUE(table->Закрыта(2, 2));
    EXPECT_EQ(table->Закрыта(2, 2)->Столбцов, 2);
    EXPECT_FALSE(table->Закрыта(2, 3));
    ASSERT_TRUE(table->Закрыта(4, 1));
    EXPECT_EQ(table->Закрыта(4, 1)->Текст, "н3");
    EXPECT_EQ(table->Закрыта(4, 1)->Столбцов, 2);
    EXPECT_FALSE(table->Закрыта(4, 3));
}

TEST(OfficeTableText, CsvAndHtmlTables) {
    const ТаблицаОфиса csv = ЧтениеТаблицыОфиса::ИзCsv("a,\"b,c\",\"d\"\"e\"\r\n1,\"x\ny\",3\n,,\n");
    EXPECT_EQ(csv.ЧислоСтрок(), 3);
    EXPECT_EQ(csv.Строки[0], (QStringList{"a", "b,c", "d\"e"}));
    EXPECT_EQ(csv.Строки[1], (QStringList{"1", "x\ny", "3"}));
    EXPECT_EQ(csv.Строки[2], (QStringList{"", "", ""}));

    EXPECT_FALSE(ЧтениеТаблицыОфиса::ИзHtml("<html><body><p>нет</p></body></html>"));
    const auto html = ЧтениеТаблицыОфиса::ИзHtml(
        "<html><body><div><table><tr><td><table><tr><td>вложенная</td></tr></table></td></tr></table></div>"
        "<table><tr><td><p>н1</p>\n<p> 2 </p></td><td>1&nbsp;234,5</td></tr>"
        "<tbody><tr><td>x</td><td colspan=2>y</td><td>z</td></tr></tbody></table></body></html>");
    ASSERT_TRUE(html);
    // The first table lies in no other; the nested one is part of its cell.
    ASSERT_EQ(html->ЧислоСтрок(), 1);
    EXPECT_EQ(html->Ячейка(1, 1), "вложенная");
    const auto second = ЧтениеТаблицыОфиса::ИзHtml(
        "<table><tr><td><p>н1</p>\n<p> 2 </p></td><td>1&nbsp;234,5</td></tr>"
        "<tbody><tr><td>x</td><td colspan=2>y</td><td>z</td></tr></tbody></table>");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ЧислоСтрок(), 2);
    // Cells by grid column: "y" spans columns 2 and 3, so "z" stands in column 4.
    EXPECT_EQ(second->ЧислоСтолбцов(), 4);
    EXPECT_EQ(second->Ячейка(1, 1), "н1\r2");
    EXPECT_EQ(second->Ячейка(1, 2), "1\u00a0234,5");
    EXPECT_EQ(second->Строки[1], (QStringList{"x", "y", "", "z"}));
    EXPECT_EQ(second->Ячейка(1, 3), "");
    ASSERT_TRUE(second->Закрыта(2, 3));
    EXPECT_EQ(second->Закрыта(2, 3)->Текст, "y");
    EXPECT_EQ(second->Закрыта(2, 3)->Столбцов, 2);
    EXPECT_FALSE(second->Закрыта(2, 2));
    EXPECT_FALSE(second->Закрыта(2, 4));
    // A merged cell's text stands in its first row and column; every place it covers, in its row
    // and the rows below, is an empty cell, so that the later cells keep their columns.
    struct Case {
        const char* html;
        std::vector<QStringList> rows;
    };
    const Case merged[] = {
        {"<table><tr><td rowspan=2>н1</td><td>6543210,50</td><td>1234567,50</td><td>0,20</td></tr>"
         "<tr><td>6543216,50</td><td>1234573,50</td><td>0,20</td></tr>"
         "<tr><td>н2</td><td>6543220,50</td><td>1234580,50</td><td>0,20</td></tr></table>",
         {{"н1", "6543210,50", "1234567,50", "0,20"},
          {"", "6543216,50", "1234573,50", "0,20"},
          {"н2", "6543220,50", "1234580,50", "0,20"}}},
        {"<table><tr><td>1</td><td rowspan=3>н1</td><td>10</td></tr><tr><td>2</td><td>11</td></tr>"
         "<tr><td>3</td><td>12</td></tr><tr><td>4</td><td>н2</td><td>13</td></tr></table>",
         {{"1", "н1", "10"}, {"2", "", "11"}, {"3", "", "12"}, {"4", "н2", "13"}}},
        {"<table><tr><td rowspan=\"2\" colspan=\"2\">контур 1</td><td>10</td></tr><tr><td>11</td></tr>"
         "<tr><td>a</td><td>b</td><td>12</td></tr></table>",
         {{"контур 1", "", "10"}, {"", "", "11"}, {"a", "b", "12"}}},
        // A data cell merged over the number and X columns: X and Y stay in their columns.
        {"<table><tr><td>н1</td><td>6543210,50</td><td>1234567,50</td><td>0,20</td></tr>"
         "<tr><td colspan=2>н2 6543219,22</td><td>1234619,22</td><td>0,30</td></tr></table>",
         {{"н1", "6543210,50", "1234567,50", "0,20"}, {"н2 6543219,22", "", "1234619,22", "0,30"}}},
        // A span wider than any row is cut at its limit, and a plain cell after it finds the row
        // full: no row is wider than the limit.
        {"<table><tr><td colspan=99999>a</td><td>b</td></tr></table>",
         {[] {
             QStringList row{"a"};
             for (int k = 1; k < 1000; ++k)
                 row << "";
             return row;
         }()}},
        // Cells merged from above that fill the row to its limit leave no room for the row's own.
        {"<table><tr><td colspan=1000 rowspan=2>a</td></tr><tr><td>b</td><td>c</td></tr></table>",
         {[] {
              QStringList row{"a"};
              for (int k = 1; k < 1000; ++k)
                  row << "";
              return row;
          }(),
          QStringList(1000, QString())}},
        // Covered cells at the row's end, and a span beyond the table's rows.
        {"<table><tr><td>н1</td><td rowspan=2>x</td><td rowspan=9>y</td></tr><tr><td>н2</td></tr></table>",
         {{"н1", "x", "y"}, {"н2", "", ""}}},
    };
    for (const Case& c : merged) {
        SCOPED_TRACE(c.html);
        const auto table = ЧтениеТаблицыОфиса::ИзHtml(c.html);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->Строки, c.rows);
    }
    // The places a cell merged over rows and columns covers know it.
    const auto wide = ЧтениеТаблицыОфиса::ИзHtml(merged[2].html);
    ASSERT_TRUE(wide);
    for (const auto& [r, c] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{2, 2}}) {
        ASSERT_TRUE(wide->Закрыта(r, c)) << r << c;
        EXPECT_EQ(wide->Закрыта(r, c)->Текст, "контур 1");
        EXPECT_EQ(wide->Закрыта(r, c)->Столбцов, 2);
    }
    EXPECT_FALSE(wide->Закрыта(1, 1));
    EXPECT_FALSE(wide->Закрыта(3, 1));
}

// A crafted document: one cell merged over a thousand columns and 65,536 rows above twenty
// thousand empty rows (a file of a few hundred kilobytes) would cover twenty million places. The
// table is refused as too large once its covered places pass their limit, rows and columns
// counted together, and the refusal names the document.
TEST(OfficeTableText, ATableWhoseMergedCellsCoverTooManyPlacesIsRefused) {
    QByteArray crafted = "<table><tr><td colspan=\"1000\" rowspan=\"65536\">x</td></tr>";
    for (int r = 0; r < 20000; ++r)
        crafted += "<tr></tr>";
    crafted += "</table>";
    bool tooLarge = false;
    EXPECT_FALSE(ЧтениеТаблицыОфиса::ИзHtml(crafted, &tooLarge));
    EXPECT_TRUE(tooLarge);

    // Neither a limit of rows nor one of columns alone: a narrow tall span and a wide short one
    // of the same number of places as a table a user has both read whole.
    for (const QByteArray& fine : {QByteArray("<table><tr><td rowspan=\"65536\">x</td></tr>") +
                                       QByteArray("<tr><td>y</td></tr>").repeated(5000) + "</table>",
                                   QByteArray("<table><tr><td colspan=\"1000\" rowspan=\"100\">x</td></tr>") +
                                       QByteArray("<tr></tr>").repeated(99) + "</table>"}) {
        tooLarge = true;
        const auto table = ЧтениеТаблицыОфиса::ИзHtml(fine, &tooLarge);
        EXPECT_FALSE(tooLarge);
        ASSERT_TRUE(table);
        EXPECT_GE(table->ЧислоСтрок(), 100);
    }

    const QString refusal = ЧтениеТаблицыОфиса::ТаблицаСлишкомВелика("Координаты.docx");
    EXPECT_TRUE(refusal.startsWith("Первая таблица документа \"Координаты.docx\" слишком велика")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("Таблица не прочитана.")) << refusal.toStdString();
}

}  // namespace
