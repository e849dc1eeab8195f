/*
 * Pins down how numbers and dates are read from text and written back. Hand-made tables hold the
 * edge cases, and long runs of generated numbers are compared with strtod, printf and Qt as
 * independent references. The readers differ in strictness: one takes the leading number and
 * ignores the rest, others refuse a text that is not a number from end to end. The writers differ
 * in significant digits, separator and use of an exponent, and the rounding functions come in
 * pairs, one giving text and one a double, that must agree.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include <optional>
#include <utility>

#include "app/NumberText.h"
#include "app/RegionalFormat.h"
#include "support/QtPrinters.h"

namespace {

// The text is UTF-16 so that a row can hold Cyrillic letters as well as tabs and carriage returns.
struct ReadCase {
    const char16_t* text;
    double number;
};

TEST(NumberText, ReadsTheLeadingNumberOfAText) {
    // The sign of a hexadecimal value depends on its size: &HFFFF fits 16 bits and reads as 65535
    // - 65536 = -1, while &H10000 needs more and stays 65536. Text without a leading number gives
    // 0, so a caller cannot tell "abc" from "0" by the result.
    const ReadCase cases[] = {
        {u"", 0},
        {u"abc", 0},
        {u"12", 12},
        {u"  12  ", 12},
        {u"1,5", 1},             // "," stops the number
        {u"1.5", 1.5},
        {u"1.2.3", 1.2},         // a second point stops it
        {u".5", 0.5},
        {u"-.5", -0.5},
        {u"+7", 7},
        {u"- 1 2", -12},         // blanks anywhere are skipped
        {u"1\t2\n3", 123},       // so are tabs and line feeds
        {u"1\r2", 1},            // a carriage return is not skipped
        {u"12abc", 12},
        {u"н12", 0},
        {u"1e3", 1000},
        {u"1E-2", 0.01},
        {u"2D2", 200},           // "D" is an exponent too
        {u"2d+1", 20},
        {u"1e", 1},              // an exponent without digits is not read
        {u"1e+x", 1},
        {u"&HFF", 255},
        {u"&hff", 255},
        {u"&HFFFF", -1},         // a 16-bit value is signed
        {u"&H10000", 65536},
        {u"&HFFFFFFFF", -1},     // so is a 32-bit value
        {u"&O17", 15},
        {u"&17", 15},
        {u"&H", 0},
        {u"&HFG", 15},
        {u"1e999", 0},           // out of range reads as 0
        {u"-0", 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_DOUBLE_EQ(ЧислоТекста(QString::fromUtf16(c.text)), c.number);
    }
    // Negative zero compares equal to zero, so the table's check would let it pass; the sign bit
    // has to be looked at separately.
    EXPECT_FALSE(std::signbit(ЧислоТекста(u"-0")));
}

TEST(NumberText, ReadsNumbersWithADecimalComma) {
    EXPECT_DOUBLE_EQ(ЧислоСЗапятой(u"1,5"), 1.5);
    EXPECT_DOUBLE_EQ(ЧислоСЗапятой(u" -12,25м"), -12.25);
    EXPECT_DOUBLE_EQ(ЧислоСЗапятой(u"1.5"), 1.5);
    // The second comma ends the number just as a second point does: "1,2,3" gives 1.2.
    EXPECT_DOUBLE_EQ(ЧислоСЗапятой(u"1,2,3"), 1.2);
    EXPECT_DOUBLE_EQ(ЧислоСЗапятой(u""), 0);
}

TEST(NumberText, ReadsANumberThatStandsAlone) {
    // An empty optional keeps "no number" apart from a real 0. The rules are stricter than for the
    // leading number: "1 2" is refused instead of read as 12, and "1e999" is refused instead of
    // giving 0. Blanks around the number are still allowed.
    const std::pair<QString, std::optional<double>> cases[] = {
        {"12", 12}, {" 1,5 ", 1.5}, {"-0.25", -0.25}, {"1e3", 1000},
        {"", std::nullopt}, {"12а", std::nullopt}, {"1 2", std::nullopt}, {"inf", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ЧислоЦеликом(text), number);
    }
}

// Plain decimals (the usual cell text) must read to the very same double as the general
// readers give: the correctly rounded value, checked against strtod, bit for bit, near the
// limits of the short way (15 digits, leading zeros, ties of the last binary digit) as well.
TEST(NumberText, PlainDecimalsReadToTheCorrectlyRoundedDouble) {
    // An integer of up to 15 digits stays below 2^53 and is exact in a double; the 16- and
    // 17-digit texts lie beyond that, where a shortcut through an exact integer could round
    // wrongly.
    std::vector<std::string> texts = {
        "0.1", "0.3", "-0.7", "5123.45", "-7000.01", "999999999999999", "1234567890.12345",
        "0.000000000000001", "9007199254740.99", "8.5", "100", "0.10", "1.000000000000005",
        "1234567890123456", "12345678901234567.5", "0123.5", "00.5", "-0.0", "0.0", "-0", "1.",
        ".5", "-", "1.2.3", "1e3", "+7", "--1", "1-",
    };
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(24);
    for (int i = 0; i < 20000; ++i) {
        // The whole part gets one to nine digits, since both 0 and 1 leave just the first digit,
        // and the fraction gets none to eight. Together that is up to 17 digits, which crosses the
        // 15-digit limit from both sides.
        const int whole = static_cast<int>(random() % 10);
        const int fraction = static_cast<int>(random() % 9);
        std::string text = random() % 4 == 0 ? "-" : "";
        text += std::to_string(1 + random() % 9);
        for (int k = 1; k < whole; ++k)
            text += static_cast<char>('0' + random() % 10);
        if (fraction > 0) {
            text += '.';
            for (int k = 0; k < fraction; ++k)
                text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const QString qtext = QString::fromStdString(text);
        const double expected = std::strtod(text.c_str(), nullptr);
        const double leading = ЧислоТекста(qtext);
        EXPECT_EQ(leading, expected == 0 ? 0.0 : expected);
        // The leading reader drops the sign of zero, so "-0.0" must come back without the sign bit
        // although strtod keeps it.
        EXPECT_EQ(std::signbit(leading), expected != 0 && std::signbit(expected));
        bool ok = false;
        const double whole = qtext.toDouble(&ok);
        const std::optional<double> alone = ЧислоЦеликом(qtext);
        // Qt decides which texts count as a number. The check is fatal because the optional is
        // dereferenced below whenever Qt accepted the text.
        ASSERT_EQ(alone.has_value(), ok);
        if (ok) {
            EXPECT_EQ(*alone, whole);
            // Unlike the leading reader, this one keeps the sign of zero: "-0.0" stays negative,
            // as Qt reads it.
            EXPECT_EQ(std::signbit(*alone), std::signbit(whole));
        }
    }
}

struct TextCase {
    double number;
    const char* text;
};

TEST(NumberText, WritesADoubleWithFifteenSignificantDigits) {
    // The switch to an exponent sits at both ends of the table: 123456789012345 has 15 digits and
    // stays plain, 1e15 would need 16 and becomes "1E+15"; 0.00001 stays plain, 0.000001 becomes
    // "1E-06". The exponent has at least two digits. Rounding to 15 digits also hides binary
    // noise, so 0.1 + 0.2 gives "0,3".
    const TextCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-12.5, "-12,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456, "1,23456789012346E+15"},
        {0.00001, "0,00001"},
        {0.000001, "1E-06"},
        {-2.5e-7, "-2,5E-07"},
        {1e100, "1E+100"},
        {100, "100"},
        {1234.5, "1234,5"},      // no digit grouping
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ТекстЧисла(c.number), QString::fromLatin1(c.text));
        QString withPoint = QString::fromLatin1(c.text);
        // The expected text with a point is derived from the one with a comma, so the two writers
        // may differ in the separator alone.
        withPoint.replace(u',', u'.');
        EXPECT_EQ(ТекстЧислаСТочкой(c.number), withPoint);
    }
}

// Whatever way the digits are found, the text is the number rounded to 15 significant digits
// as printf's "%.14e" rounds it: read back, both give the same double. Coordinates with two
// decimals, ratios, huge, tiny and arbitrary bit patterns.
TEST(NumberText, FifteenDigitsAreTheRoundingPrintfGives) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> coordinate(-1e7, 1e7);
    std::uniform_int_distribution<std::uint64_t> bits;
    // Picked for the edges: 999999999999999.5 carries into a sixteenth digit when rounded, and
    // 5e-324 and the maximum are the smallest and largest positive doubles.
    std::vector<double> numbers = {0.1, 1.0 / 3, 999999999999999.5, 9.999999999999995, 0.30000000000000004,
                                   1e22, 1e23, 5e-324, std::numeric_limits<double>::max(), 1234567890123456.0};
    for (int i = 0; i < 20000; ++i) {
        numbers.push_back(std::round(coordinate(random) * 100) / 100);
        numbers.push_back(coordinate(random) / 7);
        double any;
        const std::uint64_t pattern = bits(random);
        // Copying the bytes turns 64 random bits into a double without breaking aliasing rules.
        // Infinities and NaN can come out of this and are filtered below, as they have no digits
        // to compare.
        std::memcpy(&any, &pattern, sizeof any);
        if (std::isfinite(any))
            numbers.push_back(any);
    }
    for (const double x : numbers) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.14e", x);
        const QString text = ТекстЧислаСТочкой(x);
        // Values are compared, not texts, because the two forms differ: "1E+15" here is
        // "1.00000000000000e+15" in printf. One digit before the point and 14 after it make the
        // 15.
        ASSERT_EQ(std::strtod(text.toLatin1().replace("E", "e").constData(), nullptr), std::strtod(printed, nullptr))
            << printed << " written as " << text.toStdString();
    }
}

// Numbers of a few decimals (coordinates, areas, lengths) are written with their fewest
// digits, as printf's "%.15g" writes them, whether as a string or into a place of their own.
TEST(NumberText, NumbersOfFewDecimalsAreWrittenWithTheirFewestDigits) {
    std::mt19937_64 random(20261215);
    std::vector<double> numbers = {1, -1, 10, 5000, 999999999, 999999999.999999, 1e9, 0.5, 123.4500001,
                                   1234567.1234567, 2.675, -0.125};
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(random() % 8);
        const double whole = static_cast<double>(random() % 2000000000) / 2;
        const double scale = std::pow(10.0, decimals);
        // Rounds to 0 to 7 decimals by scaling: with two decimals, 12.5 + 0.123456 becomes
        // 1262.3456, then 1262, then 12.62.
        const double x = std::round((whole + static_cast<double>(random() % 1000000) / 1e6) * scale) / scale;
        numbers.push_back(random() % 4 == 0 ? -x : x);
    }
    for (const double x : numbers) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.15g", x);
        // printf goes over to an exponent earlier for small numbers: 0.00001 is "1e-05" there but
        // plain here. Such numbers are left out, as the texts would rightly differ.
        if (std::strchr(printed, 'e'))
            continue;
        EXPECT_EQ(ТекстЧислаСТочкой(x), QString::fromLatin1(printed)) << printed;
        std::array<char16_t, 32> place;
        EXPECT_EQ(ТекстЧисла(x, place), ТекстЧисла(x)) << printed;
        EXPECT_EQ(ТекстЧисла(x, place, u'.'), ТекстЧислаСТочкой(x)) << printed;
    }
}

TEST(NumberText, WholeNumbersDigitsAsQStringNumberWritesThem) {
    // The smallest int is the hard case: its magnitude, 2147483648, does not fit an int, so simply
    // negating it would overflow.
    for (const int n : {0, 7, -7, 10, -10, 99, 100, 123456789, std::numeric_limits<int>::max(),
                        std::numeric_limits<int>::min()}) {
        // The longest result, "-2147483648", takes 11 characters, so 12 places are enough.
        std::array<char16_t, 12> place;
        EXPECT_EQ(ЦифрыЦелого(n, place), QString::number(n));
    }
}

TEST(NumberText, WritesASingleWithSevenSignificantDigits) {
    EXPECT_EQ(ТекстЧислаОдинарного(0.1f), "0,1");
    EXPECT_EQ(ТекстЧислаОдинарного(1.0f / 3), "0,3333333");
    // Eight digits are one too many for a single, so the number is rounded to seven and gets an
    // exponent; 1234567 on the next line still fits.
    EXPECT_EQ(ТекстЧислаОдинарного(12345678.0f), "1,234568E+07");
    EXPECT_EQ(ТекстЧислаОдинарного(1234567.0f), "1234567");
    EXPECT_EQ(ТекстЧислаОдинарного(0.0f), "0");
}

// Here the separator is a point, and zeros fill the places an exponent would otherwise stand for,
// on either side of it.
TEST(NumberText, PlainDecimalFormNeverUsesAnExponent) {
    EXPECT_EQ(ДесятичнаяЗаписьЧисла(1e-7), "0.0000001");
    EXPECT_EQ(ДесятичнаяЗаписьЧисла(1.23e18), "1230000000000000000");
    EXPECT_EQ(ДесятичнаяЗаписьЧисла(-12.49), "-12.49");
    EXPECT_EQ(ДесятичнаяЗаписьЧисла(0), "0");
}

// The expected results are texts so that trailing zeros count too: 7 to two decimals must be
// "7.00".
struct RoundCase {
    double number;
    int decimals;
    const char* toEven;
    const char* awayFromZero;
};

TEST(NumberText, RoundsHalfToEvenAndHalfAwayFromZero) {
    // The two ways part at ties. 0.125 is exact in binary, so to even gives 0.12 and away from
    // zero 0.13. 2.675 is stored slightly lower: to even sees no tie and gives 2.67, while away
    // from zero still gives 2.68, treating the decimal digits as the number.
    const RoundCase cases[] = {
        {0.125, 2, "0.12", "0.13"},     // exact in binary: a true tie
        {0.375, 2, "0.38", "0.38"},
        {-0.125, 2, "-0.12", "-0.13"},
        {2.675, 2, "2.67", "2.68"},     // a little below 2.675 in binary
        {1.005, 2, "1.00", "1.01"},
        {2.5, 0, "2", "3"},
        {3.5, 0, "4", "4"},
        {-2.5, 0, "-2", "-3"},
        {0.5, 0, "0", "1"},
        {12.3, 2, "12.30", "12.30"},
        {7, 2, "7.00", "7.00"},
        {-0.001, 2, "0.00", "0.00"},    // no "-0.00"
        {999.995, 2, "1000.00", "1000.00"},  // a little above in binary
        {1.015, 2, "1.01", "1.02"},
        {9.5, 0, "10", "10"},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " to " << c.decimals);
        EXPECT_EQ(ФиксированныйКЧетному(c.number, c.decimals), QString::fromLatin1(c.toEven));
        EXPECT_EQ(ФиксированныйОтНуля(c.number, c.decimals), QString::fromLatin1(c.awayFromZero));
        // The functions returning a double must give the same value as the text read back, so text
        // and number cannot drift apart.
        EXPECT_DOUBLE_EQ(ОкруглитьКЧетному(c.number, c.decimals), QString::fromLatin1(c.toEven).toDouble());
        EXPECT_DOUBLE_EQ(ОкруглитьОтНуля(c.number, c.decimals), QString::fromLatin1(c.awayFromZero).toDouble());
    }
}

TEST(RegionalFormat, ReadsRegionalNumbersWhole) {
    struct Case {
        const char16_t* text;
        bool ok;
        double number;
    };
    const Case cases[] = {
        {u"1,5", true, 1.5},  {u"1.5", true, 1.5},   {u" -12,25 ", true, -12.25},
        {u"1,5E3", true, 1500}, {u",5", true, 0.5},  {u"7", true, 7},
        {u"1,5 м", false, 0}, {u"", false, 0},       {u"abc", false, 0},
        {u"1,2,3", false, 0}, {u"1 000", false, 0},  {u"-", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // The flag starts as the opposite of the expected answer, so a reader that leaves it
        // untouched fails.
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(ЧислоИзРегионального(QString::fromUtf16(c.text), &ok), c.number);
        EXPECT_EQ(ok, c.ok);
    }
    EXPECT_EQ(ВРегиональныйРазделитель("12.5"), "12,5");
}

TEST(RegionalFormat, ReadsAndWritesRegionalDates) {
    EXPECT_EQ(ДатаРегиональная(QDate(2021, 1, 5)), "05.01.2021");
    EXPECT_EQ(ДатаРегиональная(QDate()), "");
    struct Case {
        const char16_t* text;
        QDate date;
    };
    // Day, month and year need the same separator twice, so "25.12/2020" is refused. Two-digit
    // years fall in two centuries: 20 becomes 2020, 45 becomes 1945. Three-digit years and "0050"
    // are refused, as is a day the month lacks; 29.02.2020 passes because 2020 is a leap year.
    const Case cases[] = {
        {u"25.12.2020", QDate(2020, 12, 25)}, {u"5/1/2021", QDate(2021, 1, 5)},
        {u"5 1 2021", QDate(2021, 1, 5)},     {u"5-1-2021", QDate(2021, 1, 5)},
        {u"5,1,2021", QDate(2021, 1, 5)},     {u" 25.12.2020 ", QDate(2020, 12, 25)},
        {u"25.12.20", QDate(2020, 12, 25)},   {u"25.12.45", QDate(1945, 12, 25)},
        {u"31.02.2020", QDate()},             {u"29.02.2020", QDate(2020, 2, 29)},
        {u"25.12/2020", QDate()},             {u"25.12", QDate()},
        {u"2020-12-25", QDate()},             {u"25.12.020", QDate()},
        {u"1.1.0050", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(ПрочитатьДатуРегиональную(QString::fromUtf16(c.text)), c.date);
    }
}

}  // namespace
