/*
 * Table-driven checks of the text helpers: a row holds an input and the expected result, and one
 * loop runs the rows. Many helpers take their text by reference and rewrite it, sometimes to
 * something other than what they return, so several tests check the argument after the call too.
 * The number formatters differ in rounding: one takes halves to even, one away from zero, and one
 * looks at the first decimal digit alone. They also differ in separator and in what they give for
 * zero, so one cannot replace another.
 */
#include <gtest/gtest.h>

#include "app/DateText.h"
#include "app/TextHelpers.h"
#include "support/QtPrinters.h"

namespace {

QString q(const char16_t* text) { return QString::fromUtf16(text); }

struct Pair {
    const char16_t* in;
    const char16_t* out;
};

TEST(TextHelpers, ЧислоИзЦифрJoinsEveryDigit) {
    // Other characters are skipped and do not end the number: "12а/3" gives 123, "1.5" gives 15,
    // and the minus of "-7" is lost.
    const std::pair<const char16_t*, double> cases[] = {
        {u"н12", 12}, {u"12а/3", 123}, {u"1.5", 15}, {u"-7", 7},   {u"", 0},
        {u"abc", 0},  {u"007", 7},     {u"н12а", 12}, {u"1-2", 12}, {u"Образуемые (12)", 12},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(q(text).toStdString());
        QString value = q(text);
        EXPECT_DOUBLE_EQ(ЧислоИзЦифр(value), number);
        // The argument has to come back unchanged, unlike with several helpers below.
        EXPECT_EQ(value, q(text));
    }
}

// Tabs and line ends stay, which QString::trimmed() would remove, so the two are not
// interchangeable.
TEST(TextHelpers, ОбрезатьПробелыRemovesSpacesOnly) {
    EXPECT_EQ(ОбрезатьПробелы("  a b  "), "a b");
    EXPECT_EQ(ОбрезатьПробелы("\ta\r\n"), "\ta\r\n");
    EXPECT_EQ(ОбрезатьПробелы("   "), "");
}

TEST(TextHelpers, УбратьДвойныеПробелыUpdatesTheArgument) {
    // A run of spaces shrinks to one but is not trimmed away, so "  a  " keeps a space on each
    // side.
    const Pair cases[] = {{u"a    b", u"a b"}, {u"  a  ", u" a "}, {u"a\t\tb", u"a\t\tb"}, {u"", u""}};
    for (const Pair& c : cases) {
        SCOPED_TRACE(q(c.in).toStdString());
        QString value = q(c.in);
        EXPECT_EQ(УбратьДвойныеПробелы(value), q(c.out));
        EXPECT_EQ(value, q(c.out));
    }
}

TEST(TextHelpers, ДефисЕслиНоль) {
    // Text that reads as zero or as no number becomes a dash. Anything else is returned as
    // written, with its own separator.
    const Pair cases[] = {{u"", u"-"}, {u"0", u"-"}, {u"0,00", u"-"}, {u"abc", u"-"},
                          {u"1,5", u"1,5"}, {u"-3", u"-3"}, {u"0.01", u"0.01"}};
    for (const Pair& c : cases)
        EXPECT_EQ(ДефисЕслиНоль(q(c.in)), q(c.out)) << q(c.in).toStdString();
}

TEST(TextHelpers, Число2ЗнакаRoundsHalfToEvenWithTheRegionalSeparator) {
    // 0.125 and 0.375 are exact in binary, so they are true halves and go to the even digit: 0,12
    // and 0,38. 2.675 is stored slightly below its decimal value and gives 2,67 without being a
    // tie. The zero test follows the rounding, so 0.004 and -0.001 become a dash as well.
    const std::pair<double, const char16_t*> cases[] = {
        {3.14159, u"3,14"}, {0.004, u"-"},     {-0.5, u"-0,50"},   {0.125, u"0,12"},
        {0.375, u"0,38"},   {0, u"-"},         {-0.001, u"-"},     {1234567.891, u"1234567,89"},
        {0.5, u"0,50"},     {2.675, u"2,67"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Число2Знака(number), q(text)) << number;
}

TEST(TextHelpers, LineBreakEncodingOfStoredTexts) {
    // The pair CR LF has to give one mark; replacing CR and LF separately would give two.
    QString text = "a\r\nb";
    EXPECT_EQ(КодироватьПереносы(text), "a<ENTER>b");
    EXPECT_EQ(text, "a<ENTER>b");

    text = "say \"hi\"\rnow\nend";
    EXPECT_EQ(КодироватьПереносы(text), "say \"\"hi\"\"<ENTER>now<ENTER>end");
    EXPECT_EQ(text, "say \"hi\"<ENTER>now<ENTER>end");  // the argument keeps single quotes

    text = "a<ENTER>b \"\"x\"\"";
    EXPECT_EQ(ДекодироватьПереносы(text), "a\r\nb \"x\"");
    EXPECT_EQ(text, "a\r\nb \"\"x\"\"");  // the argument keeps the pairs

    // A round trip turns lone CR and lone LF into CR LF and keeps everything else.
    const QString original = "1\n2\r3\r\n4 \"q\" <b>";
    // Encoding rewrites its argument, so it works on a copy.
    QString work = original;
    QString encoded = КодироватьПереносы(work);
    EXPECT_EQ(ДекодироватьПереносы(encoded), "1\r\n2\r\n3\r\n4 \"q\" <b>");
    // Four quotes give two: each pair is replaced once, and the result is not searched again for
    // new pairs.
    EXPECT_EQ(ДекодироватьПереносы(QString("\"\"\"\"")), "\"\"");
}

TEST(TextHelpers, ОставитьЦифрыByMode) {
    struct Case {
        const char16_t* text;
        short mode;
        const char16_t* result;
    };
    // A separator belongs to a number only when a digit follows it directly. Mode 0 keeps the
    // numbers, so "5." loses its point and ".5" keeps it. Mode 1 removes them, so "12-14" vanishes
    // whole, while "12-а" leaves "-а". Mode 2 keeps bare digits.
    const Case cases[] = {
        {u"", 0, u""},
        {u"ул. Мира, 12-а", 1, u"ул. Мира, -а"},
        {u"12,5 га", 1, u" га"},
        {u"12-14", 1, u""},
        {u"н12", 1, u"н"},
        {u"-", 1, u"-"},
        {u"н12а-3", 2, u"123"},
        {u"12,5 м", 0, u"12,5"},
        {u"5.", 0, u"5"},
        {u"12.", 0, u"12"},
        {u".5", 0, u".5"},
        {u"1;2:3-4", 0, u"1;2:3-4"},
        {u"a=.5", 0, u".5"},
        {u"50:20:0010203:45", 0, u"50:20:0010203:45"},
        {u"1 . 2", 7, u"12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << q(c.text).toStdString() << " mode " << c.mode);
        EXPECT_EQ(ОставитьЦифры(q(c.text), c.mode), q(c.result));
    }
}

TEST(TextHelpers, СимволыКадНомера) {
    // Letters drop out and the digits beside them stay, so the last part "ЗУ1" becomes "1".
    EXPECT_EQ(СимволыКадНомера(q(u"50:20:0010203:ЗУ1")), "50:20:0010203:1");
    EXPECT_EQ(СимволыКадНомера(q(u"50:20:0010203:45(2)/1 х")), "50:20:0010203:45(2)/1");
    EXPECT_EQ(СимволыКадНомера(""), "");
}

TEST(TextHelpers, Формат2RoundsHalfAwayFromZeroWithAPoint) {
    // The half is judged on the decimal value as written: "2,675" gives 2.68, where Число2Знака
    // gives 2,67 for the double. A negative value that rounds to zero loses its minus, and "12abc"
    // counts as its leading number.
    const Pair cases[] = {
        {u"1,5", u"1.50"},    {u" 2 ", u"2.00"},    {u"", u"0.00"},       {u"abc", u"0.00"},
        {u"-0,125", u"-0.13"}, {u"0.125", u"0.13"}, {u"2,675", u"2.68"},   {u"12,3", u"12.30"},
        {u"7", u"7.00"},      {u"1e3", u"1000.00"}, {u"12abc", u"12.00"}, {u"-0,001", u"0.00"},
    };
    for (const Pair& c : cases) {
        SCOPED_TRACE(q(c.in).toStdString());
        QString value = q(c.in);
        const QString result = Формат2(value);
        EXPECT_EQ(result, q(c.out));
        EXPECT_FALSE(result.contains(u','));
        // The argument is trimmed but keeps its comma; only the result has the point.
        EXPECT_EQ(value, q(c.in).trimmed());
    }
}

TEST(TextHelpers, ЦифрыВКонцеAndПоследнееСловоВперед) {
    const Pair tail[] = {{u"н12", u"12"}, {u"12", u"12"}, {u"12а", u""}, {u"", u""}, {u"a1b22", u"22"}};
    for (const Pair& c : tail)
        EXPECT_EQ(ЦифрыВКонце(q(c.in)), q(c.out)) << q(c.in).toStdString();
    // The last word moves to the front with a space after it, and the space that stood before it
    // stays at the end: "A B C" becomes "C A B ". After "a " the last word is empty, so the result
    // starts with a space. Without a space nothing moves.
    const Pair front[] = {{u"Москва г", u"г Москва "}, {u"A B C", u"C A B "}, {u"Москва", u"Москва"},
                          {u"a ", u" a "}};
    for (const Pair& c : front)
        EXPECT_EQ(ПоследнееСловоВперед(q(c.in)), q(c.out)) << q(c.in).toStdString();
}

TEST(TextHelpers, ОкруглитьДоЦелогоByTheFirstDecimalDigit) {
    struct Case {
        const char16_t* text;
        const char16_t* result;
        const char16_t* argument;
    };
    // Only the first decimal digit decides: "12,49" has a 4 and gives 12, "-2,5" has a 5 and goes
    // away from zero to -3. Text without a fraction to round is returned as written, so "7,0"
    // stays "7,0" while the argument becomes "7". For "abc" the result is the text and the
    // argument becomes "0".
    const Case cases[] = {
        {u"12,5", u"13", u"12.5"},   {u"12,49", u"12", u"12.49"}, {u"-2,5", u"-3", u"-2.5"},
        {u"-2,4", u"-2", u"-2.4"},   {u"7", u"7", u"7"},          {u"7,0", u"7,0", u"7"},
        {u"abc", u"abc", u"0"},      {u"0,5", u"1", u"0.5"},      {u"-0,5", u"-1", u"-0.5"},
        {u"-0,4", u"0", u"-0.4"},    {u"3,0", u"3,0", u"3"},      {u"12.45", u"12", u"12.45"},
        {u"0.00000001", u"0", u"1E-08"}, {u"99,9", u"100", u"99.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(q(c.text).toStdString());
        QString value = q(c.text);
        EXPECT_EQ(ОкруглитьДоЦелого(value), q(c.result));
        EXPECT_EQ(value, q(c.argument));
    }
}

TEST(TextHelpers, ДатаISO) {
    // Exactly three parts are needed, in the order day, month, year; a point, slash, hyphen or
    // space may divide them. A day the month does not have, such as 31.02, gives empty text, not a
    // shifted date.
    const Pair cases[] = {
        {u"25.12.2020", u"2020-12-25"}, {u"5.1.2021", u"2021-01-05"}, {u"31.02.2020", u""},
        {u"2020", u""},                 {u"25.12", u""},              {u"", u""},
        {u"-", u""},                    {u"1.2.3.4", u""},            {u"5/1/2021", u"2021-01-05"},
        {u"5-1-2021", u"2021-01-05"},   {u"5 1 2021", u"2021-01-05"}, {u"abc.def.ghi", u""},
    };
    for (const Pair& c : cases)
        EXPECT_EQ(ДатаISO(q(c.in)), q(c.out)) << q(c.in).toStdString();
}

TEST(TextHelpers, НормализоватьПробелы) {
    // The asterisk has to go before the spaces are collapsed: " a * b  " without it has two spaces
    // in the middle, which then become one.
    const Pair cases[] = {{u" a * b  ", u"a b"}, {u"", u""}, {u"Форма*", u"Форма"}, {u"a\tb", u"a\tb"}};
    for (const Pair& c : cases) {
        QString value = q(c.in);
        EXPECT_EQ(НормализоватьПробелы(value), q(c.out));
        EXPECT_EQ(value, q(c.out));
    }
}

TEST(TextHelpers, ОчиститьТекстЯчейки) {
    struct Case {
        const char16_t* text;
        bool dashToEmpty;
        const char16_t* result;
        const char16_t* argument;
    };
    // A text of nothing but dashes and spaces returns as one dash, or as empty text with the flag
    // set, while the argument is only cleaned: " - - " returns "-" and leaves "- -". Only the
    // single dash with the flag empties the argument too. The literal with character 30 is split
    // because "b" would be read as part of the escape.
    const Case cases[] = {
        {u" 12,5 \r\n", false, u"12,5", u"12,5"},
        {u"--", false, u"-", u"--"},
        {u" - - ", false, u"-", u"- -"},
        {u"1-2", false, u"1-2", u"1-2"},
        {u"-", false, u"-", u"-"},
        {u"-", true, u"", u""},
        {u"--", true, u"", u"--"},
        {u"\r", false, u"\r", u"\r"},            // one character is never shortened
        {u"a\r\n\r\n", false, u"a", u"a"},
        {u"a\x1e" u"b", false, u"ab", u"ab"},    // character 30 goes
        {u"", true, u"", u""},
        {u"- x", false, u"- x", u"- x"},
        {u"\tb", false, u"\tb", u"\tb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << q(c.text).toStdString() << " flag " << c.dashToEmpty);
        QString value = q(c.text);
        EXPECT_EQ(ОчиститьТекстЯчейки(value, c.dashToEmpty), q(c.result));
        EXPECT_EQ(value, q(c.argument));
    }
    // Built from pieces because q() stops at the first zero character.
    QString withNul = QString("x") + QChar(0) + QChar(u'\n');
    EXPECT_EQ(ОчиститьТекстЯчейки(withNul, false), "x");
    EXPECT_EQ(withNul, "x");
}

}  // namespace
