#include <QRegularExpression>

#include "CalcFixture.h"

#include "calc/CalculationRun.h"

namespace {

// The calculations over point tables read by the points subsystem's contour reader.
class PointTableCalculation : public CalcFixture {
protected:
    // The points subsystem's reader of the grids in place of the given contours.
    const Service<ЧтениеКонтуров>::Scope m_tableReader{nullptr};

    // A square of side a at (x, y) as five rows (the last closing the ring), Mt in column 4.
    static QList<QStringList> квадрат(const QString& prefix, double x, double y, double a, const QString& mt) {
        const double xs[] = {x, x, x + a, x + a, x};
        const double ys[] = {y, y + a, y + a, y, y};
        QList<QStringList> rows;
        for (int i = 0; i < 5; ++i)
            rows.append({prefix + QString::number(i % 4 + 1), QString::number(xs[i]), QString::number(ys[i]), mt});
        return rows;
    }
};

TEST_F(PointTableCalculation, TwoContoursOfAFormedPlot) {
    QList<QStringList> rows{{":ЗУ1(1)"}};
    rows += квадрат("н", 0, 0, 20, "0.1");
    rows.append({":ЗУ1(2)"});
    rows += квадрат("м", 100, 100, 10, "0,1");
    строки("ОУТочкиЗемУч", rows);
    m_plan.УстановитьПланИзменен(false);
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "500±7.83, в том числе:\r\n(1) 400.00 ± 7.00\r\n(2) 100.00 ± 3.50");
    EXPECT_EQ(таблица("ОУТочкиЗемУч").text(9, 4), "0.10");
    EXPECT_EQ(таблица("ОУТочкиЗемУч").text(3, 0), "3");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
    EXPECT_TRUE(m_prompter.shown().isEmpty()) << m_prompter.texts().join("\n").toStdString();
}

TEST_F(PointTableCalculation, RingInsideIsAnInnerBoundary) {
    QList<QStringList> rows = квадрат("н", 0, 0, 20, "");
    rows.append({""});
    rows += квадрат("м", 5, 5, 10, "");
    строки("ОУТочкиЗемУч", rows);
    расчет("ОУПлощадьЗемУч");
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "300±6.06");
    EXPECT_EQ(m_prompter.texts(), QStringList{ТекстПогрешностиПоУмолчанию});
}

TEST_F(PointTableCalculation, PartsOfAFormedPlot) {
    QList<QStringList> rows{{"чзу1"}};
    rows += квадрат("н", 0, 0, 20, "0.1");
    строки("ОУТочкиЧастиЗемУч", rows);
    расчет("ОУСведенияОЧастях");
    const TextGrid& t = таблица("ОУСведенияОЧастях");
    EXPECT_EQ(t.text(1, 1), "чзу1");
    EXPECT_EQ(t.text(1, 2), "400");
    EXPECT_EQ(t.text(1, 3), "7");
    EXPECT_EQ(t.text(1, 4), "Не зарегистрировано");
}

// Text in the coordinate cells is never read as a number (nor as 0): the calculation names each
// such cell and computes nothing.
TEST_F(PointTableCalculation, TextInPointCellsIsNamedAndNothingIsCalculated) {
    строки("ОУТочкиЗемУч", {{"1", "abc", "0", ""}, {"2", "0", "x", ""}, {"3", "", "", ""}});
    расчет("ОУПлощадьЗемУч");
    EXPECT_TRUE(значение("ОУПлощадьЗемУч").isEmpty());
    EXPECT_EQ(статус(), "Расчет не выполнен.");
    const TextGrid& t = таблица("ОУТочкиЗемУч");
    // A column's caption without the marks before it.
    const auto caption = [&t](int col) { return t.text(0, col).simplified().remove(QRegularExpression("^[!* ]+")); };
    ASSERT_EQ(m_prompter.texts().size(), 1);
    const QString message = m_prompter.texts().first();
    EXPECT_TRUE(message.contains(QString("строка 1, графа «%1»: «abc» не является числом").arg(caption(2))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString("строка 2, графа «%1»: «x» не является числом").arg(caption(3))))
        << message.toStdString();
}

}  // namespace
