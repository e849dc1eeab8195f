#include <gtest/gtest.h>

#include <algorithm>

#include "coordimport/CoordinateImportRun.h"
#include "coordimport/ObjectFileReader.h"
#include "coordimport/OfficeTableReaders.h"
#include "geometry/InsertOptions.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

namespace {
namespace office_readers_test {

struct Прогон {
    ПараметрыВставки options;
    ОкноИмпортаТочек window;  // no dialog: the test gives what a dialog would
    ПрогонИмпортаТочек run{options, window};
    QStringList точки() const {
        QStringList out;
        for (const ТочкаЧертежа& p : run.Набор.ТочкиЧертежа)
            out << QString("%1 %2 %3").arg(p.Обозначение).arg(p.X, 0, 'f', 2).arg(p.Y, 0, 'f', 2);
        return out;
    }
};

// A word-processor table of `rows` rows: designation, X, Y.
ТаблицаОфиса таблица(int rows) {
    ТаблицаОфиса table;
    for (int r = 1; r <= rows; ++r)
        table.Строки.push_back({QString::number(r), QString("%1,5").arg(100 + r), QString("%1").arg(200 + r)});
    return table;
}

}  // namespace office_readers_test

TEST(WordTableReader, RowsFromTheFirstRowToTheEndAndTheLastRowLowered) {
    using office_readers_test::Прогон;
    for (const bool toEnd : {true, false}) {
        SCOPED_TRACE(toEnd);
        ScriptedPrompter prompter;
        НастройкиИмпортаТаблиц settings;
        settings.ИмпортДоПустойСтроки = toEnd;
        Прогон p;
        ЧтениеТаблицыWord::ПрочитатьТаблицу(office_readers_test::таблица(10), settings, p.run);
        EXPECT_EQ(p.точки(), (QStringList{"4 104.50 204.00", "5 105.50 205.00", "6 106.50 206.00", "7 107.50 207.00",
                                          "8 108.50 208.00", "9 109.50 209.00", "10 110.50 210.00"}));
        EXPECT_EQ(settings.ИмпортТаблицыСтроки[1], 10);
        EXPECT_TRUE(prompter.shown().isEmpty());
    }
}

TEST(WordTableReader, WarningsSayWhatIsWrongAndReadNothing) {
    using office_readers_test::Прогон;
    struct Case {
        std::array<int, 3> columns;
        int first;
        bool table;
        QString message;
    };
    const Case cases[] = {
        {{2, 3, 1}, 4, false, "В данном документе нет таблиц."},
        {{2, 3, 1}, 11, true, "Номер начальной строки больше количества строк в таблице."},
        {{4, 3, 1}, 4, true, "Номер столбца X больше количества столбцов в таблице."},
        {{2, 4, 1}, 4, true, "Номер столбца Y больше количества столбцов в таблице."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ScriptedPrompter prompter;
        НастройкиИмпортаТаблиц settings;
        settings.ИмпортWordСтолбцы = c.columns;
        settings.ИмпортТаблицыСтроки[0] = c.first;
        Прогон p;
        ЧтениеТаблицыWord::ПрочитатьТаблицу(
            c.table ? std::optional<ТаблицаОфиса>(office_readers_test::таблица(10)) : std::nullopt, settings, p.run);
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_TRUE(p.точки().isEmpty());
    }
}

TEST(WordTableReader, CellsAreCleanedEmptyRowsGiveNoPointAndUnreadableRowsAreNamed) {
    using office_readers_test::Прогон;
    ТаблицаОфиса table;
    table.Строки = {{"н1", "1\u00a0234\u00a0567,89", "2 345,5"},
                    {"н2\r\x07", "", ""},
                    {"н3", "5", ""},
                    {"a\rb", "1", "2", "extra"},
                    {"", "x", "y"}};
    НастройкиИмпортаТаблиц settings;
    settings.ИмпортТаблицыСтроки[0] = 1;
    // A designation column beyond the table gives empty designations, without a message.
    for (const int nameColumn : {1, 9}) {
        SCOPED_TRACE(nameColumn);
        ScriptedPrompter prompter;
        settings.ИмпортWordСтолбцы = {2, 3, nameColumn};
        Прогон p;
        ЧтениеТаблицыWord::ПрочитатьТаблицу(table, settings, p.run);
        const QString first = nameColumn == 1 ? "н1" : "", fourth = nameColumn == 1 ? "ab" : "";
        // No point at (0, 0) or at Y 0: a row with a designation only, an empty Y and words
        // are named; a row with nothing at all is no fault.
        EXPECT_EQ(p.точки(), (QStringList{first + " 1234567.89 2345.50", fourth + " 1.00 2.00"}));
        EXPECT_EQ(p.run.ПропущенныеСтроки, nameColumn == 1 ? (std::vector<int>{2, 3, 5}) : (std::vector<int>{3, 5}));
        EXPECT_EQ(p.run.МестоСтрок, "первая таблица");
        EXPECT_TRUE(prompter.shown().isEmpty());
    }
}

TEST(SheetReader, ToTheFirstEmptyRowOrToTheLastRowNamingRowsThatDoNotRead) {
    using office_readers_test::Прогон;
    ТаблицаОфиса sheet;
    sheet.Строки = {{"№", "X", "Y"},
                    {"1", "10.5", "20"},
                    {"2", "11,5", "21"},
                    {"", "99", ""},
                    {"н4", "", ""},
                    {"5", "\"15\"", "25"},
                    {"6", "1O6", "26"},
                    {"7", "6 543 210,25", " 27 "},
                    {"", "", ""},
                    {"9", "19", "29"}};
    НастройкиИмпортаТаблиц settings;
    settings.ИмпортТаблицыСтроки = {1, 100};
    ScriptedPrompter prompter;
    Прогон open;
    open.run.Лист = "Лист1";
    ЧтениеТаблицыExcel::ПрочитатьЛист(sheet, settings, open.run);
    // The header names the columns and is no row passed over; a row with X only, a
    // designation-only row and a typo are named, not points at 0; the empty row 9 ends the
    // reading, and the point below it is said and counted.
    const QStringList read{"1 10.50 20.00", "2 11.50 21.00", "5 15.00 25.00", "7 6543210.25 27.00"};
    EXPECT_EQ(open.точки(), read);
    EXPECT_EQ(open.run.ПропущенныеСтроки, (std::vector<int>{4, 5, 7}));
    EXPECT_EQ(open.run.непрочитанныеСтроки, (std::vector<int>{10}));
    // The point of row 8 lies thousands of kilometres from the others.
    EXPECT_EQ(open.run.точкиВдали, (std::vector<int>{8}));
    EXPECT_EQ(open.run.МестоСтрок, "лист \"Лист1\"");
    EXPECT_EQ(prompter.texts(), QStringList{"Чтение остановлено на пустой строке 9; ниже есть данные."});
    prompter.clear();
    // Up to row 10 the empty row is passed over.
    settings.ИмпортДоПустойСтроки = false;
    settings.ИмпортТаблицыСтроки = {2, 10};
    Прогон bounded;
    ЧтениеТаблицыExcel::ПрочитатьЛист(sheet, settings, bounded.run);
    EXPECT_EQ(bounded.точки(), read + QStringList{"9 19.00 29.00"});
    EXPECT_EQ(bounded.run.ПропущенныеСтроки, (std::vector<int>{4, 5, 7}));
    EXPECT_TRUE(prompter.shown().isEmpty());
    // Letters that name no column give empty cells; "AB" is a column.
    EXPECT_EQ(ТаблицаОфиса::НомерСтолбца("AB"), 28);
    EXPECT_EQ(ТаблицаОфиса::НомерСтолбца(""), 0);
    EXPECT_EQ(sheet.ЯчейкаЛиста("", 2), "");
    EXPECT_EQ(sheet.ЯчейкаЛиста("b", 2), "10.5");
}

// A sheet's hidden rows give their points and are named after the numbering, one row in the
// singular; an .xls whose merges could not be read says that its covered designations were not
// taken.
TEST(SheetReader, HiddenRowsAndUnreadMergesAreNamed) {
    using office_readers_test::Прогон;
    struct Случай {
        std::vector<int> hidden;
        bool mergesUnread;
        QString said;
    };
    const Случай cases[] = {
        {{3}, false, "Файл \"каталог.xls\": скрытая строка: 3 импортирована наравне с остальными."},
        {{2, 3, 9}, true,
         "Файл \"каталог.xls\": скрытые строки: 2, 3 импортированы наравне с остальными; объединенные ячейки этого "
         "файла не прочитаны: обозначения строк, закрытых ими, не взяты из них."},
    };
    for (const Случай& c : cases) {
        ТаблицаОфиса sheet;
        sheet.Строки = {{"№", "X", "Y"}, {"1", "10", "20"}, {"2", "11", "21"}, {"3", "12", "22"}};
        sheet.СкрытыеСтроки = c.hidden;
        sheet.ОбъединенияНеПрочитаны = c.mergesUnread;
        НастройкиИмпортаТаблиц settings;
        settings.ИмпортТаблицыСтроки = {2, 100};
        ScriptedPrompter prompter;
        Прогон p;
        p.run.Путь = "/tmp/каталог.xls";
        ЧтениеТаблицыExcel::ПрочитатьЛист(sheet, settings, p.run);
        EXPECT_EQ(p.точки(), (QStringList{"1 10.00 20.00", "2 11.00 21.00", "3 12.00 22.00"}));
        ASSERT_TRUE(p.run.СказатьПослеНумерации);
        p.run.СказатьПослеНумерации(p.run.Набор.ТочкиЧертежа);
        EXPECT_EQ(prompter.texts(), QStringList{c.said});
    }
}

// A catalogue whose points are merged over two rows, as a sheet's CSV gives it: the point's
// number, X and Y in its first row, the side's length in the lower row, the covered cells empty.
TEST(SheetReader, PointsOverTwoRowsAreReadToTheRowEmptyInEveryColumn) {
    using office_readers_test::Прогон;
    struct Case {
        const char* name;
        std::vector<QStringList> rows;
        QStringList points;
        QStringList warnings;
    };
    const Case cases[] = {
        {"two rows a point",
         {{"№", "X", "Y", "Длина"},
          {"1", "100", "200", ""},
          {"", "", "", "10.00"},
          {"2", "110", "200", ""},
          {"", "", "", "10.00"},
          {"3", "110", "210", ""},
          {"", "", "", "14.14"},
          {"", "", "", ""},
          {"Итого", "", "", "34.14"}},
         {"1 100.00 200.00", "2 110.00 200.00", "3 110.00 210.00"},
         {}},
        {"one point over two rows in the middle",
         {{"№", "X", "Y", "Примечание"},
          {"1", "100", "200", ""},
          {"2", "110", "200", ""},
          {"", "", "", "знак утрачен"},
          {"3", "110", "210", ""}},
         {"1 100.00 200.00", "2 110.00 200.00", "3 110.00 210.00"},
         {}},
        {"a row empty in every column above coordinates",
         {{"№", "X", "Y", "Примечание"},
          {"1", "100", "200", ""},
          {"2", "110", "200", ""},
          {"", "", "", ""},
          {"3", "110", "210", ""}},
         {"1 100.00 200.00", "2 110.00 200.00"},
         {"Чтение остановлено на пустой строке 4; ниже есть данные."}},
    };
    НастройкиИмпортаТаблиц settings;
    settings.ИмпортТаблицыСтроки = {2, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompter;
        ТаблицаОфиса sheet;
        sheet.Строки = c.rows;
        Прогон p;
        ЧтениеТаблицыExcel::ПрочитатьЛист(sheet, settings, p.run);
        EXPECT_EQ(p.точки(), c.points);
        EXPECT_TRUE(p.run.ПропущенныеСтроки.empty());
        EXPECT_EQ(prompter.texts(), c.warnings);
    }
}

// A designation cell covered by a merged cell: the text of a cell merged over rows in that column
// only is taken for a point at the merged cell's place (one designation names one place), not for
// a point elsewhere, which is left to the numbering; a wider cell leaves the designation empty;
// all are named once the points are numbered, with the number given.
TEST(WordTableReader, ACoveredDesignationTakesTheTextOfACellMergedInItsColumnOnlyAtItsPlace) {
    using office_readers_test::Прогон;
    const auto table = ЧтениеТаблицыОфиса::ИзHtml(
        "<table><tr><td>N</td><td>Прим.</td><td>X</td><td>Y</td></tr>"
        "<tr><td rowspan=4>н1</td><td>a</td><td>10</td><td>20</td></tr>"
        "<tr><td>b</td><td>10,0</td><td>20,00</td></tr>"
        "<tr><td>c</td><td>11</td><td>21</td></tr>"
        "<tr><td>d</td><td></td><td></td></tr>"
        "<tr><td rowspan=2 colspan=2>н2 (пункт)</td><td>12</td><td>22</td></tr>"
        "<tr><td>13</td><td>23</td></tr></table>");
    ASSERT_TRUE(table);
    struct Case {
        int numbering;
        QString elsewhere;
    };
    for (const Case& c : {Case{1, "точке в строке 4 дан номер н7"}, Case{0, "обозначение оставлено пустым"}}) {
        SCOPED_TRACE(c.numbering);
        ScriptedPrompter prompter;
        НастройкиИмпортаТаблиц settings;
        settings.ИмпортWordСтолбцы = {3, 4, 1};
        settings.ИмпортТаблицыСтроки[0] = 2;
        Прогон p;
        p.run.Параметры.ИмпортНумерация = c.numbering;
        p.run.Путь = "/tmp/каталог.docx";
        ЧтениеТаблицыWord::ПрочитатьТаблицу(table, settings, p.run);
        // Row 5 holds a remark only: no point, and no designation named for it.
        EXPECT_EQ(p.точки(), (QStringList{"н1 10.00 20.00", "н1 10.00 20.00", " 11.00 21.00", "н2 (пункт) 12.00 22.00",
                                          " 13.00 23.00"}));
        EXPECT_TRUE(p.run.ПропущенныеСтроки.empty());
        // The warning waits for the numbering, which gives the point of row 4 its number.
        EXPECT_TRUE(prompter.texts().isEmpty());
        ASSERT_TRUE(p.run.СказатьПослеНумерации);
        for (ТочкаЧертежа& point : p.run.Набор.ТочкиЧертежа)
            if (point.СтрокаТаблицы == 4 && c.numbering != 0)
                point.Обозначение = "н7";
        p.run.СказатьПослеНумерации(p.run.Набор.ТочкиЧертежа);
        EXPECT_EQ(prompter.texts(),
                  QStringList{"Файл \"каталог.docx\", первая таблица: обозначение точки в строке 3 закрыто "
                              "объединенной ячейкой и взято из нее; обозначение точки в строке 4 закрыто объединенной "
                              "ячейкой над точкой в другом месте и не взято из нее: " +
                              c.elsewhere +
                              "; обозначение точки в строке 7 закрыто объединенной ячейкой шире столбца обозначения и "
                              "оставлено пустым."});
    }
}

// Several rows under one merged designation at other places: the warning gives each the number
// the numbering gave its point, and names a point the numbering left without one.
TEST(WordTableReader, TheWarningOfCoveredRowsGivesTheNumberOfEachPoint) {
    using office_readers_test::Прогон;
    const auto table = ЧтениеТаблицыОфиса::ИзHtml(
        "<table><tr><td>N</td><td>X</td><td>Y</td></tr>"
        "<tr><td rowspan=3>н1</td><td>10</td><td>20</td></tr>"
        "<tr><td>11</td><td>21</td></tr>"
        "<tr><td>12</td><td>22</td></tr></table>");
    ASSERT_TRUE(table);
    struct Case {
        QString row4;
        QString said;
    };
    for (const Case& c : {Case{"н4", "точкам в строках 3, 4 даны номера н3, н4"},
                          Case{"", "точке в строке 3 дан номер н3, обозначение точки в строке 4 оставлено пустым"}}) {
        SCOPED_TRACE(c.row4.toStdString());
        ScriptedPrompter prompter;
        НастройкиИмпортаТаблиц settings;
        settings.ИмпортWordСтолбцы = {2, 3, 1};
        settings.ИмпортТаблицыСтроки[0] = 2;
        Прогон p;
        p.run.Путь = "/tmp/каталог.docx";
        ЧтениеТаблицыWord::ПрочитатьТаблицу(table, settings, p.run);
        ASSERT_TRUE(p.run.СказатьПослеНумерации);
        // The numbering moves the points (a contour is turned to start at its first point).
        std::reverse(p.run.Набор.ТочкиЧертежа.begin(), p.run.Набор.ТочкиЧертежа.end());
        for (ТочкаЧертежа& point : p.run.Набор.ТочкиЧертежа)
            if (point.СтрокаТаблицы > 0)
                point.Обозначение = point.СтрокаТаблицы == 3 ? "н3" : c.row4;
        p.run.СказатьПослеНумерации(p.run.Набор.ТочкиЧертежа);
        EXPECT_EQ(prompter.texts(), QStringList{"Файл \"каталог.docx\", первая таблица: обозначение точки в строках 3, "
                                                "4 закрыто объединенной ячейкой над точкой в другом месте и не взято "
                                                "из нее: " +
                                                c.said + "."});
    }
}

// A word-processor row whose data cell spans the number and X columns gives no point from the
// shifted cells: X is empty and the row is named.
TEST(WordTableReader, ACellMergedOverColumnsLeavesTheRowUnreadable) {
    using office_readers_test::Прогон;
    const auto table = ЧтениеТаблицыОфиса::ИзHtml(
        "<table><tr><td>н1</td><td>6543210,50</td><td>1234567,50</td><td>0,20</td></tr>"
        "<tr><td colspan=2>н2 6543219,22</td><td>1234619,22</td><td>0,30</td></tr>"
        "<tr><td>н3</td><td>6543230,50</td><td>1234580,50</td><td>0,20</td></tr></table>");
    ScriptedPrompter prompter;
    НастройкиИмпортаТаблиц settings;
    settings.ИмпортТаблицыСтроки[0] = 1;
    Прогон p;
    ЧтениеТаблицыWord::ПрочитатьТаблицу(table, settings, p.run);
    EXPECT_EQ(p.точки(), (QStringList{"н1 6543210.50 1234567.50", "н3 6543230.50 1234580.50"}));
    EXPECT_EQ(p.run.ПропущенныеСтроки, (std::vector<int>{2}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST(ObjectFileReader, HeaderTestsAndPlots) {
    struct Case {
        QStringList lines;
        QString refusal;
        int plots;
    };
    const Case cases[] = {
        {{"тессера 5", "Обратная", "\"УЧ\",1", "Первый"}, "", 1},
        {{" ТЕССЕРА", "ОБРАТНАЯ"}, ЧтениеФайлаОбъектов::НеФайлПрограммы, 0},
        {{}, ЧтениеФайлаОбъектов::НеФайлПрограммы, 0},
        {{"ТЕССЕРА", "ОБРАТНАЯ "}, ЧтениеФайлаОбъектов::НеОбратная, 0},
        {{"ТЕССЕРА", "ПРЯМАЯ"}, ЧтениеФайлаОбъектов::НеОбратная, 0},
        {{"ТЕССЕРА"}, ЧтениеФайлаОбъектов::НеОбратная, 0},
        {{"ТЕССЕРА", "ОБРАТНАЯ", "\"ТЧ\",1,0,1,2,0,н1"}, ЧтениеФайлаОбъектов::НетУчастков, 0},
        {{"ТЕССЕРА", "ОБРАТНАЯ", "\"УЧ\",1", "А", "\"уч\",2", "Б", "\"УЧ\",\"3\"", "В", "\"УЧ\",-4"}, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join("|").toStdString());
        const auto parsed = ЧтениеФайлаОбъектов::Участки(c.lines);
        EXPECT_EQ(parsed.Отказ.value_or(QString()), c.refusal);
        EXPECT_EQ(static_cast<int>(parsed.Участки.size()), c.plots);
    }
    const auto three = ЧтениеФайлаОбъектов::Участки(
        {"ТЕССЕРА", "ОБРАТНАЯ", "\"УЧ\",1", "А", "\"УЧ\",\"3\"", "Б", "\"УЧ\",-4,x", "В"});
    ASSERT_EQ(three.Участки.size(), 3u);
    EXPECT_EQ(three.Участки[0].Имя, "А");
    EXPECT_EQ(three.Участки[1].Номер, 0);
    EXPECT_EQ(three.Участки[2].Номер, -4);
    // A plot record on the last line has an empty name.
    EXPECT_EQ(ЧтениеФайлаОбъектов::Участки({"ТЕССЕРА", "ОБРАТНАЯ", "\"УЧ\",7"}).Участки.at(0).Имя, "");
}

TEST(ObjectFileReader, ThePointsOfTheChosenPlotInFileOrder) {
    using office_readers_test::Прогон;
    const QStringList lines{"ТЕССЕРА",          "ОБРАТНАЯ",   "\"ТЧ\",2,0,5.5,6.5,0,\"a\"", "\"УЧ\",1",
                            "Первый",           "\"ТЧ\",1,0,1,2,0,н1", "\"УЧ\",2", "Второй",
                            "\"ТЧ\",\"2\",0,3,4,0,\"н2\",x", "\"ТЧ\",2,0,7", "\"ТЧ\",abc,0,9,9,0,z"};
    Прогон p;
    ЧтениеФайлаОбъектов::Точки(lines, 2, p.run);
    // The record without its Y is named by its line, not a point at Y 0.
    EXPECT_EQ(p.точки(), (QStringList{"a 5.50 6.50", "н2 3.00 4.00"}));
    EXPECT_EQ(p.run.ПропущенныеСтроки, (std::vector<int>{10}));
}

}  // namespace
