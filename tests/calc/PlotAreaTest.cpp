/*
 * Checks the calculated and registered areas of plots, with their errors and breakdown by contour,
 * and the discrepancy between the two areas. A test queues contours in m_contours.очередь, one
 * list for each run that reads them, queues the answers to expected questions, and then calls
 * расчет with the key of the field to fill. A Контур carries a designation, a signed area, a point
 * error and the first and last table rows; a negative area stands for an inner ring and an error
 * of -2 for one not given. Unless the 1996 formula is set, the expected error is 3.5 x point error
 * x sqrt(area).
 */
#include "CalcFixture.h"

#include "calc/AreaDiscrepancy.h"
#include "calc/CalculationRun.h"

namespace {

class PlotArea : public CalcFixture {
protected:
    // Rows of a point table of designation, X, Y, Mt, from row 1 on.
    void точки(const QString& key, const QList<QStringList>& rows) { строки(key, rows); }
};

TEST_F(PlotArea, MultiContourPlotGetsThreeLines) {
    задать("МПЕдиницыИзмерения", "1");
    // The total is 600.40 + 400.20 = 1000.60, written as 1001, with an error of 3.5 x 0.1 x
    // sqrt(1000.60) = 11.07. The contour lines keep two decimals in both numbers.
    m_contours.очередь = {{Контур(":ЗУ1(1)", 600.40, 0.1), Контур(":ЗУ1(2)", 400.20, 0.1)}};
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"),
              "1001 кв.м ± 11.07 кв.м, в том числе:\r\n(1) 600.40 кв.м ± 8.58 кв.м\r\n(2) 400.20 кв.м ± 7.00 кв.м");
    // The status shows the field's text on one line, each line break replaced by a space.
    EXPECT_EQ(статус(), "Площадь рассчитана: 1001 кв.м ± 11.07 кв.м, в том числе: (1) 600.40 кв.м ± 8.58 кв.м (2) "
                        "400.20 кв.м ± 7.00 кв.м");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

TEST_F(PlotArea, ReadsThePointTableOfItsRow) {
    задать("ОУНомерЗемУч", ":ЗУ7");
    расчет("ОУПлощадьЗемУч");
    задать("УУНомерЗемУч", "01:01:1:5");
    расчет("УУПлощадьЗемУч");
    расчет("УУПлощадьКадастрЗемУ");
    расчет("ОбразЧастиПлощадь");
    ASSERT_EQ(m_contours.запросы.size(), 4U);
    struct Expected {
        int x, y, error;
        const char* designation;
        bool existing;
    };
    // Matched by index with the requests, so the order must follow the four runs above. The
    // registered area reads the existing coordinates in columns 3 and 4 but takes the point error
    // from column 7, as the refined area does. The last request has no default designation
    // although both plot numbers are set.
    const Expected expected[] = {{2, 3, 4, ":ЗУ7", false}, {5, 6, 7, "01:01:1:5", false}, {3, 4, 7, "01:01:1:5", true},
                                 {2, 3, 4, "", false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ЗапросКонтуров& p = m_contours.запросы[i];
        EXPECT_EQ(p.столбецX, expected[i].x);
        EXPECT_EQ(p.столбецY, expected[i].y);
        EXPECT_EQ(p.столбецПогрешности, expected[i].error);
        EXPECT_EQ(p.параметры.ОбозначениеПоУмолчанию, QString::fromUtf8(expected[i].designation));
        EXPECT_EQ(p.параметры.СуществующаяПара, expected[i].existing);
    }
}

TEST_F(PlotArea, AreasAreSummedBeforeRounding) {
    // 100.4 + 100.4 = 200.8 gives 201; rounding each contour first would give 200.
    m_contours.очередь = {{Контур("", 100.4), Контур("", 100.4)}};
    расчет("ОУПлощадьЗемУч");
    EXPECT_TRUE(значение("ОУПлощадьЗемУч").startsWith("201±")) << значение("ОУПлощадьЗемУч").toStdString();
    EXPECT_TRUE(значение("ОУПлощадьЗемУч").contains("\r\n(1) 100.40 ± "));
}

TEST_F(PlotArea, ErrorRoundingByGenerationAndSetting) {
    struct Case {
        int generation;
        bool wholePlot;
        const char* text;
    };
    // The error of 11.07 keeps its hundredths in generations 5 and 8 and is written whole in 3 and
    // 4. The setting makes it whole in generation 8 too. The area is whole in each case.
    for (const Case& c : {Case{8, false, "1001±11.07"}, {8, true, "1001±11"}, {5, false, "1001±11.07"},
                          {4, false, "1001±11"}, {3, false, "1001±11"}}) {
        SCOPED_TRACE(c.generation);
        поколение(c.generation);
        if (c.wholePlot)
            задать("МППогрешностьУчастокЦелая", "1");
        m_contours.очередь = {{Контур("", 1000.6)}};
        расчет("ОУПлощадьЗемУч");
        EXPECT_EQ(значение("ОУПлощадьЗемУч"), QString::fromUtf8(c.text));
    }
}

TEST_F(PlotArea, FormulaOf1996UsesTheAspectRatio) {
    задать("МПФормула", "1");
    точки("ОУТочкиЗемУч", {{"1", "0", "0"}, {"2", "0", "20"}, {"3", "20", "20"}, {"4", "20", "0"}, {"1", "0", "0"}});
    // Rows 1 to 5 hold the 20 by 20 square, so K = 1 and the error is 2 x 0.1 x sqrt(400) x
    // sqrt((1 + 1) / 2) = 4. The default formula would give 7.
    m_contours.очередь = {{Контур("", 400, 0.1, 1, 5)}};
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "400±4");
}

// Points whose box has no width (all on one line) enclose no area: with the 1996 formula they
// would give K = 0 and an error of 0. The contours are named by their rows and nothing is written
// (a row that names a contour and holds no coordinate is no point of either).
TEST_F(PlotArea, ADegenerateBoxIsNamedAsContoursOfNoArea) {
    задать("МПФормула", "1");
    // X is 0 in each point, so the box has no extent along X. The row of dashes splits the points,
    // which is why the message names rows 1–2 and row 4 apart; the line break in the checks pins
    // where each range ends.
    точки("ОУТочкиЗемУч", {{"1", "0", "0"}, {"2", "0", "20"}, {"3", "-", "-"}, {"4", "0", "40"}});
    m_contours.очередь = {{Контур("", 400, 0.1, 1, 4)}};
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "");
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Расчет не выполнен: контур не имеет площади"));
    EXPECT_TRUE(m_prompter.texts()[0].contains("строки 1–2\n")) << m_prompter.texts()[0].toStdString();
    EXPECT_TRUE(m_prompter.texts()[0].contains("строка 4\n")) << m_prompter.texts()[0].toStdString();
}

TEST_F(PlotArea, RegisteredAreaHasNoErrorPart) {
    задать("МПЕдиницыИзмерения", "1");
    // The first list serves the first run and the second list the rerun. The missing point error
    // still brings the warning about the default, although no error is written for a registered
    // area.
    m_contours.очередь = {{Контур("", 1233.6, -2)}, {Контур("(1)", 600.4), Контур("(2)", 400.2)}};
    расчет("УУПлощадьКадастрЗемУ");
    EXPECT_EQ(значение("УУПлощадьКадастрЗемУ"), "1234 кв.м");
    EXPECT_EQ(m_prompter.texts(), QStringList{ТекстПогрешностиПоУмолчанию});
    // The field is filled by now, so the rerun first asks whether to calculate again.
    m_prompter.answer(Answer::Yes);
    расчет("УУПлощадьКадастрЗемУ");
    EXPECT_EQ(значение("УУПлощадьКадастрЗемУ"),
              "1001 кв.м, в том числе:\r\n(1) 600.40 кв.м\r\n(2) 400.20 кв.м");
}

TEST_F(PlotArea, EmptyTableGivesZero) {
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "0±0");
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    задать("МПЕдиницыИзмерения", "1");
    // Spaces alone do not count as a calculated area, so the second run asks nothing before it
    // writes the zeros with their units.
    задать("ОУПлощадьЗемУч", "   ");
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "0 кв.м ± 0 кв.м");
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

TEST_F(PlotArea, DeclinedRecomputationChangesNothing) {
    задать("ОУПлощадьЗемУч", "около 1200");
    // Cleared here so that the check below sees only a change made by the calculation.
    m_plan.УстановитьПланИзменен(false);
    m_contours.очередь = {{Контур("", 100)}};
    m_prompter.answer(Answer::No);
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Площадь уже была рассчитана. Рассчитать заново?"});
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "около 1200");
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);
    // The question comes before the contours are read: a refusal leaves the queued list untouched.
    EXPECT_TRUE(m_contours.запросы.empty());
}

TEST_F(PlotArea, MissingErrorsUseTheDefaultOnceAndOpenRingsNever) {
    // Two contours lack a point error but the warning comes once. The contour of area 0 gets no
    // line of its own, though its presence is enough to bring out the breakdown.
    m_contours.очередь = {{Контур("", 400, -2), Контур("", 0, -2)}};
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "400±7, в том числе:\r\n(1) 400.00 ± 7.00");
    EXPECT_EQ(m_prompter.texts(), QStringList{ТекстПогрешностиПоУмолчанию});
    m_prompter.clear();
    m_contours.очередь = {{Контур("", 400, 0.1), Контур("", 0, -2)}};
    m_prompter.answer(Answer::Yes);
    расчет("ОУПлощадьЗемУч");
    // The one message is the question about recalculating. The missing error of a contour of area
    // 0 no longer matters when the other contour has its own.
    EXPECT_EQ(m_prompter.texts().size(), 1);
}

TEST_F(PlotArea, InnerRingUnderAnotherDesignationIsAskedAbout) {
    // The answer No makes "(2)" an inner boundary: 500 - 100 - 50 = 350. The second ring named
    // "(2)" follows that answer without a question of its own.
    m_contours.очередь = {{Контур("(1)", 500), Контур("(2)", -100), Контур("(2)", -50)},
                          {Контур("(1)", 500), Контур("(2)", -100)}};
    m_prompter.answer(Answer::No);
    расчет("ОУПлощадьЗемУч");
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_EQ(m_prompter.texts()[0], "Найден контур \"(2)\", который, возможно является внутренней границей одного "
                                     "из предыдущих. Выберите: \"Да\" - это контур, \"Нет\" - это внутренняя граница.");
    EXPECT_TRUE(значение("ОУПлощадьЗемУч").startsWith("350±"));
    m_prompter.clear();
    // Two answers are queued in the order of the questions: first to calculate again, then to take
    // "(2)" as a contour. Its area then counts as positive, so 500 + 100 = 600.
    m_prompter.answer(Answer::Yes);
    m_prompter.answer(Answer::Yes);
    расчет("ОУПлощадьЗемУч");
    EXPECT_TRUE(значение("ОУПлощадьЗемУч").startsWith("600±"));
    EXPECT_TRUE(значение("ОУПлощадьЗемУч").contains("\r\n(2) 100.00 ± "));
}

TEST_F(PlotArea, NegativeTotalIsWrittenWithNoError) {
    // The half is rounded away from zero, -20.5 to -21. There is no square root of a negative
    // area, so the error is written as 0 and a warning follows.
    m_contours.очередь = {{Контур("", -20.5, 0.1)}};
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "-21±0");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Расчетное значение площади земельного участка отрицательное. "
                                              "Проверьте правильность ввода координат."});
}

TEST_F(PlotArea, BreakdownGroupsInnerRingsWithTheirContour) {
    // Each inner ring belongs to the outer contour before it: 300 - 50 = 250 and 200 - 100 = 100.
    // A group takes the largest point error among its rings, so the first has 3.5 x 0.2 x
    // sqrt(250) = 11.07. The total does the same over all four: 3.5 x 0.2 x sqrt(350) = 13.1.
    m_contours.очередь = {{Контур("", 300, 0.1), Контур("", -50, 0.2), Контур("", 200, 0.1), Контур("", -100, 0.1)}};
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "350±13.1, в том числе:\r\n(1) 250.00 ± 11.07\r\n(2) 100.00 ± 3.50");
}

TEST_F(PlotArea, NegativeGroupIsWrittenWithNoError) {
    // The contour of area 0 opens a group that the inner ring turns to -30. That group gets an
    // error of 0.00 and a warning with its number, while the total of 70 stays positive and keeps
    // its error of 2.93.
    m_contours.очередь = {{Контур("", 0), Контур("", -30, 0.1), Контур("", 100, 0.1)}};
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "70±2.93, в том числе:\r\n(1) -30.00 ± 0.00\r\n(2) 100.00 ± 3.50");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Расчетное значение площади контура (1) отрицательное. Проверьте "
                                              "правильность ввода координат."});
}

TEST_F(PlotArea, WholeContourErrorsInGenerationFour) {
    поколение(4);
    m_contours.очередь = {{Контур("", 600.4), Контур("", 400.2)}};
    расчет("ОУПлощадьЗемУч");
    // Generation 4 rounds the errors of the contours as well, 8.58 to 9, but leaves their areas at
    // two decimals.
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "1001±11, в том числе:\r\n(1) 600.40 ± 9\r\n(2) 400.20 ± 7");
}

// One pair of area texts and the expected text of P minus Pкад; units says whether "кв.м" is added
// to the result.
struct DiscrepancyCase {
    const char* P;
    const char* Pкад;
    bool units;
    const char* result;
};

class Discrepancy : public CalcFixture, public ::testing::WithParamInterface<DiscrepancyCase> {};

TEST_P(Discrepancy, SubtractsTheWholeNumbersOfTheFirstLines) {
    const DiscrepancyCase& c = GetParam();
    EXPECT_EQ(ТекстРасхождения(QString::fromUtf8(c.P), QString::fromUtf8(c.Pкад), c.units), QString::fromUtf8(c.result));
}

// Only the first line counts, up to its error or unit. Halves go to the even number, so 12.5 gives
// 12 and 13.5 gives 14. A blank text or one that starts with a word reads as 0, a space inside a
// number is dropped, and a leading "(1)" is carried over to the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, Discrepancy,
    ::testing::Values(DiscrepancyCase{"1234±12", "1230", false, "4"},
                      DiscrepancyCase{"1234 кв.м ± 12 кв.м", "1230 кв.м", true, "4 кв.м"},
                      DiscrepancyCase{"1224±12", "1230", true, "-6 кв.м"},
                      DiscrepancyCase{"12.5", "0", false, "12"}, DiscrepancyCase{"13.5", "0", false, "14"},
                      DiscrepancyCase{"12.6", "0", false, "13"},
                      DiscrepancyCase{"1001±11, в том числе:\r\n(1) 600.40±9", "1000", false, "1"},
                      DiscrepancyCase{"(1) 600±9", "598", false, "(1) 2"},
                      // The registry's area of a parcel of contours as an extract brings it.
                      DiscrepancyCase{"2345 кв.м ± 17 кв.м", "2340 кв.м в т.ч.:\r\n(1) 2000 кв.м\r\n(2) 340 кв.м\r\n\r\n",
                                      true, "5 кв.м"}, DiscrepancyCase{"  ", "10", false, "-10"},
                      DiscrepancyCase{"-20±3", "10", false, "-30"},
                      DiscrepancyCase{"около 1200", "1200", false, "-1200"},
                      DiscrepancyCase{"1 234±12", "1230", false, "4"}));

TEST_F(CalcFixture, DiscrepancyFieldIsFilledFromTheTwoAreas) {
    задать("УУПлощадьЗемУч", "1234±12");
    задать("УУПлощадьКадастрЗемУ", "1230");
    m_plan.УстановитьПланИзменен(false);
    расчет("УУПлощадьРасхождение");
    EXPECT_EQ(значение("УУПлощадьРасхождение"), "4");
    EXPECT_EQ(статус(), "Оценка расхождения рассчитана: 4");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);

    m_prompter.answer(Answer::No);
    задать("УУПлощадьКадастрЗемУ", "1200");
    расчет("УУПлощадьРасхождение");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Показатель уже был рассчитан. Рассчитать заново?"});
    EXPECT_EQ(значение("УУПлощадьРасхождение"), "4");

    // A dash for the registered area stops the calculation even after the answer Yes. It is not
    // read as 0, which would give 1234: the old 4 stays and the заголовков count does not move.
    m_prompter.answer(Answer::Yes);
    задать("УУПлощадьКадастрЗемУ", "-");
    const int captions = m_env.заголовков;
    расчет("УУПлощадьРасхождение");
    EXPECT_EQ(значение("УУПлощадьРасхождение"), "4");
    EXPECT_EQ(m_env.заголовков, captions);
}

}  // namespace
