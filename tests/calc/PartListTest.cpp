/*
 * Checks how contours become rows of a part table: area, error, contour rows, type and default
 * texts. The PartAreas tests call the calculating functions on hand-made contours, while the
 * PartList tests run the whole calculation through the fixture. There m_contours hands out the
 * lists queued in очередь, one for each pass over a coordinate table, and records the columns
 * asked for in запросы. Queue and prompter answers must therefore be ready before расчет, in the
 * order the run takes them.
 */
#include "CalcFixture.h"

#include "calc/CalculationRun.h"
#include "calc/PartAreas.h"
#include "calc/PartList.h"
#include "plan/GridHelpers.h"

namespace {

// A square ring of side a at rows first..first+4 of a grid with designation, X, Y columns.
void Квадрат(TextGrid& grid, int first, double a) {
    // The fifth point repeats the first, so the ring is closed. With first = 1 and a = 20 it fills
    // rows 1 to 5 and encloses 400.
    const double xs[] = {0, 0, a, a, 0};
    const double ys[] = {0, a, a, 0, 0};
    // The grid only grows, so rows already present are kept.
    if (grid.rows() < first + 5)
        grid.setRows(first + 5);
    if (grid.cols() < 4)
        grid.setCols(4);
    for (int i = 0; i < 5; ++i) {
        grid.setText(first + i, 2, QString::number(xs[i]));
        grid.setText(first + i, 3, QString::number(ys[i]));
    }
}

// Takes the contours by value because ЧастиКонтуров may change the list it is given, and drops the
// flag about default errors. A test that needs either calls ЧастиКонтуров itself. Without a grid
// no points are available.
std::vector<ЧастьУчастка> Части(СписокКонтуров contours, const ПравилаПогрешности& rules, const TextGrid* grid = nullptr) {
    bool defaults = false;
    return ЧастиКонтуров(contours, ТочкиЧастей{grid, 2, 3}, rules, defaults);
}

TEST(PartAreas, SquarePartByBothFormulas) {
    TextGrid grid(1, 4);
    Квадрат(grid, 1, 20);
    // Both expected errors are whole numbers, so they hold in generations that round to a whole
    // number as well as in those that keep decimals.
    for (int v : {3, 4, 5, 8}) {
        SCOPED_TRACE(v);
        // The first flag picks the formula. The last two contour arguments are the first and last
        // point rows, matching the ring drawn above. The other formula gives 3.5 x 0.1 x sqrt(400)
        // = 7.
        const auto by1996 = Части({Контур("чзу1", 400, 0.1, 1, 5)}, {true, false, v}, &grid);
        ASSERT_EQ(by1996.size(), 1U);
        EXPECT_EQ(by1996[0].площадь, 400);
        EXPECT_EQ(by1996[0].погрешность, 4.0f);
        const auto by2003 = Части({Контур("чзу1", 400, 0.1, 1, 5)}, {false, false, v}, &grid);
        EXPECT_EQ(by2003[0].погрешность, 7.0f);
    }
}

TEST(PartAreas, AreaIsRoundedHalfAwayFromZeroAfterTheError) {
    ScriptedPrompter prompter;
    struct Case {
        double area;
        double whole;
    };
    // -0.5 must become -1, not 0. It is also the one case that brings up the message checked after
    // the loop.
    for (const Case& c : {Case{234.5, 235}, {234.4, 234}, {-0.5, -1}}) {
        SCOPED_TRACE(c.area);
        const auto parts = Части({Контур("чзу1", c.area)}, {false, false, 8});
        EXPECT_EQ(parts[0].площадь, c.whole);
    }
    EXPECT_EQ(prompter.texts(), QStringList{"Расчетное значение площади части \"чзу1\" отрицательное. Проверьте "
                                            "правильность ввода координат."});
}

// Mt enters as the point table and the XML show it (0.125 as 0.13, halves away from zero), so
// the error is 3.5 x 0.13 x 20.
TEST(PartAreas, MeanSquareErrorIsRoundedAsThePointTableShowsIt) {
    const auto parts = Части({Контур("чзу1", 400, 0.125)}, {false, false, 8});
    EXPECT_EQ(parts[0].погрешность, 9.1f);
    // Generation 4 rounds the same 9.1 to a whole 9.
    const auto whole = Части({Контур("чзу1", 400, 0.125)}, {false, false, 4});
    EXPECT_EQ(whole[0].погрешность, 9.0f);
}

TEST(PartAreas, ContoursOfOnePartAndItsNeighbours) {
    ScriptedPrompter prompter;
    // "чзу12" begins with "чзу1" but is another part, so the base must be compared whole. The bare
    // "чзу1" at the end opens a third part and does not join the first.
    const auto parts = Части({Контур("чзу1(1)", 100, 0.1), Контур("чзу1(2)", 300, 0.2), Контур("чзу12", 50),
                              Контур("чзу1", 20)},
                             {false, false, 8});
    ASSERT_EQ(parts.size(), 3U);
    EXPECT_EQ(parts[0].основа, "чзу1");
    EXPECT_EQ(parts[0].площадь, 400);
    // The part's error comes from the summed area and the 0.2 of its second contour, not the 0.1
    // of its first: 3.5 x 0.2 x sqrt(400) = 14.
    EXPECT_EQ(parts[0].погрешность, 14.0f);
    ASSERT_EQ(parts[0].контуры.size(), 2U);
    EXPECT_EQ(parts[0].контуры[0].обозначение, "чзу1(1)");
    EXPECT_EQ(parts[0].контуры[0].площадь, 100);
    EXPECT_EQ(parts[0].контуры[0].погрешность, 3.5f);
    // 3.5 x 0.2 x sqrt(300) = 12.124, kept to two decimals.
    EXPECT_EQ(parts[0].контуры[1].погрешность, 12.12f);
    EXPECT_EQ(parts[1].основа, "чзу12");
    EXPECT_TRUE(parts[1].контуры.empty());
    EXPECT_EQ(parts[2].основа, "чзу1");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST(PartAreas, UndesignatedFirstPartTakesOnlyUndesignatedEntries) {
    // An empty designation must not match every other one: 100 + 50 = 150 go together and чзу2
    // stays apart.
    const auto parts = Части({Контур("", 100), Контур("", 50), Контур("чзу2", 30)}, {false, false, 8});
    ASSERT_EQ(parts.size(), 2U);
    EXPECT_EQ(parts[0].площадь, 150);
    // Two outer rings of one designation are one contour row.
    EXPECT_EQ(parts[0].контуры.size(), 1U);
    EXPECT_EQ(parts[1].основа, "чзу2");
}

TEST(PartAreas, OuterRingWithInnerRingsHasNoContourRows) {
    bool defaults = false;
    // Negative areas are inner rings and are subtracted: 500 - 100 - 50 = 350. ЧастиКонтуров is
    // called directly here because both the flag and the changed list are checked.
    СписокКонтуров contours{Контур("чзу1", 500, -2), Контур("чзу1", -100, -2), Контур("чзу1", -50, 0.1)};
    const auto parts = ЧастиКонтуров(contours, {}, {false, false, 8}, defaults);
    ASSERT_EQ(parts.size(), 1U);
    EXPECT_EQ(parts[0].площадь, 350);
    EXPECT_TRUE(parts[0].контуры.empty());
    EXPECT_TRUE(defaults);
    // The negative error was replaced by 0.1 in the caller's own list.
    EXPECT_EQ(contours[0].Погрешность, 0.1);
}

TEST(PartAreas, ZeroAreaContourGetsItsRowAndMessage) {
    ScriptedPrompter prompter;
    const auto parts = Части({Контур("чзу1(1)", 100), Контур("чзу1(2)", 0)}, {false, true, 8});
    ASSERT_EQ(parts[0].контуры.size(), 2U);
    EXPECT_EQ(parts[0].контуры[1].площадь, 0);
    // The second flag asks for whole errors: 3.5 x 0.1 x sqrt(100) = 3.5 becomes 4, where the same
    // contour gave 3.5 without it.
    EXPECT_EQ(parts[0].контуры[0].погрешность, 4.0f);
    EXPECT_EQ(prompter.texts(), QStringList{"Расчетное значение площади контура \"чзу1(2)\" <=0. Проверьте "
                                            "правильность ввода координат."});
}

TEST(PartAreas, InnerBoundaryQuestion) {
    ScriptedPrompter prompter;
    prompter.answer(Answer::Yes);
    // Both negative entries share a designation, but one question is expected. Yes turns the first
    // of them into an outer contour with a positive area, and the second stays an inner ring.
    СписокКонтуров contours{Контур("чзу1(1)", 100), Контур("чзу1(2)", -40), Контур("чзу1(2)", -10)};
    ПроверитьВнутренниеГраницы(contours, ВопросКонтура::Часть);
    EXPECT_EQ(prompter.texts(),
              QStringList{"Найден контур (или часть) \"чзу1(2)\", который, возможно является внутренней границей "
                          "одного(й) из предыдущих. Выберите: \"Да\" - это контур (часть), \"Нет\" - это внутренняя "
                          "граница."});
    EXPECT_EQ(contours[1].Площадь, 40);
    EXPECT_EQ(contours[1].Внешний, 1);
    EXPECT_EQ(contours[2].Площадь, -10);
}

TEST(PartAreas, DroppingContoursWithoutArea) {
    СписокКонтуров contours;
    // Only entries 1 and 4 have an area. Their designation, rows and error must move along with
    // it: entry 4 keeps last row 44 and error 0.4.
    const double areas[] = {0, 12.5, 0, 0, 7};
    for (int i = 0; i < 5; ++i)
        contours.push_back(Контур(QString::number(i), areas[i], 0.1 * i, i * 10, i * 10 + 4));
    // Negative zero must count as no area too.
    contours[3].Площадь = -0.0;
    СжатьСписокУчастков(contours);
    ASSERT_EQ(contours.size(), 2U);
    EXPECT_EQ(contours[0].Обозначение, "1");
    EXPECT_EQ(contours[0].ПерваяСтрока, 10);
    EXPECT_EQ(contours[1].Обозначение, "4");
    EXPECT_EQ(contours[1].ПоследняяСтрока, 44);
    EXPECT_DOUBLE_EQ(contours[1].Погрешность, 0.4);

    // A negative area marks an inner ring and is kept; only zero is dropped.
    СписокКонтуров inner{Контур("a", -3), Контур("b", 0)};
    СжатьСписокУчастков(inner);
    ASSERT_EQ(inner.size(), 1U);
    EXPECT_EQ(inner[0].Площадь, -3);
}

TEST(PartAreas, PartType) {
    // A designation with "чзу" in either letter case is a formed part, and one ending in a plain
    // number is a changed part.
    EXPECT_EQ(ТипЧасти(":ЗУ1/ЧЗУ1"), "Образуемая");
    EXPECT_EQ(ТипЧасти("чзу2"), "Образуемая");
    EXPECT_EQ(ТипЧасти("01:01:1:5/3"), "Изменяемая");
}

using PartList = CalcFixture;

TEST_F(PartList, GenerationEightChangedPlotsTakesBothTables) {
    // The first list answers the pass over the columns from 2, the second the pass over those from
    // 5. The zero contour of "5" must vanish without a contour row or a message.
    m_contours.очередь = {{Контур(":ЗУ1/ЧЗУ1", 400, 0.1)}, {Контур("5", 100.4, 0.1), Контур("5", 0)}};
    расчет("ИУСведенияОЧастях");
    ASSERT_EQ(m_contours.запросы.size(), 2U);
    EXPECT_EQ(m_contours.запросы[0].столбецX, 2);
    EXPECT_EQ(m_contours.запросы[1].столбецX, 5);
    EXPECT_EQ(m_contours.запросы[1].столбецПогрешности, 7);
    const TextGrid& t = таблица("ИУСведенияОЧастях");
    ASSERT_EQ(t.rows(), 3);
    const QStringList first{":ЗУ1/ЧЗУ1", "400", "7", "Образуемая", "Не зарегистрировано", ОбременениеXML};
    // The error is taken from the area before rounding: 3.5 x 0.1 x sqrt(100.4) = 3.507, shown as
    // 3.51, where the rounded 100 would give 3.5.
    const QStringList second{"5", "100", "3.51", "Изменяемая", "Не зарегистрировано", ОбременениеXML};
    for (int c = 1; c <= 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(t.text(1, c), first[c - 1]);
        EXPECT_EQ(t.text(2, c), second[c - 1]);
    }
    EXPECT_EQ(t.text(1, 0), "1");
    EXPECT_EQ(t.text(2, 0), "2");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

TEST_F(PartList, FormedPlotsOnePassAndContourRows) {
    // The second list must stay unused, because this table is filled in one pass. The error of -2
    // is replaced by 0.1 in both contours, with a single message for the two.
    m_contours.очередь = {{Контур("чзу1(1)", 600.4, -2), Контур("чзу1(2)", 400.2, -2)}, {Контур("x", 5)}};
    расчет("ОУСведенияОЧастях");
    EXPECT_EQ(m_contours.запросы.size(), 1U);
    const TextGrid& t = таблица("ОУСведенияОЧастях");
    ASSERT_EQ(t.rows(), 4);
    EXPECT_EQ(t.text(1, 1), "чзу1");
    // The sum is rounded, not its terms: 600.4 + 400.2 = 1000.6 gives 1001, where rounding first
    // would give 1000. Contour rows keep two decimals.
    EXPECT_EQ(t.text(1, 2), "1001");
    // 3.5 x 0.1 x sqrt(1000.6) = 11.07, and for the first contour 3.5 x 0.1 x sqrt(600.4) = 8.58.
    EXPECT_EQ(t.text(1, 3), "11.07");
    EXPECT_EQ(t.text(1, 4), "Не зарегистрировано");
    EXPECT_EQ(t.text(1, 5), ОбременениеXML);
    EXPECT_EQ(t.text(2, 1), "чзу1(1)");
    EXPECT_EQ(t.text(2, 2), "600.40");
    EXPECT_EQ(t.text(2, 3), "8.58");
    EXPECT_EQ(t.text(2, 4), "");
    EXPECT_EQ(t.text(3, 2), "400.20");
    EXPECT_EQ(m_prompter.texts(), QStringList{ТекстПогрешностиПоУмолчанию});
}

TEST_F(PartList, QuestionForFormedPartsHasTwoBlanksAndCancelKeepsTheTable) {
    строки("ОбразЧастиБ", {{"old", "1", "1"}});
    m_plan.УстановитьПланИзменен(false);
    m_contours.очередь = {{Контур("чзу1", 400)}};
    m_prompter.answer(Answer::Cancel);
    расчет("ОбразЧастиБ");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Таблица общих сведений о частях  земельных участков не пуста. Очистить "
                                              "таблицу? - \"Да\", добавить новые строки - \"Нет\", отменить расчет - "
                                              "\"Отмена\"."});
    EXPECT_EQ(таблица("ОбразЧастиБ").text(1, 1), "old");
    EXPECT_FALSE(m_plan.ПланИзменен());
    // The question comes before any contours are asked for, so after Cancel the queued list is
    // still untouched.
    EXPECT_TRUE(m_contours.запросы.empty());
    EXPECT_EQ(m_env.заголовков, 0);
}

TEST_F(PartList, NoAppendsAfterTheRowsYesClears) {
    строки("ОбразЧастиБ", {{"old", "1", "1"}});
    // Each run takes two lists, so the empty ones keep чзу2 for the second run. Without them the
    // first run would take it as its second pass.
    m_contours.очередь = {{Контур("чзу1", 400)}, {}, {Контур("чзу2", 100)}, {}};
    m_prompter.answer(Answer::No);
    расчет("ОбразЧастиБ");
    // The reference is used again after the second run, which must refill this same grid.
    TextGrid& t = таблица("ОбразЧастиБ");
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(t.text(1, 1), "old");
    EXPECT_EQ(t.text(2, 1), "чзу1");
    EXPECT_EQ(t.text(2, 4), "Образуемая");
    m_prompter.answer(Answer::Yes);
    расчет("ОбразЧастиБ");
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t.text(1, 1), "чзу2");
    EXPECT_EQ(t.text(1, 0), "1");
}

TEST_F(PartList, DefaultsOfTheOlderGenerations) {
    struct Case {
        int generation;
        const char* key;
        QList<std::pair<int, QString>> cells;
    };
    const QString field = QStringLiteral("обременение части");
    // Pairs are column and expected text; an empty text checks that the column stays blank. From
    // generation 5 changed plots have the part type in column 4, which moves the registration
    // state to 5. ОбразЧастиБ takes its text from the plan field set in the loop.
    const QList<Case> cases{
        {3, "УУЧасти", {{6, "Иные ограничения (обременения) прав, 022099000000, Не зарегистрировано"}, {7, ОбременениеЗапись}, {4, ""}}},
        {3, "ОбразЧастиБ", {{4, field}}},
        {4, "ОУСведенияОЧастях", {{4, "Не зарегистрировано"}, {6, ОбременениеXML}, {5, ""}}},
        {5, "ИУСведенияОЧастях", {{4, "Образуемая"}, {5, "Не зарегистрировано"}, {6, ОбременениеXML}}},
        {5, "ОбразЧастиБ", {{4, field}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generation);
        SCOPED_TRACE(c.key);
        // The generation is chosen first, and the field and a fresh queue are set after it for
        // each case.
        поколение(c.generation);
        задать("ОбразЧастиСведенияОбОгр", field);
        m_contours.очередь = {{Контур("чзу1", 400)}};
        расчет(QString::fromUtf8(c.key));
        const TextGrid& t = таблица(QString::fromUtf8(c.key));
        EXPECT_EQ(t.text(1, 1), "чзу1");
        EXPECT_EQ(t.text(1, 2), "400");
        for (const auto& [col, text] : c.cells)
            EXPECT_EQ(t.text(1, col), text) << col;
    }
}

TEST_F(PartList, GenerationFourReadsTheNewCoordinates) {
    поколение(4);
    расчет("УУЧасти");
    ASSERT_EQ(m_contours.запросы.size(), 1U);
    // Generation 4 makes one pass, over columns 4 to 6. The empty queue does not matter, since
    // only the request is checked.
    EXPECT_EQ(m_contours.запросы[0].столбецX, 4);
    EXPECT_EQ(m_contours.запросы[0].столбецY, 5);
    EXPECT_EQ(m_contours.запросы[0].столбецПогрешности, 6);
}

TEST_F(PartList, SecondPassDropsContoursWithoutArea) {
    // The first pass finds nothing. In the second the zero contour is dropped before parts are
    // formed, so чзу3 gets one row with area 50 and no contour rows.
    m_contours.очередь = {{}, {Контур("чзу3", 0), Контур("чзу3", 50)}};
    расчет("УУЧасти");
    const TextGrid& t = таблица("УУЧасти");
    EXPECT_EQ(t.rows(), 2);
    EXPECT_EQ(t.text(1, 1), "чзу3");
    EXPECT_EQ(t.text(1, 2), "50");
}

}  // namespace
