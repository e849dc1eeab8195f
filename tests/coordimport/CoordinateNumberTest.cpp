/*
 * Checks the reading of one text field as a coordinate and the wording of the warning about lines
 * passed over. ЧислоКоординаты is tested twice: against a table of hand-picked fields, and against
 * strtod on generated ones. Both compare doubles exactly, without a tolerance, so a reader that is
 * off in the last bit fails. A field that is not wholly a number, or lies out of range, must give
 * an empty result and not zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "coordimport/CoordinateNumber.h"
#include "support/QtPrinters.h"

namespace {

TEST(CoordinateNumber, AFieldReadsOnlyWhenItIsWhollyANumberWithinTheRange) {
    struct Case {
        const char16_t* field;
        std::optional<double> value;
    };
    // The accepted fields show the rules the refused ones break. Blanks may group digits only in
    // threes after a first group of one to three, so "6 543 210,125" reads, while "1234 567", "1
    // 234 56" and "1  234" do not. Quotes must come in pairs, and one decimal sign, a point or a
    // comma, is allowed. The limit itself belongs to the range: 1000000000 reads, 1000000000.01
    // does not.
    const Case cases[] = {
        {u"6543210.12", 6543210.12},
        {u"6543210,12", 6543210.12},
        {u"  -12,5\t", -12.5},
        {u"+7", 7},
        {u"\"101.5\"", 101.5},
        {u" \" 201 \" ", 201},
        {u"6 543 210,125", 6543210.125},
        {u"1\u00a0234\u00a0567,89", 1234567.89},
        {u"1\u202f234,5", 1234.5},
        {u",5", 0.5},
        {u"5.", 5},
        {u"1E3", 1000},
        {u"1e-3", 0.001},
        {u"-0", 0},
        {u"1000000000", 1e9},
        // Every digit counts, as when the number is typed, and a field of any length reads.
        {u"6543215,0049999999999999999", 6543215.0049999999999999999},
        {u"465143,4549999999", 465143.4549999999},
        {u"0,000123456789012345678", 0.000123456789012345678},
        {u"1234567,125000000000000000000000000000000000000000000000000000000000000001", 1234567.125},
        {u"000000000000000000000000000000000000000000000000000000000000000000001,5", 1.5},
        {u"12345678901234567890e-11", 123456789.01234567890},
        {u"1e-0000000000000000000000000000000000000000000000000000000000000000000002", 0.01},
        {u"-1000000000", -1e9},
        // Not numbers, or not wholly.
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"\"\"", std::nullopt},
        {u"X", std::nullopt},
        {u"Север", std::nullopt},
        {u"1O3", std::nullopt},
        {u"12,5,1", std::nullopt},
        {u"1,234.5", std::nullopt},
        {u"100 m", std::nullopt},
        {u"12 34", std::nullopt},
        {u"1234 567", std::nullopt},
        {u"1 234 56", std::nullopt},
        {u"1  234", std::nullopt},
        {u"- 5", std::nullopt},
        {u"\"5", std::nullopt},
        {u".", std::nullopt},
        {u"1e", std::nullopt},
        {u"&H10", std::nullopt},
        {u"0x10", std::nullopt},
        {u"inf", std::nullopt},
        {u"nan", std::nullopt},
        // Finite but beyond any place on the Earth.
        {u"1e308", std::nullopt},
        {u"1e400", std::nullopt},
        {u"1000000000.01", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString field = QString::fromUtf16(c.field);
        SCOPED_TRACE(field.toStdString());
        const std::optional<double> value = ЧислоКоординаты(field);
        // Stops the test on a mismatch, so c.value is known to be filled wherever value is
        // dereferenced below.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.value);
            // Minus zero equals zero in the comparison above, so its sign needs a check of its
            // own: "-0" must give plain zero.
            EXPECT_FALSE(std::signbit(*value) && *value == 0);
        }
    }
}

// Fields of up to fifteen digits, with or without an exponent, read as the correctly rounded
// double, as strtod reads the same text with a decimal point.
TEST(CoordinateNumber, FieldsOfFifteenDigitsReadAsTheCorrectlyRoundedDouble) {
    // The fixed seed yields the same sequence on every run, so a failing field can be reproduced.
    std::mt19937 random(20261215);
    for (int i = 0; i < 50000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int whole = 1 + static_cast<int>(random() % 9);
        // Keeps the total at fifteen digits or fewer: with 9 whole digits the remainder is taken
        // by 7, giving 0 to 6 decimals; with 1 it is taken by 15, giving 0 to 14.
        const int fraction = static_cast<int>(random() % (16 - whole));
        for (int k = 0; k < whole; ++k)
            text += static_cast<char>('0' + random() % 10);
        if (fraction > 0) {
            text += '.';
            for (int k = 0; k < fraction; ++k)
                text += static_cast<char>('0' + random() % 10);
        }
        // About a third of the fields get an exponent from -30 to 30, which carries some of them
        // beyond the range and others close to zero.
        if (random() % 3 == 0)
            text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        const double expected = std::strtod(text.c_str(), nullptr);
        // strtod has read the text with a point; the reader gets the same digits with a comma.
        const std::optional<double> value = ЧислоКоординаты(QString::fromLatin1(text).replace(u'.', u','));
        // Strictly greater, as a value equal to the limit must still read.
        if (std::abs(expected) > НаибольшаяКоордината) {
            EXPECT_FALSE(value) << text;
            continue;
        }
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(*value, expected == 0 ? 0.0 : expected) << text;
    }
}

TEST(CoordinateNumber, TheWarningNamesTheLinesAndTheFile) {
    // Several lines take the plural and one line the singular. The third argument follows the file
    // name after a comma, and when it is empty the comma is left out too.
    EXPECT_EQ(ПредупреждениеОПропусках({1, 7}, "a.csv", ""),
              "Строки 1, 7 пропущены: координаты не распознаны (файл \"a.csv\").");
    EXPECT_EQ(ПредупреждениеОПропусках({4}, "t.ods", "лист \"Лист1\""),
              "Строка 4 пропущена: координаты не распознаны (файл \"t.ods\", лист \"Лист1\").");
    std::vector<int> many;
    // Five numbers more than the warning lists. As they run from 1, the last one listed equals
    // ПоказатьНомеров, and the other five appear only as a count.
    for (int n = 1; n <= ПоказатьНомеров + 5; ++n)
        many.push_back(n);
    const QString text = ПредупреждениеОПропусках(many, "b.txt", "");
    EXPECT_TRUE(text.startsWith("Строки 1, 2, 3, ")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString(", %1 и еще 5 пропущены").arg(ПоказатьНомеров))) << text.toStdString();
}

}  // namespace
