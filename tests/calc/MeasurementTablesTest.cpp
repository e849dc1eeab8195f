/*
 * Checks the calculations that turn contours into table rows: area accuracy, point accuracy,
 * method and access. In most tests a queue of contour lists stands in for the grids, one list per
 * reading, and the calculation groups the contours into plots or parts by the designation before
 * the bracket, adds up their areas and writes the rows. A closing pass then tidies the table, old
 * rows included. The last fixture reads real point grids instead. Scripted answers are used up in
 * the order of the questions: first whether to clear a filled table, later whether to add rows per
 * contour.
 */
#include "CalcFixture.h"

#include "calc/MeasurementRun.h"

namespace {

// Where a test scripts no answer to this question, the expected tables do contain the rows per
// contour.
const QString РазныеКонтуры = QStringLiteral("Добавлять строки по контурам?");

class MeasurementTables : public CalcFixture {
protected:
    // The data rows of a table, cells of columns 1 .. n.
    QList<QStringList> данные(const QString& key, int n) {
        // Row 0 is the header and column 0 holds the row number, so the data starts at 1 in both
        // directions.
        TextGrid& grid = таблица(key);
        QList<QStringList> rows;
        for (int r = 1; r < grid.rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= n; ++c)
                cells << grid.text(r, c);
            rows << cells;
        }
        return rows;
    }
    // Counts whole messages equal to the text, so a question asked twice shows up as 2.
    int показано(const QString& text) const {
        return static_cast<int>(m_prompter.texts().count(text));
    }
};

TEST_F(MeasurementTables, PlotRowIsWrittenWhenTheNextPlotBegins) {
    m_prompter.answer(Answer::No);  // rows per contour
    m_contours.очередь = {{Контур("ЗУ1(1)", 600.4), Контур("ЗУ1(2)", 400.2), Контур("ЗУ2", 234.5)}};
    расчет("ИРТочностьПлощади");
    EXPECT_EQ(данные("ИРТочностьПлощади", 3),
              (QList<QStringList>{{"ЗУ1", "1001", "<delta>Р =3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>1001 = 11.07"},
                                  {"ЗУ2", "235", "<delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>235 = 5.36"}}));
    EXPECT_EQ(показано(РазныеКонтуры), 1);
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
}

// The plot rows come first and the contour rows follow as a block. ЗУ2 has no bracket in its
// designation and so gets no contour row. Plot areas are whole numbers, contour areas have two
// decimals.
TEST_F(MeasurementTables, RowsPerContourFollowTheLastPlotRow) {
    задать("Cформула", "1");
    m_contours.очередь = {{Контур("ЗУ1(1)", 234.5), Контур("ЗУ1(2)", 400.2), Контур("ЗУ2", 100)}};
    расчет("ИРТочностьПлощади");
    EXPECT_EQ(данные("ИРТочностьПлощади", 3),
              (QList<QStringList>{{"ЗУ1", "635", "<delta>Р = 3.5 * 0.1 * <sqrt>635 = 8.82"},
                                  {"ЗУ2", "100", "<delta>Р = 3.5 * 0.1 * <sqrt>100 = 3.5"},
                                  {"ЗУ1(1)", "234.50", "<delta>Р = 3.5 * 0.1 * <sqrt>234.5 = 5.36"},
                                  {"ЗУ1(2)", "400.20", "<delta>Р = 3.5 * 0.1 * <sqrt>400.2 = 7.00"}}));
}

// Inner boundaries have negative areas and belong to the contour of the same designation: 500 - 50
// - 30 = 420. The plot adds 200 and gets 620. Both rows use the largest error found, 0.3.
TEST_F(MeasurementTables, ContourWithTwoInnerBoundariesGivesOneEntry) {
    m_contours.очередь = {{Контур("ЗУ1(1)", 500, 0.1), Контур("ЗУ1(1)", -50, 0.2), Контур("ЗУ1(1)", -30, 0.3),
                           Контур("ЗУ1(2)", 200, 0.1)}};
    расчет("ИРТочностьПлощади");
    const QList<QStringList> rows = данные("ИРТочностьПлощади", 3);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{"ЗУ1", "620", "<delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.3 * <sqrt>620 = 26.14"}));
    // The hole form: numbers only, P less both boundaries, the largest Mt.
    EXPECT_EQ(rows[1], (QStringList{"ЗУ1(1)", "420.00", "<delta>Р = 3.5 * 0.3 * <sqrt>420 = 21.52"}));
    EXPECT_EQ(rows[2][0], "ЗУ1(2)");
}

TEST_F(MeasurementTables, EveryContourOfAreaGetsOneEntry) {
    // A ring of area 0 after a contour, and a ring that "Yes" made a contour (its outer flag
    // still says inner), do not hold back the entry before them.
    m_prompter.answer(Answer::Yes);  // ЗУ1(3) is a contour
    m_prompter.answer(Answer::Yes);  // rows per contour
    // ЗУ1(3) has a negative area and no outer ring before it, which is what brings the first
    // question.
    m_contours.очередь = {{Контур("ЗУ1(1)", 100), Контур("ЗУ1(2)", 0), Контур("ЗУ1(2)", 150), Контур("ЗУ1(2)", -10),
                           Контур("ЗУ1(3)", -40)}};
    расчет("ИРТочностьПлощади");
    QStringList designations;
    for (const QStringList& row : данные("ИРТочностьПлощади", 3))
        designations << row[0];
    EXPECT_EQ(designations, (QStringList{"ЗУ1", "ЗУ1(1)", "ЗУ1(2)", "ЗУ1(3)"}));
    // After Yes the ring counts as +40: 100 + 0 + 150 - 10 + 40 = 280. ЗУ1(2) keeps its own
    // boundary: 150 - 10 = 140.
    EXPECT_EQ(данные("ИРТочностьПлощади", 3)[0][1], "280");
    EXPECT_EQ(данные("ИРТочностьПлощади", 3)[2][1], "140.00");
    EXPECT_TRUE(m_prompter.texts().first().startsWith("Найден контур (участок или часть) \"ЗУ1(3)\", который"));
}

// 100 - 150 gives -50, for which no root can be taken, so the row keeps its area but gets an empty
// formula. The plot still sums it in: -50 + 50 = 0.
TEST_F(MeasurementTables, NegativeContourKeepsItsRowAndWarning) {
    m_contours.очередь = {{Контур("ЗУ1(1)", 100), Контур("ЗУ1(1)", -150), Контур("ЗУ1(2)", 50)}};
    расчет("ИРТочностьПлощади");
    const QList<QStringList> rows = данные("ИРТочностьПлощади", 3);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], (QStringList{"ЗУ1(1)", "-50.00", ""}));
    EXPECT_EQ(rows[0][1], "0");
    EXPECT_EQ(показано("Расчетное значение площади контура \"ЗУ1(1)\" отрицательное. Проверьте правильность ввода "
                       "координат."),
              1);
    for (const QStringList& row : rows)
        EXPECT_FALSE(row[2].contains("-")) << row[2].toStdString();
}

// Two plot rows and four contour rows make 6. On the second run the table is kept, and rows that
// are already there are not appended again.
TEST_F(MeasurementTables, RerunAnsweredNoAddsNoRowTwice) {
    const СписокКонтуров contours{Контур("ЗУ1(1)", 600.4), Контур("ЗУ1(2)", 400.2), Контур("ЗУ2(1)", 300),
                                  Контур("ЗУ2(2)", 200)};
    m_contours.очередь = {contours};
    расчет("ИРТочностьПлощади");
    const QList<QStringList> first = данные("ИРТочностьПлощади", 3);
    ASSERT_EQ(first.size(), 6);
    // This answers the table question; the question about contours follows and has no scripted
    // answer, as in the first run.
    m_prompter.answer(Answer::No);  // keep the rows
    m_contours.очередь = {contours};
    расчет("ИРТочностьПлощади");
    EXPECT_EQ(данные("ИРТочностьПлощади", 3), first);
    EXPECT_TRUE(m_prompter.texts().contains(
        "Таблица \"4. Точность определения площади земельных участков\" не пуста. Очистить таблицу? - \"Да\", "
        "добавить новые строки - \"Нет\", отменить расчет - \"Отмена\"."));
}

// Cancel returns before any contour is read and before the closing pass, so even the plot area
// 12.4 is not rounded.
TEST_F(MeasurementTables, CancelLeavesTheTable) {
    строки("ИРТочностьПлощади", {{"ЗУ9", "12.4", "x"}});
    m_plan.УстановитьПланИзменен(false);
    m_prompter.answer(Answer::Cancel);
    m_contours.очередь = {{Контур("ЗУ1", 100)}};
    расчет("ИРТочностьПлощади");
    EXPECT_EQ(данные("ИРТочностьПлощади", 3), (QList<QStringList>{{"ЗУ9", "12.4", "x"}}));
    EXPECT_TRUE(m_contours.запросы.empty());
    EXPECT_FALSE(m_plan.ПланИзменен());
}

// The two lists stand for two grids. The first belongs to a plot whose number is trimmed to
// ":ЗУ1"; the second has no plot number and gets the replacement text. Parts are summed without
// their bracket, so чзу1 is 100 + 50 = 150. The contour question is asked once for the whole run,
// not once per grid.
TEST_F(MeasurementTables, PartTableGroupsByDesignation) {
    задать("ОУНомерЗемУч", " :ЗУ1 ");
    m_contours.очередь = {{Контур("чзу1", 100), Контур("чзу1(2)", 50), Контур("чзу2", 30)},
                          {Контур(":1/чзу1(1)", 10), Контур(":1/чзу1(2)", 20)}};
    m_prompter.answer(Answer::No);
    расчет("ИРТочностьПлощадиЧастей");
    const QList<QStringList> rows = данные("ИРТочностьПлощадиЧастей", 3);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{":ЗУ1", "чзу1", "150"}));
    EXPECT_EQ(rows[1], (QStringList{":ЗУ1", "чзу2", "30"}));
    EXPECT_EQ(rows[2], (QStringList{"Обозначение не заполнено", ":1/чзу1", "30"}));
    EXPECT_EQ(показано(РазныеКонтуры), 1);
}

// Generation 8 has a column of its own for the contour, while generation 5 puts its designation in
// the first column and the formula in the second. The root of 0.07² + 0.07² is 0.099, printed as
// 0.10.
TEST_F(MeasurementTables, PointRowsByGeneration) {
    struct Case {
        int generation;
        QList<QStringList> rows;
    };
    const QString f = "Mt=<sqrt>(m0<2> + m1<2>)=<sqrt>(0.07<2>+0.07<2>)=0.10";
    for (const Case& c : {Case{8, {{":ЗУ1", "", f}, {":ЗУ1", ":ЗУ1(1)", f}, {":ЗУ1", ":ЗУ1(2)", f}}},
                          Case{5, {{":ЗУ1", f, ""}, {":ЗУ1(1)", f, ""}, {":ЗУ1(2)", f, ""}}}}) {
        SCOPED_TRACE(c.generation);
        поколение(c.generation);
        m_contours.очередь = {{Контур(":ЗУ1(1)", 100), Контур(":ЗУ1(2)", 200)}};
        расчет("ИРТочностьТочек");
        EXPECT_EQ(данные("ИРТочностьТочек", 3).mid(0, 3), c.rows);
    }
}

// From generation 5 on, the method stands in the third column, after one for the contour.
TEST_F(MeasurementTables, MethodRowsByGeneration) {
    for (int generation : {4, 5, 8}) {
        SCOPED_TRACE(generation);
        поколение(generation);
        m_contours.очередь = {{Контур("ЗУ1", 100)}};
        расчет("ИРМетод");
        const QStringList expected = generation >= 5 ? QStringList{"ЗУ1", "", "Геодезический метод"}
                                                     : QStringList{"ЗУ1", "Геодезический метод"};
        // value(0) gives an empty list if no row was written, so that case fails the comparison
        // instead of reading past the end.
        EXPECT_EQ(данные("ИРМетод", static_cast<int>(expected.size())).value(0), expected);
    }
}

// A dash as the plot number yields no row. The contour list is split at commas, the parts are
// trimmed and empty ones dropped: "12, 13,," gives 12 and 13.
TEST_F(MeasurementTables, AccessRowsOfChangedPlots) {
    задать("ИУНомерЗемУч", "-");
    задать("ИУНомКонтЗУ", "12, 13,,");
    расчет("ДУДоступ");
    EXPECT_EQ(данные("ДУДоступ", 2),
              (QList<QStringList>{{"12", "земли общего пользования"}, {"13", "земли общего пользования"}}));
    EXPECT_EQ(показано(РазныеКонтуры), 1);
}

// In generation 4 the plot number itself makes the row, and nothing is asked about contours.
TEST_F(MeasurementTables, AccessRowsWithoutContoursBeforeGeneration5) {
    поколение(4);
    задать("ИУНомерЗемУч", "50:01:1:7");
    расчет("ДУДоступ");
    EXPECT_EQ(данные("ДУДоступ", 2), (QList<QStringList>{{"50:01:1:7", "земли общего пользования"}}));
    EXPECT_EQ(показано(РазныеКонтуры), 0);
}

// No contours are queued, so any change comes from the closing pass. The plot area 500.6 becomes
// 501 in its cell and in the formula, while the result 7.83 is not recalculated. A designation
// with a bracket is a contour and keeps its decimals.
TEST_F(MeasurementTables, ClosingPassMakesOldPlotAreasWhole) {
    строки("ИРТочностьПлощади", {{"ЗУ5", "500.6", "<delta>Р = 3.5 * 0.1 * <sqrt>500.6 = 7.83"},
                                 {"ЗУ1(2)", "12.35", "<delta>Р = 3.5 * 0.1 * <sqrt>12.35 = 1.23"}});
    m_prompter.answer(Answer::No);
    расчет("ИРТочностьПлощади");
    EXPECT_EQ(данные("ИРТочностьПлощади", 3),
              (QList<QStringList>{{"ЗУ5", "501", "<delta>Р = 3.5 * 0.1 * <sqrt>501 = 7.83"},
                                  {"ЗУ1(2)", "12.35", "<delta>Р = 3.5 * 0.1 * <sqrt>12.35 = 1.23"}}));
}

// The area may look like another number in the formula, so replacing by text alone would spoil it.
// With area 3.5 the factor 3.5 stays and just the number under the root becomes 4; with 12.5 the
// ratio part stays. In the last case the cell is rounded, but 100.45 under the root is a different
// number from 100.4 and is left alone.
TEST_F(MeasurementTables, ClosingPassChangesOnlyTheAreaItemOfAFormula) {
    struct Case {
        const char* area;
        const char* formula;
        const char* whole;
        const char* expected;
    };
    for (const Case& c : {Case{"3.5", "<delta>Р = 3.5 * 0.1 * <sqrt>3.5 = 0.65", "4", "<delta>Р = 3.5 * 0.1 * <sqrt>4 = 0.65"},
                          {"0.1", "<delta>Р = 3.5 * 0.1 * <sqrt>0.1 = 0.11", "0", "<delta>Р = 3.5 * 0.1 * <sqrt>0 = 0.11"},
                          {"12.5", "<delta>Р = 2 * 0.1 * <sqrt>12.5 * <sqrt>((1 + 12.5<2>)/(2 * 12.5))= 12.51", "13",
                           "<delta>Р = 2 * 0.1 * <sqrt>13 * <sqrt>((1 + 12.5<2>)/(2 * 12.5))= 12.51"},
                          {"100,4", "<delta>Р = 3.5 * 0.1 * <sqrt>100.45 = 3.51", "100",
                           "<delta>Р = 3.5 * 0.1 * <sqrt>100.45 = 3.51"}}) {
        SCOPED_TRACE(c.formula);
        m_prompter.clear();
        строки("ИРТочностьПлощади", {{"ЗУ5", c.area, c.formula}});
        m_prompter.answer(Answer::No);
        расчет("ИРТочностьПлощади");
        EXPECT_EQ(данные("ИРТочностьПлощади", 3), (QList<QStringList>{{"ЗУ5", c.whole, c.expected}}));
    }
}

// With no contours the table still gets one numbered row. Dashes go into the first two columns,
// the third stays empty, and the plan counts as changed.
TEST_F(MeasurementTables, EmptyTableGetsDashes) {
    расчет("ИРМетод");
    EXPECT_EQ(данные("ИРМетод", 3), (QList<QStringList>{{"-", "-", ""}}));
    EXPECT_EQ(таблица("ИРМетод").text(1, 0), "1");
    EXPECT_TRUE(m_plan.ПланИзменен());
}

// The contour's error of -2 is unusable and 0.1 takes its place. The notice appears for the two
// accuracy tables but not for access and method, whose rows contain no error.
TEST_F(MeasurementTables, DefaultErrorNoticeByKey) {
    for (const char* key : {"ИРТочностьТочек", "ДУДоступ", "ИРМетод", "ИРТочностьПлощади"}) {
        SCOPED_TRACE(key);
        поколение(8);
        m_prompter.clear();
        m_contours.очередь = {{Контур("ЗУ1", 100, -2)}};
        расчет(QString::fromUtf8(key));
        const bool notice = QString::fromUtf8(key) != u"ДУДоступ" && QString::fromUtf8(key) != u"ИРМетод";
        EXPECT_EQ(показано(ТекстПогрешностиИзмерений), notice ? 1 : 0);
    }
    // This table can be read here because its key comes last in the loop.
    EXPECT_TRUE(данные("ИРТочностьПлощади", 3)[0][2].contains("3.5 * 0.1 * <sqrt>100"));
}

// The access key is exempt from the check for contour requests; the other five have to read at
// least one grid.
TEST_F(MeasurementTables, SixKeysReachTheCalculation) {
    for (const char* key :
         {"ИРТочностьПлощади", "ИРМетод", "ИРТочностьТочек", "ИРТочностьТочекЧастей", "ИРТочностьПлощадиЧастей", "ДУДоступ"}) {
        SCOPED_TRACE(key);
        m_contours.запросы.clear();
        расчет(QString::fromUtf8(key));
        EXPECT_FALSE(m_prompter.texts().contains("Этот расчет пока недоступен в программе."));
        if (QString::fromUtf8(key) != u"ДУДоступ") {
            EXPECT_FALSE(m_contours.запросы.empty());
        }
    }
}

// The grids are asked for in a fixed order, even when they are empty, and the position of the X
// column depends on the grid and the generation. Six grids are read in generation 4 and nine in
// generation 8.
TEST_F(MeasurementTables, SourceColumnsByGeneration) {
    поколение(4);
    расчет("ИРМетод");
    QList<int> columns;
    for (const ЗапросКонтуров& q : m_contours.запросы)
        columns << q.столбецX;
    // ОУТочкиЗемУч, ОУТочкиЧастиЗемУч, ИУГраницыЧастей, УУТочки, УУГраницыЧасти, ОбразЧастиА
    EXPECT_EQ(columns, (QList<int>{2, 2, 4, 5, 4, 2}));
    m_contours.запросы.clear();
    поколение(8);
    расчет("ИРМетод");
    columns.clear();
    for (const ЗапросКонтуров& q : m_contours.запросы)
        columns << q.столбецX;
    EXPECT_EQ(columns, (QList<int>{2, 2, 2, 5, 5, 2, 5, 2, 5}));
}

}  // namespace

namespace {

// Members of a derived class are constructed after those of its base, so this scope takes effect
// over the reader that m_contours installed. Contours queued there would not be used.
class MeasurementTablesFromGrids : public MeasurementTables {
protected:
    // The points subsystem's reader of the grids in place of the given contours.
    const Service<ЧтениеКонтуров>::Scope m_tableReader{nullptr};
    // Rows of designation, X, Y, Mt.
    void точки(const QString& key, int instance, const QList<QStringList>& rows) { строки(key, instance, rows); }
};

// A rectangle of 10 by 40 has area 400 and aspect ratio 4. So 2 * 0.1 * 20 = 4, times the root of
// 17/8, which is 1.458, gives 5.83. The last row repeats point 1 to close the contour, and points
// without an error bring no notice while others have one.
TEST_F(MeasurementTablesFromGrids, AspectRatioOfThePlotPoints) {
    задать("МПФормула", "1");
    задать("Cформула", "1");
    задать("ОУНомерЗемУч", ":ЗУ1");
    точки("ОУТочкиЗемУч", 1,
          {{"1", "0", "0", "0.1"}, {"2", "0", "40", "0.1"}, {"3", "10", "40", ""}, {"4", "10", "0", ""}, {"1", "0", "0", "0.1"}});
    расчет("ИРТочностьПлощади");
    EXPECT_EQ(данные("ИРТочностьПлощади", 3),
              (QList<QStringList>{{":ЗУ1", "400", "<delta>Р = 2 * 0.1 * <sqrt>400 * <sqrt>((1 + 4<2>)/(2 * 4))= 5.83"}}));
    EXPECT_TRUE(m_prompter.shown().isEmpty()) << m_prompter.texts().join("|").toStdString();
}

// Just instance 1 can give rows: instance 2 has no points, and instance 3 is removed after its
// points were set.
TEST_F(MeasurementTablesFromGrids, BadInputGivesRowsWithoutCrash) {
    // An unclosed table without errors and without a designation, an empty table in a
    // second instance and a removed third instance.
    добавить(РазделОбразуемыеУчастки, 2);
    добавить(РазделОбразуемыеУчастки, 3);
    точки("ОУТочкиЗемУч", 1, {{"1", "0", "0", ""}, {"2", "0", "10", "-"}, {"3", "10", "10", ""}});
    точки("ОУТочкиЗемУч", 3, {{"1", "0", "0", "0.1"}, {"2", "0", "10", "0.1"}, {"3", "10", "10", "0.1"}, {"1", "0", "0", "0.1"}});
    убрать(РазделОбразуемыеУчастки, 3);
    for (const char* key :
         {"ИРТочностьПлощади", "ИРМетод", "ИРТочностьТочек", "ИРТочностьТочекЧастей", "ИРТочностьПлощадиЧастей", "ДУДоступ"}) {
        SCOPED_TRACE(key);
        m_prompter.clear();
        m_prompter.answer(Answer::Yes);  // clear what an earlier key left
        расчет(QString::fromUtf8(key));
        EXPECT_EQ(статус(), "Расчет выполнен.");
    }
    EXPECT_EQ(данные("ИРТочностьТочек", 1), (QList<QStringList>{{"Обозначение не заполнено"}}));
    EXPECT_EQ(данные("ИРМетод", 3), (QList<QStringList>{{"Обозначение не заполнено", "", "Геодезический метод"}}));
    // No part has any points, so the parts table gets its row of dashes.
    EXPECT_EQ(данные("ИРТочностьПлощадиЧастей", 2), (QList<QStringList>{{"-", "-"}}));
    // These runs have no expected rows; they show that the same input passes through the earlier
    // generations. A key that a generation lacks has a negative element and is skipped.
    for (int generation : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(generation);
        поколение(generation);
        for (const char* key : {"ИРТочностьПлощади", "ИРМетод", "ИРТочностьТочек", "ДУДоступ"})
            if (элемент(QString::fromUtf8(key)) >= 0)
                расчет(QString::fromUtf8(key));
    }
}

// The row already looks as the calculation leaves it, and its text does not change. The run still
// marks the plan and refreshes the caption.
TEST_F(MeasurementTables, NormalisingAloneMarksThePlanChanged) {
    строки("ИРМетод", {{"-", "-"}});
    таблица("ИРМетод").setText(1, 0, "1");
    m_plan.УстановитьПланИзменен(false);
    m_prompter.answer(Answer::No);
    расчет("ИРМетод");
    EXPECT_EQ(данные("ИРМетод", 2), (QList<QStringList>{{"-", "-"}}));
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
}

// The wording tells how a row came about: a plot row written when the next plot begins, the last
// plot row with two blanks after 3.5, and a contour row with a blank after the equals sign. The
// plot ЗУ1 has 100 + 200 = 300.
TEST_F(MeasurementTables, EachWordingOf35InItsRow) {
    m_contours.очередь = {{Контур("ЗУ1(1)", 100), Контур("ЗУ1(2)", 200), Контур("ЗУ2", 300)}};
    расчет("ИРТочностьПлощади");
    const QList<QStringList> rows = данные("ИРТочностьПлощади", 3);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0][2].startsWith("<delta>Р =3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>300 = "));
    EXPECT_TRUE(rows[1][2].startsWith("<delta>Р =3.5  * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>300 = "));
    EXPECT_TRUE(rows[2][2].startsWith("<delta>Р = 3.5 * Mt * <sqrt>P = 3.5 * 0.1 * <sqrt>100 = "));
}

}  // namespace
