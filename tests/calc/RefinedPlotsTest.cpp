/*
 * Checks three calculations over the refined points in УУТочки: the table of plots in
 * УУВключЕЗНовые, the list of new contours in УУДоступ, and the contours with account numbers in
 * УУТочкиКонтуры. The contours come from m_contours.очередь, and their last two numbers are the
 * rows in УУТочки from which a calculation takes coordinates. A test whose result depends on those
 * cells must therefore fill the table to match the contours. Answers are queued before расчет,
 * which asks its questions while it runs.
 */
#include "CalcFixture.h"

#include "calc/RefinedContours.h"

namespace {

class UnifiedHolding : public CalcFixture {
protected:
    // A square ring of side a in УУТочки rows first.., refined coordinates, Mt in column 7.
    void квадрат(int first, double x, double y, double a, const QString& mt = "0.1") {
        // Row 0 holds the captions, so a ring that ends in row first + 4 needs first + 5 rows. The
        // table only grows, which lets a second ring be added below the first.
        TextGrid& grid = таблица("УУТочки");
        if (grid.rows() < first + 5)
            grid.setRows(first + 5);
        const double xs[] = {x, x, x + a, x + a, x};
        const double ys[] = {y, y + a, y + a, y, y};
        for (int i = 0; i < 5; ++i) {
            grid.setText(first + i, 1, QString::number(i % 4 + 1));
            grid.setText(first + i, 5, QString::number(xs[i]));
            grid.setText(first + i, 6, QString::number(ys[i]));
            grid.setText(first + i, 7, mt);
        }
    }
    // Cells from column 1 on, so an index is one less than its column: строка(1)[4] is the error
    // in column 5 and строка(1)[5] the quarter in column 6.
    QStringList строка(int row) {
        const TextGrid& t = таблица("УУВключЕЗНовые");
        QStringList cells;
        for (int c = 1; c < t.cols(); ++c)
            cells << t.text(row, c);
        return cells;
    }
};

TEST_F(UnifiedHolding, OneRingOfAPlot) {
    задать("УУНомерЗемУч", "01:01:0000001:1:ЗУ1");
    m_contours.очередь = {{Контур("01:01:0000001:1:ЗУ1", 400.4, 0.1, 1, 5)}};
    расчет("УУВключЕЗНовые");
    ASSERT_EQ(m_contours.запросы.size(), 1U);
    EXPECT_EQ(m_contours.запросы[0].столбецX, 5);
    EXPECT_EQ(m_contours.запросы[0].параметры.ОбозначениеПоУмолчанию, "01:01:0000001:1:ЗУ1");
    // The area is rounded from 400.4 to 400 and the error is 3.5 x 0.1 x sqrt(400.4) = 7. The last
    // cell is the designation up to its third colon.
    EXPECT_EQ(строка(1).mid(0, 6),
              (QStringList{"01:01:0000001:1:ЗУ1", "01:01:0000001:1:ЗУ1", "", "400", "7", "01:01:0000001"}));
    EXPECT_EQ(таблица("УУВключЕЗНовые").text(1, 0), "1");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
}

TEST_F(UnifiedHolding, SquareRingWithTheFormulaOf1996) {
    задать("МПФормула", "1");
    квадрат(1, 0, 0, 20);
    m_contours.очередь = {{Контур(":ЗУ1", 400, 0.1, 1, 5)}};
    расчет("УУВключЕЗНовые");
    // For a square K = 1, so the error is 2 x 0.1 x sqrt(400) = 4, not the 7 of the default
    // formula.
    EXPECT_EQ(строка(1)[4], "4");
    EXPECT_EQ(строка(1)[5], "") << "a designation with one colon";
}

TEST_F(UnifiedHolding, FormulaOf1996MeasuresKOverEveryRingOfThePlot) {
    задать("МПФормула", "1");
    квадрат(1, 0, 0, 20);
    квадрат(6, 0, 40, 20);
    // The counters in brackets are cut off, so both rings fall into one row for ":ЗУ1". Taken ring
    // by ring K would be 1 and the error 5.7.
    m_contours.очередь = {{Контур(":ЗУ1(1)", 400, 0.1, 1, 5), Контур(":ЗУ1(2)", 400, 0.1, 6, 10)}};
    расчет("УУВключЕЗНовые");
    // K of both rings together: 60 / 20 = 3, so 2 x 0.1 x sqrt(800) x sqrt(10 / 6).
    EXPECT_EQ(строка(1).mid(0, 5), (QStringList{":ЗУ1", ":ЗУ1", "", "800", "7.3"}));
}

TEST_F(UnifiedHolding, GenerationFourLeavesColumnSix) {
    поколение(4);
    m_contours.очередь = {{Контур("01:01:0000001:1:ЗУ1", 400.4, 0.1, 1, 5)}};
    расчет("УУВключЕЗНовые");
    EXPECT_EQ(строка(1)[4], "7");
    EXPECT_EQ(строка(1)[5], "") << "no cadastral quarter in generation 4";
}

TEST_F(UnifiedHolding, SeparatePlotOfTwoRingsWithTheLargestError) {
    // The two rings make one plot of 100 + 300 = 400 with the larger point error: 3.5 x 0.2 x
    // sqrt(400) = 14. The third contour has no error of its own and gets the default, 3.5 x 0.1 x
    // sqrt(100) = 3.5. The kind of plot in column 3 comes from the words of the designation.
    m_contours.очередь = {{Контур("Обособленный участок 1(1)", 100, 0.1), Контур("Обособленный участок 1(2)", 300, 0.2),
                           Контур("Условный участок 2", 100, -2)}};
    расчет("УУВключЕЗНовые");
    EXPECT_EQ(строка(1).mid(0, 5),
              (QStringList{"Обособленный участок 1", "Обособленный участок 1", "Обособленный участок", "400", "14"}));
    EXPECT_EQ(строка(2)[2], "Условный участок");
    EXPECT_EQ(строка(2)[4], "3.5");
    EXPECT_EQ(m_prompter.texts(),
              QStringList{"В таблице координат точек не указана средняя квадратическая погрешность положения точек "
                          "границ по одному или нескольким контурам (участкам): \"Условный участок 2\". При расчете "
                          "использовано значение по умолчанию 0.1. Введите нужное значение в таблицу и повторите расчет "
                          "при необходимости."});
}

TEST_F(UnifiedHolding, NegativeAreaGivesNoErrorAndAWarning) {
    // After the answer No, "b" still has a row of its own with its negative area, and the error is
    // 0 since the root cannot be taken. The question about "b" comes before the warning.
    m_contours.очередь = {{Контур("a", 100), Контур("b", -30)}};
    m_prompter.answer(Answer::No);
    расчет("УУВключЕЗНовые");
    EXPECT_EQ(строка(2)[3], "-30");
    EXPECT_EQ(строка(2)[4], "0");
    EXPECT_TRUE(m_prompter.texts().contains(
        "Расчетное значение площади участка или контура \"b\" отрицательное. Проверьте правильность ввода координат."));
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Найден контур или участок \"b\""));
}

TEST_F(UnifiedHolding, NoContourKeepsTheTable) {
    // No contours are queued, so there is nothing to write: the caption row and the old row
    // remain, and the заголовков count does not move.
    строки("УУВключЕЗНовые", {{"старое"}});
    m_prompter.answer(Answer::No);
    const int captions = m_env.заголовков;
    расчет("УУВключЕЗНовые");
    EXPECT_EQ(таблица("УУВключЕЗНовые").rows(), 2);
    EXPECT_EQ(m_env.заголовков, captions);
}

class RefinedContours : public CalcFixture {
protected:
    // Rows of УУТочки: designation, refined designation, existing X, Y, refined X, Y.
    void точки(const QList<QStringList>& rows) { строки("УУТочки", rows); }
};

TEST_F(RefinedContours, NewContourListedByPlotNumberAndCounter) {
    задать("УУВыгрузитьУчасток", "1");
    задать("УУНомерЗемУч", "N");
    // Existing coordinates that are blank or dashes mark a new point, so rows 2 and 3 are new and
    // row 1 is not.
    точки({{"1", "", "1", "1", "1", "1"}, {"2", "", "", "", "5", "5"}, {"3", "", "-", "-", "9", "9"}});
    m_contours.очередь = {{Контур("", 10, 0.1, 1, 1), Контур("", 10, 0.1, 2, 2), Контур("", 10, 0.1, 3, 3)}};
    расчет("УУДоступ");
    const TextGrid& t = таблица("УУДоступ");
    ASSERT_EQ(t.rows(), 3);
    // A contour without a designation is named by the plot number and its place among all
    // contours, including those left out. The first new one is therefore N(2), not N(1).
    EXPECT_EQ(t.text(1, 1), "N(2)");
    EXPECT_EQ(t.text(2, 1), "N(3)");
}

TEST_F(RefinedContours, InnerBoundaryWithAnExistingPointKeepsItsContourOut) {
    задать("УУВыгрузитьУчасток", "1");
    // The outer ring is new, but the inner ring of the same designation has a point with existing
    // coordinates. One such point is enough to keep the whole contour off the list.
    точки({{"1", "", "", "", "1", "1"}, {"2", "", "3", "3", "3", "3"}});
    m_contours.очередь = {{Контур(":ЗУ1(1)", 10, 0.1, 1, 1), Контур(":ЗУ1(1)", -2, 0.1, 2, 2)}};
    расчет("УУДоступ");
    EXPECT_EQ(m_prompter.texts(), QStringList{"В пределах межевого плана в уточняемых участках, сведения о которых "
                                              "выгружаются в электронный документ, не найдены новые контуры."});
}

TEST_F(RefinedContours, PlotsNotExportedOrInASingleLandUseAreLeftOut) {
    точки({{"1", "", "", "", "1", "1"}});
    m_contours.очередь = {{Контур("a", 10, 0.1, 1, 1)}};
    // A plot not marked for export is skipped before its points are read, so the queued list is
    // still there for the next run.
    задать("УУВыгрузитьУчасток", "0");
    расчет("УУДоступ");
    EXPECT_TRUE(m_contours.запросы.empty());
    задать("УУВыгрузитьУчасток", "1");
    // A dash means that the plot belongs to no single land use, so its contours are read. With a
    // number there, below, the count of requests stays at 1.
    задать("УУВходящийВЕЗП", "-");
    расчет("УУДоступ");
    EXPECT_EQ(m_contours.запросы.size(), 1U);
    задать("УУВходящийВЕЗП", "01:01:1:1");
    расчет("УУДоступ");
    EXPECT_EQ(m_contours.запросы.size(), 1U);
}

TEST_F(RefinedContours, ContoursWithAccountNumbers) {
    точки({{"1", "", "1", "1", "1", "1"}, {"2", "", "", "", "5", "5"}, {"3", "", "7", "7", "9", "9"}});
    // The account number is the text after the bracket, and a missing closing bracket does no
    // harm: ":ЗУ1(3" gives 3. The second contour has no existing coordinates and so gets a row
    // without a number.
    m_contours.очередь = {{Контур(":ЗУ1(2)", 10, 0.1, 1, 1), Контур(":ЗУ1(5)", 10, 0.1, 2, 2), Контур(":ЗУ1(3", 10, 0.1, 3, 3)}};
    m_prompter.answer(Answer::Yes);
    расчет("УУТочкиКонтуры");
    const TextGrid& t = таблица("УУТочкиКонтуры");
    ASSERT_EQ(t.rows(), 4);
    EXPECT_EQ(t.text(1, 1), ":ЗУ1(2)");
    EXPECT_EQ(t.text(1, 2), "2");
    EXPECT_EQ(t.text(2, 2), "");
    EXPECT_EQ(t.text(3, 2), "3");
    EXPECT_EQ(статус(), "Расчет успешно выполнен.");
    EXPECT_TRUE(m_prompter.texts()[0].startsWith("Внимание! Учетный номер контура заполняется только для ранее "
                                                 "существовавших контуров.\r\n"));
}

TEST_F(RefinedContours, AccountNumbersOnlyForRegisteredContours) {
    // Existing pairs of "-" mark new points: no account number. A designation that begins
    // with its "(" gives the number inside.
    точки({{"н1", "", "-", "-", "1", "1"}, {"н2", "", " - ", "-", "5", "5"}, {"3", "", "7", "7", "9", "9"}});
    // The first contour spans rows 1 and 2, both new: " - " with spaces around it counts as a dash
    // too.
    m_contours.очередь = {{Контур(":ЗУ1(1)", 10, 0.1, 1, 2), Контур("(2)", 10, 0.1, 3, 3)}};
    m_prompter.answer(Answer::Yes);
    расчет("УУТочкиКонтуры");
    const TextGrid& t = таблица("УУТочкиКонтуры");
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(t.text(1, 1), ":ЗУ1(1)");
    EXPECT_EQ(t.text(1, 2), "");
    EXPECT_EQ(t.text(2, 1), "(2)");
    EXPECT_EQ(t.text(2, 2), "2");
}

TEST_F(RefinedContours, SingleContourIsNoMultiContourPlot) {
    // One contour gives no table: the calculation ends with a message and the status of a failed
    // run.
    m_contours.очередь = {{Контур("a", 10, 0.1, 1, 1)}};
    расчет("УУТочкиКонтуры");
    EXPECT_EQ(m_prompter.texts(), QStringList{"Расчет не выполнен, так как не найдено контуров (земельный участок не "
                                              "является многоконтурным)!"});
    EXPECT_EQ(статус(), "Расчет не выполнен.");
}

}  // namespace
