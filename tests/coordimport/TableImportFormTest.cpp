/*
 * Checks the table import form without opening a window: the refusals of OK, loading and storing,
 * the filter for typed keys and the number of a chosen plot. A form is built from a mode and a
 * settings object, its fields are then set as a user would edit them, and OK(settings) either
 * returns a message or writes the fields back. The settings object is what carries values from one
 * form to the next.
 */
#include <gtest/gtest.h>

#include <utility>

#include "coordimport/TableImportForm.h"
#include "support/QtPrinters.h"

namespace {

TEST(TableImportForm, TheNineChecksOfOkInTheirOrder) {
    struct Case {
        РежимТаблицы mode;
        std::array<QString, 3> columns;
        QString first;
        QString last;
        bool toEnd;
        QString message;
    };
    const РежимТаблицы W = РежимТаблицы::Word, E = РежимТаблицы::Excel;
    // Several rows break more than one rule, and the expected message shows which check comes
    // first. With columns B, B and first row 0 the coinciding columns are reported, not the row;
    // with B, ABC, ABCD the Y name comes before the designation name. The Word row 2, 2, 2 is
    // refused for its first row 65537, so equal X and Y columns are not reported in that mode. Row
    // 65536 is accepted and 65537 is not.
    const Case cases[] = {
        {W, {"0", "3", "1"}, "4", "100", true, "Не выбран столбец для ввода координаты X."},
        {W, {"", "", ""}, "0", "0", false, "Не выбран столбец для ввода координаты X."},
        {W, {"2", " ", "1"}, "4", "100", true, "Не выбран столбец для ввода координаты Y."},
        {E, {" ", "C", "A"}, "4", "100", true, "Не выбран столбец для ввода координаты X."},
        {E, {"B", "", "A"}, "4", "100", true, "Не выбран столбец для ввода координаты Y."},
        {E, {"ABC", "C", "A"}, "4", "100", true, "Некорректное наименование столбца для ввода координаты X."},
        {E, {"B", "ABC", "ABCD"}, "4", "100", true, "Некорректное наименование столбца для ввода координаты Y."},
        {E, {"B", "C", "ABC"}, "4", "100", true,
         "Некорректное наименование столбца для ввода наименований точек."},
        {E, {"B", "B", "A"}, "0", "100", true, "Столбцы для ввода координат X и Y совпадают."},
        {E, {"AB", "C", ""}, "0", "100", true, "Некорректный номер начальной строки."},
        {W, {"2", "2", "2"}, "65537", "100", true, "Некорректный номер начальной строки."},
        {W, {"2", "3", "9"}, "4", "65537", false, "Некорректный номер конечной строки."},
        {W, {"2", "3", "1"}, "4", "0", false, "Некорректный номер конечной строки."},
        {E, {"B", "C", "A"}, "40", "10", false, "Номер конечной строки меньше, чем номер начальной строки."},
        // The last row counts only under "до строки:".
        {E, {"B", "C", "A"}, "40", "0", true, ""},
        {W, {"2", "3", "0"}, "65536", "65536", false, ""},
        {E, {"AB", "C", "A"}, "4", "100", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.columns[0] + "|" + c.columns[1] + "|" + c.columns[2] + " " + c.first + "-" + c.last)
                         .toStdString());
        НастройкиИмпортаТаблиц settings;
        ФормаEx form(c.mode, settings);
        form.Столбцы = c.columns;
        form.ПерваяСтрока = c.first;
        form.ПоследняяСтрока = c.last;
        form.ДоКонца = c.toEnd;
        // Copied just before OK, so rows stored ahead of a refusal would show up as a difference.
        const НастройкиИмпортаТаблиц before = settings;
        const auto refusal = form.OK(settings);
        // Acceptance is an empty optional, which value_or turns into the empty message of the
        // table.
        EXPECT_EQ(refusal.value_or(QString()), c.message);
        if (refusal) {
            EXPECT_EQ(settings.ИмпортТаблицыСтроки, before.ИмпортТаблицыСтроки);
        }
    }
}

TEST(TableImportForm, LoadShowsTheSettingsAndOkStoresThem) {
    НастройкиИмпортаТаблиц settings;
    const ФормаEx word(РежимТаблицы::Word, settings);
    EXPECT_EQ(word.Заголовок(), "Импорт из Microsoft Word");
    EXPECT_EQ(word.ПодписьДоКонца(), "до конца таблицы");
    EXPECT_EQ(word.Столбцы, (std::array<QString, 3>{"2", "3", "1"}));
    EXPECT_EQ(word.ПерваяСтрока, "4");
    EXPECT_EQ(word.ПоследняяСтрока, "100");
    EXPECT_TRUE(word.ДоКонца);
    EXPECT_FALSE(word.ПоследняяДоступна());
    ФормаEx sheet(РежимТаблицы::Excel, settings);
    EXPECT_EQ(sheet.Заголовок(), "Импорт из Microsoft Excel");
    EXPECT_EQ(sheet.ПодписьДоКонца(), "до пустой строки");
    EXPECT_EQ(sheet.Столбцы, (std::array<QString, 3>{"B", "C", "A"}));
    EXPECT_EQ(ФормаEx(РежимТаблицы::Участки, settings).Заголовок(), "Импорт из \"Тессера\"");

    // The spaces matter: "D " is stored as typed, while " 7" is read as the number 7.
    sheet.Столбцы = {"D ", "E", ""};
    sheet.ПерваяСтрока = " 7";
    sheet.ПоследняяСтрока = "9";
    sheet.ДоКонца = false;
    // False means no refusal. The check is fatal because the lines below read what this OK stored.
    ASSERT_FALSE(sheet.OK(settings));
    // The letters as shown, not trimmed; an empty designation column is accepted.
    EXPECT_EQ(settings.ИмпортExcelСтолбцы, (std::array<QString, 3>{"D ", "E", ""}));
    EXPECT_EQ(settings.ИмпортТаблицыСтроки, (std::array<int, 2>{7, 9}));
    EXPECT_FALSE(settings.ИмпортДоПустойСтроки);
    // Built from the settings the spreadsheet form has just changed. The empty third column is
    // stored as 0, the same number the Word checks treat as no column chosen.
    ФормаEx again(РежимТаблицы::Word, settings);
    again.Столбцы = {"5", "6", ""};
    ASSERT_FALSE(again.OK(settings));
    EXPECT_EQ(settings.ИмпортWordСтолбцы, (std::array<int, 3>{5, 6, 0}));
}

TEST(TableImportForm, KeysOfTheColumnAndNumberBoxes) {
    EXPECT_EQ(ФормаEx::КлавишаСтолбца(u'b'), QChar(u'B'));
    EXPECT_EQ(ФормаEx::КлавишаСтолбца(u'Z'), QChar(u'Z'));
    // Backspace has to pass unchanged, or a typed letter could not be rubbed out.
    EXPECT_EQ(ФормаEx::КлавишаСтолбца(u'\b'), QChar(u'\b'));
    // Cyrillic letters that look like Latin ones, small or capital, give the Latin capital.
    for (const auto& [cyrillic, latin] : {std::pair{u'А', u'A'}, std::pair{u'в', u'B'}, std::pair{u'С', u'C'},
                                          std::pair{u'е', u'E'}, std::pair{u'Н', u'H'}, std::pair{u'к', u'K'},
                                          std::pair{u'М', u'M'}, std::pair{u'о', u'O'}, std::pair{u'Р', u'P'},
                                          std::pair{u'т', u'T'}, std::pair{u'Х', u'X'}, std::pair{u'у', u'Y'}})
        EXPECT_EQ(ФормаEx::КлавишаСтолбца(cyrillic), QChar(latin)) << int(cyrillic);
    // Cyrillic letters without a Latin twin are refused, as are the digit, the space and the
    // hyphen. A refused key gives a result that tests false.
    for (const QChar refused : {QChar(u'1'), QChar(u'ж'), QChar(u'Ж'), QChar(u'Д'), QChar(u'б'), QChar(u' '),
                                QChar(u'-')})
        EXPECT_FALSE(ФормаEx::КлавишаСтолбца(refused)) << int(refused.unicode());
    EXPECT_TRUE(ФормаEx::КлавишаЧисла(u'7'));
    EXPECT_TRUE(ФормаEx::КлавишаЧисла(u'\b'));
    for (const QChar refused : {QChar(u'a'), QChar(u','), QChar(u'-'), QChar(u'з')})
        EXPECT_FALSE(ФормаEx::КлавишаЧисла(refused)) << int(refused.unicode());
}

TEST(TableImportForm, APlotNumberAboveZeroIsTheAnswer) {
    НастройкиИмпортаТаблиц settings;
    ФормаEx form(РежимТаблицы::Участки, settings);
    form.Участки = {{"Первый", 1}, {"Второй", 2000000000LL}, {"Нулевой", 0}, {"Отрицательный", -2}};
    // The selection is an index into the four plots. A plot number of 0 or below gives 0, and so
    // does an index with no plot behind it, such as -1 or 7.
    const std::pair<int, qint64> cases[] = {{0, 1}, {1, 2000000000LL}, {2, 0}, {3, 0}, {-1, 0}, {7, 0}};
    for (const auto& [selected, number] : cases) {
        form.ВыбранУчасток = selected;
        EXPECT_EQ(form.НомерУчастка(), number) << selected;
    }
}

}  // namespace
