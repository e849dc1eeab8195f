/*
 * Pins the conversions between the style texts of a drawing table and the numbers behind them:
 * colours, line types, point symbols and the pictures shown beside them in combo boxes. Names go
 * through КодСтиля to a code and back through ИмяСтиля, where a flag picks the line types (true)
 * or the point symbols (false). The combo item lists carry those same codes as picture numbers, so
 * a change to one symbol or line table shows up in several tests here.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/SymbolTables.h"
#include "plan/DrawingStyles.h"
#include "support/QtPrinters.h"

TEST(DrawingStyles, ColourNamesAndNumbers) {
    // A colour number holds red in the low byte, then green, then blue: 255 is red, 255 * 256 =
    // 65280 is green, and their sum 65535 is yellow. Names match without regard to case, outer
    // blanks or ё against е. Other text is read as a number as far as it goes, so "12abc" gives
    // 12, "1,5" gives 1, and an unknown word gives 0, the same as black.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"черный", 0},         {"ЧЕРНЫЙ", 0},          {"  черный  ", 0},     {"", 0},
        {"красный", 255},      {"голубой", 16763904},  {"зеленый", 65280},    {"ЗЕЛЁНЫЙ", 65280},
        {"зелёный", 65280},    {"Т.ЗЕЛЁНЫЙ", 26112},   {"т.зеленый", 26112},  {"желтый", 65535},
        {"16711680", 16711680}, {" 255 ", 255},        {"фиолетовый", 0},     {"12abc", 12},
        {"1,5", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ЦветПоИмени(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(DrawingStyles, ContrastingTextColour) {
    // A component counts as light from 128 up. Two light components call for black text (0), fewer
    // for white (16777215). Dark green 26112 is 102 * 256, so none of its parts is light.
    const struct {
        int back;
        int text;
    } cases[] = {
        {1, 16777215},         // black
        {65535, 0},            // yellow: red and green light
        {255, 16777215},       // red: one light part
        {16763904, 0},         // light blue: green and blue light
        {26112, 16777215},     // dark green
        {16777215, 0},         // white
        {128 + 128 * 256, 0},  // two parts just above 127
        {127 + 127 * 256 + 127 * 65536, 16777215},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        EXPECT_EQ(КонтрастныйЦвет(c.back), c.text);
    }
}

TEST(DrawingStyles, EverySymbolAndLineTypeRoundTripsThroughItsCode) {
    std::set<int> symbolCodes;
    for (const СимволТочки& symbol : ТаблицаСимволовТочек()) {
        const QString& name = symbol.имя;
        SCOPED_TRACE(name.toStdString());
        const int code = КодСтиля(name, false);
        EXPECT_GE(code, 1);
        EXPECT_LE(code, ЧислоСимволовТочек);
        EXPECT_EQ(ИмяСтиля(code, false), name);
        EXPECT_TRUE(ЭтоСимволТочки(name));
        // A symbol name must not be found among the line types; the two kinds have separate code
        // ranges that overlap.
        EXPECT_EQ(КодСтиля(name, true), -1);
        EXPECT_EQ(code, symbol.код);
        // The set drops duplicates, so the size check after the loop fails if two symbols share a
        // code.
        symbolCodes.insert(code);
    }
    EXPECT_EQ(symbolCodes.size(), 16u);

    ASSERT_EQ(ТипыЛиний().size(), ЧислоТиповЛиний);
    for (int code = 1; code <= ЧислоТиповЛиний; ++code) {
        SCOPED_TRACE(code);
        const QString name = ИмяСтиля(code, true);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(КодСтиля(name, true), code);
        // Line type names are found whatever their case.
        EXPECT_EQ(КодСтиля(name.toUpper(), true), code);
    }
    EXPECT_EQ(ИмяСтиля(0, true), "");
    // One past the last code of each kind, 10 for lines and 16 for symbols, gives an empty name,
    // as 0 does.
    EXPECT_EQ(ИмяСтиля(11, true), "");
    EXPECT_EQ(ИмяСтиля(17, false), "");
}

TEST(DrawingStyles, SymbolTableOrderAndCodes) {
    // The position in the table is not the code: the first row has code 12 and the third has code
    // 1. Code that needs a number must ask КодСтиля or read the row's код, not count rows.
    const QStringList expected = {
        "окружн. зал. 3 мм", "окружн. зал.",  "окружн.",      "квадрат 2 мм",
        "кв.зал. 2 мм",      "квадрат 3 мм",  "кв.зал. 3 мм", "точка",
        "станция",           "квадрат пол.",  "треуг. вверх", "треуг. вниз",
        "треуг. 3 мм с точкой", "квадр. 2 мм с точкой", "окруж. 1 мм с точкой", "окруж. 2 мм с точкой",
    };
    const int codes[] = {12, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16};
    // An assertion that stops the test, because the loop below indexes the table up to 15.
    ASSERT_EQ(ТаблицаСимволовТочек().size(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(ТаблицаСимволовТочек()[i].имя, expected[i]);
        EXPECT_EQ(КодСтиля(expected[i], false), codes[i]) << expected[i].toStdString();
    }
}

TEST(DrawingStyles, StyleCodeEdgeCases) {
    EXPECT_EQ(КодСтиля(u"Сплошная", true), 1);
    // Case is ignored but blanks are not trimmed here, so one trailing space makes the name
    // unknown.
    EXPECT_EQ(КодСтиля(u"сплошная ", true), -1);
    EXPECT_EQ(КодСтиля(u"нет", true), -1);
    EXPECT_EQ(КодСтиля(u"нет", false), -1);
    EXPECT_EQ(КодСтиля(u"", false), -1);
    EXPECT_EQ(КодСтиля(u"0,5", true), -1);
    EXPECT_EQ(КодСтиля(u"окружн. зал. 3 мм", false), 12);
    EXPECT_EQ(КодСтиля(u"стрелка вправо", true), 10);
}

TEST(DrawingStyles, SymbolOrRadius) {
    // A bare number is a radius, taken without its sign and with a decimal comma allowed: "-3"
    // gives 3. A symbol name may be followed by a radius, as in "окружн. 2", but the 3 of "окружн.
    // зал. 3 мм" belongs to the name and leaves the radius at 0.
    const struct {
        const char* text;
        const char* name;
        double radius;
    } cases[] = {
        {"5", "радиус", 5},
        {"2,5", "радиус", 2.5},
        {"-3", "радиус", 3},
        {"0", "", 0},
        {"нет", "", 0},
        {"", "", 0},
        {"ОКРУЖН. ЗАЛ.", "окружн. зал.", 0},
        {"окружн. зал.", "окружн. зал.", 0},
        {"окружн. зал. 3 мм", "окружн. зал. 3 мм", 0},
        {"окружн. 2", "окружн.", 2},
        {"точка станция", "станция", 0},
        {"станция 5", "станция", 5},
        {"  квадрат 2 мм  ", "квадрат 2 мм", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value no case expects, so a call that leaves the radius unset fails even
        // where 0 is wanted.
        double radius = -1;
        EXPECT_EQ(СимволИлиРадиус(QString::fromUtf8(c.text), radius), QString::fromUtf8(c.name));
        EXPECT_DOUBLE_EQ(radius, c.radius);
    }
}

TEST(DrawingStyles, IsPointSymbolIsExact) {
    EXPECT_TRUE(ЭтоСимволТочки("точка"));
    // Stricter than СимволИлиРадиус, which accepts "ОКРУЖН. ЗАЛ." and outer blanks.
    EXPECT_FALSE(ЭтоСимволТочки("Точка"));
    EXPECT_FALSE(ЭтоСимволТочки("точка "));
    EXPECT_FALSE(ЭтоСимволТочки("нет"));
    EXPECT_FALSE(ЭтоСимволТочки("радиус"));
    EXPECT_FALSE(ЭтоСимволТочки(""));
}

namespace {
QStringList texts(const QList<ЭлементСтиля>& items) {
    QStringList list;
    for (const ЭлементСтиля& item : items)
        list << item.текст;
    return list;
}
QList<int> pictures(const QList<ЭлементСтиля>& items) {
    QList<int> list;
    for (const ЭлементСтиля& item : items)
        list << item.картинка;
    return list;
}
}  // namespace

TEST(DrawingStyles, ComboItemListsExactly) {
    EXPECT_EQ(texts(ЭлементыЦветов()),
              QStringList({"черный", "красный", "голубой", "зеленый", "т.зеленый", "желтый", "палитра..."}));
    // Picture 0 marks items that stand for no fixed style: "нет" and the closing items that end in
    // dots.
    EXPECT_EQ(pictures(ЭлементыЦветов()), QList<int>({1, 2, 3, 4, 5, 6, 0}));

    EXPECT_EQ(texts(ЭлементыТиповЛиний()),
              QStringList({"нет", "сплошная", "пунктирная", "двойная", "дв.пунктир", "длин.пунктир", "шир.пунктир",
                           "пунктир 1 т.", "пунктир 2 т.", "стрелка влево", "стрелка вправо", "другая..."}));
    EXPECT_EQ(pictures(ЭлементыТиповЛиний()), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));

    EXPECT_EQ(texts(ЭлементыСимволовТочек()),
              QStringList({"нет", "окружн.", "окружн. зал.", "окружн. зал. 3 мм", "квадрат 2 мм", "кв.зал. 2 мм",
                           "квадрат 3 мм", "кв.зал. 3 мм", "точка", "станция", "квадрат пол.", "треуг. вверх",
                           "треуг. вниз", "треуг. 3 мм с точкой", "квадр. 2 мм с точкой", "окруж. 1 мм с точкой",
                           "окруж. 2 мм с точкой", "радиус..."}));
    // The pictures are the symbol codes, so "окружн. зал. 3 мм", fourth in the list, has 12 and
    // the numbers after it go on from 3.
    EXPECT_EQ(pictures(ЭлементыСимволовТочек()),
              QList<int>({0, 1, 2, 12, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 0}));
}

TEST(DrawingStyles, PictureByText) {
    EXPECT_EQ(НомерКартинкиПоТексту(ЭлементыТиповЛиний(), "СПЛОШНАЯ"), 1);
    EXPECT_EQ(НомерКартинкиПоТексту(ЭлементыТиповЛиний(), "нет"), 0);
    EXPECT_EQ(НомерКартинкиПоТексту(ЭлементыЦветов(), "палитра..."), 0);
    EXPECT_EQ(НомерКартинкиПоТексту(ЭлементыЦветов(), "Желтый"), 6);
    EXPECT_EQ(НомерКартинкиПоТексту(ЭлементыСимволовТочек(), "окружн. зал. 3 мм"), 12);
    // An unknown text gives 0, the same as "нет", so the result cannot tell the two apart.
    EXPECT_EQ(НомерКартинкиПоТексту(ЭлементыСимволовТочек(), "что-то"), 0);
}

TEST(DrawingStyles, StyleColumnsByCaption) {
    EXPECT_EQ(ВидСтиляГрафы(u"Цвет точки"), ВидСтиля::Цвет);
    EXPECT_EQ(ВидСтиляГрафы(u"Цвет линии"), ВидСтиля::Цвет);
    EXPECT_EQ(ВидСтиляГрафы(u"Тип линии"), ВидСтиля::ТипЛинии);
    EXPECT_EQ(ВидСтиляГрафы(u"Тип точки"), ВидСтиля::СимволТочки);
    // Captions are compared exactly; a lower-case first letter is enough to make the column an
    // ordinary one.
    EXPECT_EQ(ВидСтиляГрафы(u"тип точки"), std::nullopt);
    EXPECT_EQ(ВидСтиляГрафы(u"X, м"), std::nullopt);
}

TEST(DrawingStyles, TheSymbolTableFollowsTheStartUpsSymbolNames) {
    // The two tables are compared row by row, so a symbol added or moved in one must be added or
    // moved in the other. The size is asserted first because the loop indexes both.
    ASSERT_EQ(ТаблицаСимволовТочек().size(), static_cast<qsizetype>(СимволыТочек.size()));
    for (size_t i = 0; i < СимволыТочек.size(); ++i)
        EXPECT_EQ(ТаблицаСимволовТочек()[static_cast<qsizetype>(i)].имя, СимволыТочек[i]);
}
