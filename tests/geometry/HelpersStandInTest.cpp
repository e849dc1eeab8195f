/*
 * Checks the text and number helpers used by the geometry code against literal results: reading
 * the number a text starts with, picking digits out or dropping them, cleaning a table cell,
 * rounding halves to the even neighbour and writing a number with a decimal comma. The tests share
 * no data. Only the first one touches process state, the numeric locale, and it puts that back
 * before it ends.
 */
#include <gtest/gtest.h>

#include "geometry/HelpersStandIn.h"
#include "support/QtPrinters.h"

#include <clocale>

using namespace geometry_standin;

TEST(HelpersStandIn, LeadingNumberOfAText) {
    // Blanks, tabs and line breaks are skipped even between digits, so " 1 2 " reads as 12. D
    // works as an exponent letter like E, and an exponent without digits is dropped.
    const std::pair<QString, double> cases[] = {
        {"12", 12},     {" 1 2 ", 12},   {"1,5", 1},     {"1.5.3", 1.5}, {"-3.25abc", -3.25}, {"abc", 0},
        {"", 0},        {"1e3", 1000},   {"2D2", 200},   {"12E", 12},    {"+-5", 0},          {".5", 0.5},
        {"\t7\n8", 78},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ЧислоИзТекста(text), value);
    }
    // The process locale does not change how numbers are read.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // The next setlocale call may overwrite the returned text, so the name is copied first.
    const std::string saved = before ? before : "C";
    // Where the system lacks this locale, setlocale returns null and the check is skipped.
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"))
        EXPECT_EQ(ЧислоИзТекста("1.5"), 1.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(HelpersStandIn, DigitsAndFilters) {
    EXPECT_EQ(ЧислоИзЦифр("н12а"), 12);
    EXPECT_EQ(ЧислоИзЦифр("1-2"), 12);
    EXPECT_EQ(ЧислоИзЦифр("abc"), 0);
    EXPECT_EQ(ЦифрыВКонце("н12"), "12");
    EXPECT_EQ(ЦифрыВКонце("12а"), "");
    EXPECT_EQ(ОставитьЦифры("ул. Мира, 12-а", 1), "ул. Мира, -а");
    // Mode 1 drops a comma or blank between digits along with them; the comma after a word, above,
    // stays.
    EXPECT_EQ(ОставитьЦифры("12,5 га", 1), " га");
    EXPECT_EQ(ОставитьЦифры("1 2", 1), "");
    EXPECT_EQ(ОставитьЦифры("н12а-3", 2), "123");
    EXPECT_EQ(ОставитьЦифры("12,5 м", 0), "12,5");
    EXPECT_EQ(ОставитьЦифры("5.", 0), "5");
    EXPECT_EQ(ОставитьЦифры(".5", 0), ".5");
    EXPECT_EQ(ОставитьЦифры("a=.5", 0), ".5");
}

TEST(HelpersStandIn, CellCleaning) {
    QString text = " 12,5 \r\n";
    EXPECT_EQ(ОчиститьТекстЯчейки(text, false), "12,5");
    text = "- -";
    EXPECT_EQ(ОчиститьТекстЯчейки(text, false), "-");
    EXPECT_EQ(text, "- -");
    text = "-";
    // With true a lone dash counts as empty, and the caller's own text is emptied too.
    EXPECT_EQ(ОчиститьТекстЯчейки(text, true), "");
    EXPECT_EQ(text, "");
    text = "1-2";
    EXPECT_EQ(ОчиститьТекстЯчейки(text, false), "1-2");
    text = "\r";
    EXPECT_EQ(ОчиститьТекстЯчейки(text, false), "\r");
}

TEST(HelpersStandIn, BankersRoundingAndNumberText) {
    // 0.125 and 0.375 are exact in binary, so these are real ties: 12.5 goes to 12 and 37.5 to 38.
    EXPECT_EQ(ОкруглитьБанк2(0.125), 0.12);
    EXPECT_EQ(ОкруглитьБанк2(0.375), 0.38);
    EXPECT_EQ(ОкруглитьБанк2(2.675), 2.67);  // the double lies below the half
    EXPECT_EQ(ОкруглитьБанк(2.5), 2);
    EXPECT_EQ(ОкруглитьБанк(3.5), 4);
    EXPECT_EQ(ТекстЧислаРегиональный(512345.67), "512345,67");
    EXPECT_EQ(ТекстЧислаРегиональный(-0.0), "0");
    EXPECT_EQ(ТекстЧислаРегиональный(12), "12");
}
