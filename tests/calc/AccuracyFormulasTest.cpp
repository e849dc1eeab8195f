/*
 * Compares accuracy formulas, built as texts, mostly with the exact strings expected, so a changed
 * space, letter or digit fails a test. A small builder fills the settings, which choose the 1996
 * or 2003 formula, symbols or numbers alone, and the rounding; the contour and plot functions turn
 * the error, area and K into an optional text.
 */
#include <gtest/gtest.h>

#include "calc/AccuracyFormulas.h"
#include "support/QtPrinters.h"

namespace {

НастройкиФормул Настройки(bool формула, bool числа, int version, bool целая = false, bool участокЦелая = false) {
    НастройкиФормул н;
    н.МПФормула = формула;
    н.Cформула = числа;
    н.версияXML = version;
    н.МППогрешностьЦелая = целая;
    н.МППогрешностьУчастокЦелая = участокЦелая;
    return н;
}

TEST(AccuracyFormulas, ContourFormulaByGeneration) {
    // 3.5 * 0.1 * sqrt(1000) is 11.068: version 8 writes 11.07, version 4 writes 11, and the
    // contour's whole setting under version 8 rounds it but keeps two decimals, 11.00.
    EXPECT_EQ(ФормулаКонтура(0.1, 1000, 1, Настройки(false, true, 8), false).value(),
              "<delta>Р = 3.5 * 0.1 * <sqrt>1000 = 11.07");
    EXPECT_EQ(ФормулаКонтура(0.1, 1000, 1, Настройки(false, true, 4), false).value(),
              "<delta>Р = 3.5 * 0.1 * <sqrt>1000 = 11");
    EXPECT_EQ(ФормулаКонтура(0.1, 1000, 1, Настройки(false, true, 8, true), false).value(),
              "<delta>Р = 3.5 * 0.1 * <sqrt>1000 = 11.00");
}

TEST(AccuracyFormulas, PlotFormulaFollowsThePlotSetting) {
    struct Case {
        int version;
        bool whole;
        const char* text;
    };
    for (const Case& c : {Case{8, false, "<delta>Р = 3.5 * 0.1 * <sqrt>1000 = 11.07"},
                          {8, true, "<delta>Р = 3.5 * 0.1 * <sqrt>1000 = 11"},
                          {4, false, "<delta>Р = 3.5 * 0.1 * <sqrt>1000 = 11"}}) {
        SCOPED_TRACE(c.text);
        for (ВидСтрокиУчастка вид : {ВидСтрокиУчастка::Законченный, ВидСтрокиУчастка::Последний})
            EXPECT_EQ(ФормулаУчастка(0.1F, 1000, 1, Настройки(false, true, c.version, false, c.whole), вид).value(),
                      QString::fromUtf8(c.text));
    }
}

TEST(AccuracyFormulas, ThreeWordingsOf35) {
    const НастройкиФормул н = Настройки(false, false, 8);
    EXPECT_EQ(ФормулаКонтура(0.1, 1000, 1, н, false).value(), "<delta>Р = 3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>1000 = 11.07");
    // The two plot wordings differ from the contour's only in spaces: none after the first equals
    // sign, and in the last row two after 3.5.
    EXPECT_EQ(ФормулаУчастка(0.1F, 1000, 1, н, ВидСтрокиУчастка::Законченный).value(),
              "<delta>Р =3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>1000 = 11.07");
    EXPECT_EQ(ФормулаУчастка(0.1F, 1000, 1, н, ВидСтрокиУчастка::Последний).value(),
              "<delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>1000 = 11.07");
    // A contour with inner boundaries takes the numbers-only form whatever Cформула says.
    EXPECT_EQ(ФормулаКонтура(0.1, 1000, 1, н, true).value(), "<delta>Р = 3.5 * 0.1 * <sqrt>1000 = 11.07");
}

TEST(AccuracyFormulas, LettersAfterTheTags) {
    const QString text = ФормулаКонтура(0.1, 1000, 1, Настройки(false, false, 8), false).value();
    // Cyrillic Р follows the delta tag and Latin P the first sqrt tag. They look alike, so the
    // characters are checked by code; 7 and 6 are the lengths of the tags.
    EXPECT_EQ(text.at(text.indexOf("<delta>") + 7), QChar(0x0420));
    EXPECT_EQ(text.at(text.indexOf("<sqrt>") + 6), QChar('P'));
}

TEST(AccuracyFormulas, FormulaOf1996) {
    EXPECT_EQ(ФормулаКонтура(0.1, 100, 1, Настройки(true, true, 8), false).value(),
              "<delta>Р = 2 * 0.1 * <sqrt>100 * <sqrt>((1 + 1<2>)/(2 * 1))= 2.00");
    EXPECT_EQ(ФормулаКонтура(0.1, 100, 1, Настройки(true, false, 8), false).value(),
              "<delta>Р =2 * Mt * <sqrt>P * <sqrt>((1 + K<2>) / (2 * K))= 2 * 0.1 * <sqrt>100 * <sqrt>((1 + 1<2>)/(2 * "
              "1))= 2.00");
    // With K = 2 the last factor is sqrt(5 / 4) = 1.118, so 2 * 0.1 * 10 * 1.118 = 2.236, written
    // 2.24; with K = 1 the factor is 1.
    EXPECT_EQ(ФормулаУчастка(0.1F, 100, 2, Настройки(true, true, 8), ВидСтрокиУчастка::Последний).value(),
              "<delta>Р = 2 * 0.1 * <sqrt>100 * <sqrt>((1 + 2<2>)/(2 * 2))= 2.24");
}

TEST(AccuracyFormulas, UndefinedFormulas) {
    // A negative area has no real square root, and K = 0 would divide by zero in the 1996 formula;
    // both give an empty result instead of a text.
    EXPECT_FALSE(ФормулаКонтура(0.1, -5, 1, Настройки(false, true, 8), false));
    EXPECT_FALSE(ФормулаКонтура(0.1, 100, 0, Настройки(true, true, 8), false));
    EXPECT_FALSE(ФормулаУчастка(0.1F, -5, 1, Настройки(false, true, 8), ВидСтрокиУчастка::Последний));
    // K is not read under the 2003 formula.
    EXPECT_TRUE(ФормулаКонтура(0.1, 100, 0, Настройки(false, true, 8), false));
}

TEST(AccuracyFormulas, MeanSquareError) {
    // The two terms are equal, each Mt / sqrt(2): 0.1 / 1.414 = 0.0707, written 0.07, and 0.2
    // gives 0.14.
    EXPECT_EQ(ФормулаТочек(0.1, true), "Mt=<sqrt>(0.07<2>+0.07<2>)=0.10");
    EXPECT_EQ(ФормулаТочек(0.1, false), "Mt=<sqrt>(m0<2> + m1<2>)=<sqrt>(0.07<2>+0.07<2>)=0.10");
    EXPECT_EQ(ФормулаТочек(0.1F, true), "Mt=<sqrt>(0.07<2>+0.07<2>)=0.10");
    EXPECT_EQ(ФормулаТочек(0.2, true), "Mt=<sqrt>(0.14<2>+0.14<2>)=0.20");
}

TEST(AccuracyFormulas, AreasInTheTexts) {
    EXPECT_EQ(ДваЗнака(234.5), "234.50");
    EXPECT_EQ(КраткаяЗапись(234.5), "234.5");
    // 234.5 is exact in binary, so this is a true tie and it goes up; rounding half to even would
    // give 234.
    EXPECT_EQ(ЦелаяЗапись(234.5), "235");
    // The contour's text keeps the fraction of the area, while the plot's writes the area whole.
    EXPECT_TRUE(ФормулаКонтура(0.1, 234.5, 1, Настройки(false, true, 8), false)->contains("<sqrt>234.5 = "));
    EXPECT_TRUE(ФормулаУчастка(0.1F, 234.5, 1, Настройки(false, true, 8), ВидСтрокиУчастка::Последний)->contains("<sqrt>235 = "));
}

}  // namespace
